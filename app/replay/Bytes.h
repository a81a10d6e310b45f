#pragma once
// The recording's byte code: little-endian fixed widths, LEB128 varints for counts and ids, and
// strings as a length and their bytes. The reader never reads past its end: a short or bad
// field turns it `ok() == false` and every later read returns zeros.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace app::replay {

class ByteWriter {
public:
    void U8(uint8_t v) { out_.push_back(char(v)); }
    void Var(uint64_t v) {
        while (v >= 0x80) {
            out_.push_back(char(uint8_t(v) | 0x80));
            v >>= 7;
        }
        out_.push_back(char(v));
    }
    void SVar(int64_t v) { Var((uint64_t(v) << 1) ^ uint64_t(v >> 63)); }
    void U64(uint64_t v) {
        for (int i = 0; i < 8; ++i) U8(uint8_t(v >> (8 * i)));
    }
    void F32(float f) {
        uint32_t bits;
        std::memcpy(&bits, &f, 4);
        for (int i = 0; i < 4; ++i) U8(uint8_t(bits >> (8 * i)));
    }
    void Str(std::string_view s) {
        Var(s.size());
        out_.append(s);
    }
    void Raw(std::string_view s) { out_.append(s); }

    const std::string& bytes() const { return out_; }
    size_t size() const { return out_.size(); }
    void Clear() { out_.clear(); }

private:
    std::string out_;
};

class ByteReader {
public:
    explicit ByteReader(std::string_view data) : data_(data) {}

    bool ok() const { return ok_; }
    // The data ran out in the middle of a value (rather than holding a bad one).
    bool ranShort() const { return short_; }
    bool atEnd() const { return pos_ >= data_.size(); }
    size_t pos() const { return pos_; }

    uint8_t U8() {
        if (!Need(1)) return 0;
        return uint8_t(data_[pos_++]);
    }
    uint64_t Var() {
        uint64_t v = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            const uint8_t b = U8();
            v |= uint64_t(b & 0x7f) << shift;
            if (!(b & 0x80)) return ok_ ? v : 0;
        }
        return Fail();
    }
    int64_t SVar() {
        const uint64_t u = Var();
        return int64_t(u >> 1) ^ -int64_t(u & 1);
    }
    uint64_t U64() {
        uint64_t v = 0;
        for (int i = 0; i < 8; ++i) v |= uint64_t(U8()) << (8 * i);
        return ok_ ? v : 0;
    }
    float F32() {
        uint32_t bits = 0;
        for (int i = 0; i < 4; ++i) bits |= uint32_t(U8()) << (8 * i);
        float f;
        std::memcpy(&f, &bits, 4);
        return ok_ ? f : 0.0f;
    }
    std::string Str() {
        const uint64_t n = Var();
        if (!Need(n)) return {};
        std::string s(data_.substr(pos_, n));
        pos_ += n;
        return s;
    }
    std::string_view Raw(size_t n) {
        if (!Need(n)) return {};
        std::string_view s = data_.substr(pos_, n);
        pos_ += n;
        return s;
    }
    // Marks the data bad from here on (a value out of its range).
    uint64_t Fail() {
        ok_ = false;
        pos_ = data_.size();
        return 0;
    }

private:
    bool Need(uint64_t n) {
        if (ok_ && n <= data_.size() - pos_) return true;
        if (ok_) short_ = true;
        Fail();
        return false;
    }

    std::string_view data_;
    size_t pos_ = 0;
    bool ok_ = true;
    bool short_ = false;
};

}  // namespace app::replay
