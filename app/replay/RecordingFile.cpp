/*
 * Writes a session to a compact byte stream and reads it back, and also hashes the content folder
 * and rounds frame times to the file's grid. The stream is a magic, a header and then records,
 * each led by an op byte: names, events, frame ends, checkpoints and an end mark. Events are
 * gathered until a frame end claims them, and a checkpoint belongs to the frame just ended. Names
 * are written once and then referred to by number, so writer and reader must number them in the
 * same order. A bad header fails the whole read, while a bad body keeps the frames before the
 * damage.
 */
#include "app/replay/RecordingFile.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

namespace app::replay {

namespace {

using Kind = InputEvent::Kind;

constexpr double kTicksPerSecond = 10000;

// The writer's test, the reader and GridFrameTime all convert through here, so the same tick count
// gives the same float in each of them.
float TicksToSeconds(uint64_t ticks) {
    return float(double(ticks) / kTicksPerSecond);
}

// These values are stored in recordings, so changing one changes how existing files read. Events
// take 16 plus the kind's number, which makes the order of InputEvent::Kind part of the format as
// well: Button is 16 and Controller, the last of 20 kinds, is 35.
enum Op : uint8_t {
    kOpName = 1,       // Str: the next name id
    kOpFrame = 2,      // F32 dt: ends a frame
    kOpFrameSame = 3,  // ends a frame with the frame time of the one before
    kOpCheck = 4,      // a checkpoint, see Check
    kOpEnd = 5,
    kOpFrameTicks = 6,  // Var: ends a frame of that many 0.1 ms
    kOpEvent = 16,  // + the event's kind
};

enum class Payload { None, NameOn, NameValue, Point, NamePoint, Text, Name };

// Says which fields of an event are stored. Writer and reader both go by it, so they agree on the
// layout; a new kind that carries data needs a case here, or the default drops its fields.
Payload PayloadOf(Kind k) {
    switch (k) {
        case Kind::Button:
        case Kind::Key:
        case Kind::Controller:
            return Payload::NameOn;
        case Kind::Axis:
            return Payload::NameValue;
        case Kind::Screen:
        case Kind::PointerDown:
        case Kind::PointerMove:
        case Kind::PointerUp:
        case Kind::AdPress:
            return Payload::Point;
        case Kind::Knob:
            return Payload::NamePoint;
        case Kind::Type:
            return Payload::Text;
        case Kind::Click:
            return Payload::Name;
        default:
            return Payload::None;
    }
}

void PutValue(ByteWriter& w, const StateValue& v) {
    // The variant's index is the type tag, so the order of StateValue's alternatives must match
    // the cases in GetValue.
    w.U8(uint8_t(v.index()));
    if (auto* i = std::get_if<int>(&v)) w.SVar(*i);
    if (auto* f = std::get_if<float>(&v)) w.F32(*f);
    if (auto* s = std::get_if<std::string>(&v)) w.Str(*s);
    if (auto* p = std::get_if<engine::Vector3>(&v)) {
        w.F32(p->x);
        w.F32(p->y);
        w.F32(p->z);
    }
}

// Reads the tag and then the value it calls for. An unknown tag fails the reader, since the length
// of what follows cannot be known; the 0 returned then is only a filler.
StateValue GetValue(ByteReader& r) {
    switch (r.U8()) {
        case 0:
            return int(r.SVar());
        case 1:
            return r.F32();
        case 2:
            return r.Str();
        case 3: {
            // Separate declarators are read in order, x then y then z, which the arguments of one
            // call would not promise.
            const float x = r.F32(), y = r.F32(), z = r.F32();
            return engine::Vector3(x, y, z);
        }
        default:
            r.Fail();
            return 0;
    }
}

void PutHeader(ByteWriter& w, const RecordingHeader& h) {
    w.Raw(kRecordingMagic);
    w.Var(h.version);
    w.U64(h.contentHash);
    w.U64(h.seed);
    w.F32(h.adFill);
    w.Str(h.adError);
    // The flag tells the reader whether the three mission numbers follow.
    w.U8(h.mission ? 1 : 0);
    if (h.mission) {
        w.SVar(h.mission->env);
        w.SVar(h.mission->mission);
        w.SVar(h.mission->gun);
    }
    w.Var(h.store.size());
    for (const auto& [key, value] : h.store) {
        w.Str(key);
        w.U8(uint8_t(value.index()));
        if (auto* i = std::get_if<int>(&value)) w.SVar(*i);
        if (auto* f = std::get_if<float>(&value)) w.F32(*f);
        if (auto* s = std::get_if<std::string>(&value)) w.Str(*s);
    }
}

// Reads the records after the header; stops at the end mark, at the end of the bytes or at
// the first record that makes no sense, keeping every whole frame before it.
class BodyReader {
public:
    BodyReader(ByteReader& r, Recording& rec) : r_(r), rec_(rec) {}

    // Each pass reads one op and its record. Leaving without an end mark sets cutShort and keeps
    // the frames read so far; events still pending at that point belong to no finished frame and
    // are not kept.
    void Run() {
        while (!r_.atEnd()) {
            const size_t at = r_.pos();
            const uint8_t op = r_.U8();
            if (op == kOpEnd) return;
            // Both checks are needed: Record returns false for a value that makes no sense, while
            // a read that ran out, as in a name's string, may show only in ok().
            if (!Record(op) || !r_.ok()) {
                // The reader was given the bytes after the magic, so its length is added to make
                // the position count from the start of the recording.
                rec_.cutShort = r_.ranShort()
                                    ? fmt::format("the recording is cut short at byte {}", at + kRecordingMagic.size())
                                    : fmt::format("the recording is damaged at byte {}", at + kRecordingMagic.size());
                return;
            }
        }
        rec_.cutShort = "the recording has no end mark: the session did not close it";
    }

private:
    bool Record(uint8_t op) {
        switch (op) {
            case kOpName:
                names_.push_back(r_.Str());
                return true;
            case kOpFrame:
                dt_ = r_.F32();
                return EndFrame();
            case kOpFrameSame:
                // The frame time starts at -1, so a "same as before" record ahead of any real
                // frame time is refused.
                return dt_ >= 0 && EndFrame();
            case kOpFrameTicks:
                dt_ = TicksToSeconds(r_.Var());
                return EndFrame();
            case kOpCheck:
                return Check();
            default:
                // Only ops 16 to 35 are cast to a kind; anything else unknown ends the reading as
                // damage.
                return op >= kOpEvent && op < kOpEvent + InputEvent::kKinds &&
                       Event(Kind(op - kOpEvent));
        }
    }

    // Closes a frame with the events gathered since the last one. A failed read, a negative time
    // or one that is not finite is refused before the frame is stored.
    bool EndFrame() {
        if (!r_.ok() || !std::isfinite(dt_) || dt_ < 0) return false;
        rec_.frames.push_back({dt_, std::move(pending_)});
        // The vector was moved from, so it is cleared to start the next frame from a known empty
        // state.
        pending_.clear();
        return true;
    }

    // Ids count from 0 in the order the name records came. An id not defined yet gives null, which
    // callers treat as damage.
    const std::string* NameAt(uint64_t id) {
        return id < names_.size() ? &names_[id] : nullptr;
    }

    bool Event(Kind kind) {
        InputEvent e;
        e.kind = kind;
        switch (PayloadOf(kind)) {
            case Payload::NameOn: {
                const uint64_t v = r_.Var();
                // The lowest bit is the held flag and the rest is the name's id: 11 is id 5, held,
                // and 10 is id 5, released.
                const std::string* name = NameAt(v >> 1);
                if (!name) return false;
                e.text = *name;
                e.on = v & 1;
                break;
            }
            case Payload::NameValue: {
                const std::string* name = NameAt(r_.Var());
                if (!name) return false;
                e.text = *name;
                e.x = r_.F32();
                break;
            }
            case Payload::NamePoint: {
                const std::string* name = NameAt(r_.Var());
                if (!name) return false;
                e.text = *name;
                e.x = r_.F32();
                e.y = r_.F32();
                break;
            }
            case Payload::Point:
                e.x = r_.F32();
                e.y = r_.F32();
                break;
            case Payload::Text:
                e.text = r_.Str();
                break;
            case Payload::Name: {
                const std::string* name = NameAt(r_.Var());
                if (!name) return false;
                e.text = *name;
                break;
            }
            case Payload::None:
                break;
        }
        pending_.push_back(std::move(e));
        return true;
    }

    bool Check() {
        // A checkpoint describes the frame before it, so one that comes ahead of any frame has
        // nothing to belong to.
        if (rec_.frames.empty()) return false;
        Checkpoint c;
        c.frame = rec_.frames.size() - 1;
        c.second = int(r_.SVar());
        c.hash = r_.U64();
        // The count comes from the file and may be damaged, so the loop also stops as soon as a
        // read fails, and no space is reserved by it.
        for (uint64_t n = r_.Var(); n > 0 && r_.ok(); --n) {
            const std::string* object = NameAt(r_.Var());
            const std::string* field = NameAt(r_.Var());
            if (!object || !field) return false;
            c.delta.changed.push_back({*object, *field, GetValue(r_)});
        }
        for (uint64_t n = r_.Var(); n > 0 && r_.ok(); --n) {
            const std::string* object = NameAt(r_.Var());
            const std::string* field = NameAt(r_.Var());
            if (!object || !field) return false;
            c.delta.removed.emplace_back(*object, *field);
        }
        if (!r_.ok()) return false;
        rec_.checkpoints.push_back(std::move(c));
        return true;
    }

    ByteReader& r_;
    Recording& rec_;
    std::vector<std::string> names_;
    std::vector<InputEvent> pending_;
    float dt_ = -1;
};

// Reads the fields in the order PutHeader writes them. The version is checked before the rest,
// because the layout of a newer one is not known here. On false the header may be partly filled.
bool ReadHeader(ByteReader& r, RecordingHeader& h, std::string& error) {
    h.version = uint32_t(r.Var());
    if (!r.ok()) {
        error = "the recording is cut short in its header";
        return false;
    }
    if (h.version > kRecordingVersion || h.version == 0) {
        error = fmt::format(
            "the recording is of version {}, and this program reads version {} and older",
            h.version, kRecordingVersion);
        return false;
    }
    h.contentHash = r.U64();
    h.seed = r.U64();
    h.adFill = r.F32();
    h.adError = r.Str();
    const uint8_t chosen = r.U8();
    // The flag is written as 0 or 1 only. Failing here makes the later reads return zeros, so the
    // store loop below does not run.
    if (chosen > 1) r.Fail();
    if (chosen == 1) {
        MissionChoice m;
        m.env = int(r.SVar());
        m.mission = int(r.SVar());
        m.gun = int(r.SVar());
        h.mission = m;
    }
    // The tags are the variant's index as PutHeader stored it: 0 for int, 1 for float and 2 for
    // string.
    for (uint64_t n = r.Var(); n > 0 && r.ok(); --n) {
        std::string key = r.Str();
        switch (r.U8()) {
            case 0:
                h.store.emplace_back(std::move(key), int(r.SVar()));
                break;
            case 1:
                h.store.emplace_back(std::move(key), r.F32());
                break;
            case 2:
                h.store.emplace_back(std::move(key), r.Str());
                break;
            default:
                r.Fail();
        }
    }
    if (!r.ok()) error = "the recording's header is cut short or damaged";
    return r.ok();
}

}  // namespace

RecordingWriter::RecordingWriter(const RecordingHeader& header) {
    PutHeader(out_, header);
}

// Returns the name's id, writing a definition record the first time it is seen. The id is the
// number of names known before it, which matches its place in the reader's list. Because it may
// write to the stream, it must not be called in the middle of another record.
uint64_t RecordingWriter::Name(std::string_view name) {
    auto it = names_.find(std::string(name));
    if (it != names_.end()) return it->second;
    const uint64_t id = names_.size();
    names_.emplace(std::string(name), id);
    out_.U8(kOpName);
    out_.Str(name);
    return id;
}

void RecordingWriter::Event(const InputEvent& e) {
    const Payload payload = PayloadOf(e.kind);
    // A name is defined before the record that first uses it.
    const bool named = payload == Payload::NameOn || payload == Payload::NameValue ||
                       payload == Payload::NamePoint || payload == Payload::Name;
    const uint64_t id = named ? Name(e.text) : 0;
    out_.U8(uint8_t(kOpEvent + int(e.kind)));
    switch (payload) {
        case Payload::NameOn:
            // The flag shares the varint with the id, so names with ids below 64 take a single
            // byte: id 5, held, is 11.
            out_.Var((id << 1) | (e.on ? 1 : 0));
            break;
        case Payload::NameValue:
            out_.Var(id);
            out_.F32(e.x);
            break;
        case Payload::NamePoint:
            out_.Var(id);
            [[fallthrough]];
        case Payload::Point:
            out_.F32(e.x);
            out_.F32(e.y);
            break;
        case Payload::Text:
            out_.Str(e.text);
            break;
        case Payload::Name:
            out_.Var(id);
            break;
        case Payload::None:
            break;
    }
}

void RecordingWriter::EndFrame(float dt) {
    if (dt == lastDt_) {
        out_.U8(kOpFrameSame);
        return;
    }
    lastDt_ = dt;
    const double ticks = std::round(double(dt) * kTicksPerSecond);
    // The range is tested before the cast, since converting a negative, huge or NaN double to an
    // unsigned integer is undefined. Comparing the converted value with dt then makes sure nothing
    // is lost by rounding.
    if (ticks >= 0 && ticks < 1e9 && TicksToSeconds(uint64_t(ticks)) == dt) {
        out_.U8(kOpFrameTicks);
        out_.Var(uint64_t(ticks));
        return;
    }
    out_.U8(kOpFrame);
    out_.F32(dt);
}

void RecordingWriter::Check(int second, uint64_t hash, const SnapshotDelta& delta) {
    // All ids are fetched before the checkpoint's op is written, because Name may add definition
    // records, and those would otherwise land inside the checkpoint.
    std::vector<std::pair<uint64_t, uint64_t>> changed, removed;
    for (const StateEntry& e : delta.changed) changed.emplace_back(Name(e.object), Name(e.field));
    for (const auto& [object, field] : delta.removed)
        removed.emplace_back(Name(object), Name(field));
    out_.U8(kOpCheck);
    out_.SVar(second);
    out_.U64(hash);
    out_.Var(changed.size());
    for (size_t i = 0; i < changed.size(); ++i) {
        out_.Var(changed[i].first);
        out_.Var(changed[i].second);
        // The ids were collected in the order of delta.changed, so the same index finds the value
        // that goes with them.
        PutValue(out_, delta.changed[i].value);
    }
    out_.Var(removed.size());
    for (const auto& [object, field] : removed) {
        out_.Var(object);
        out_.Var(field);
    }
}

void RecordingWriter::End() {
    out_.U8(kOpEnd);
}

// Hands over the bytes written since the last call and empties the buffer. The names and the last
// frame time are kept, so later pieces rely on earlier ones and must be joined in the order they
// were taken.
std::string RecordingWriter::Take() {
    std::string bytes = out_.bytes();
    out_.Clear();
    return bytes;
}

ReadResult ReadRecording(std::string_view bytes) {
    ReadResult result;
    if (bytes.substr(0, kRecordingMagic.size()) != kRecordingMagic) {
        // Bytes that are a mere beginning of the magic, or none at all, are reported as cut short
        // rather than as a foreign file.
        result.error = bytes.size() < kRecordingMagic.size() && kRecordingMagic.starts_with(bytes)
                           ? "the recording is cut short before its header"
                           : "this is not an Outpost recording";
        return result;
    }
    ByteReader r(bytes.substr(kRecordingMagic.size()));
    Recording rec;
    if (!ReadHeader(r, rec.header, result.error)) return result;
    // Damage in the body is not an error of the read: the recording is still returned, with
    // cutShort saying where it stopped.
    BodyReader(r, rec).Run();
    result.recording = std::move(rec);
    return result;
}

ReadResult ReadRecordingFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return {std::nullopt, fmt::format("cannot open {}", file.string())};
    std::stringstream bytes;
    bytes << in.rdbuf();
    ReadResult result = ReadRecording(bytes.str());
    if (!result.error.empty()) result.error = file.string() + ": " + result.error;
    return result;
}

// Rounds a time to the nearest 0.1 ms, with negatives raised to 0, so that EndFrame can store it
// as ticks. A 60 Hz frame of 0.016667 s becomes 167 ticks, or 0.0167 s.
float GridFrameTime(double seconds) {
    return TicksToSeconds(uint64_t(std::max(0.0, std::round(seconds * kTicksPerSecond))));
}

// Hashes the relative path and the bytes of each regular file found, so renaming a file changes
// the input as much as editing it, while moving the whole folder does not.
uint64_t ContentHash(const std::filesystem::path& contentDir) {
    namespace fs = std::filesystem;
    std::vector<fs::path> files;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(contentDir, ec), end; !ec && it != end;
         it.increment(ec))
        if (it->is_regular_file(ec)) files.push_back(fs::relative(it->path(), contentDir, ec));
    // Directory iteration has no promised order, and the hash depends on order, so the paths are
    // sorted first.
    std::sort(files.begin(), files.end());
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](std::string_view s) {
        for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
        // The extra step marks where a string ends, so that "ab" then "c" does not feed in the
        // same bytes as "a" then "bc".
        h = (h ^ 0xff) * 1099511628211ull;
    };
    for (const fs::path& f : files) {
        // The generic form uses forward slashes on every platform, so the separator does not
        // affect the hash.
        mix(f.generic_string());
        std::ifstream in(contentDir / f, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        mix(bytes.str());
    }
    return h;
}

}  // namespace app::replay
