/*
 * Stores each baked mesh as one file, a header followed by the tile bytes, named after its key.
 * Reading accepts a file only when header, length and checksum all agree, and otherwise returns
 * nothing so that the caller bakes. Writing goes to a temporary file that is renamed into place,
 * so a reader never meets a half-written mesh under the final name.
 */
#include "engine/nav/NavMeshCache.h"

#include <fmt/format.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <fstream>

#include "engine/core/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr std::array<char, 8> kMagic = {'O', 'P', 'N', 'A', 'V', 'M', 'S', '1'};
constexpr uint64_t kMostBytes = 64u << 20;  // far beyond any level's mesh

// Read and written as raw memory: 8 characters and three 8-byte integers, 32 bytes without
// padding, in the machine's byte order.
struct Header {
    std::array<char, 8> magic;
    uint64_t key, size, checksum;
};

uint64_t Checksum(const std::vector<unsigned char>& data) {
    uint64_t h = 1469598103934665603ull;  // FNV-1a
    for (unsigned char c : data) h = (h ^ c) * 1099511628211ull;
    return h;
}

fs::path FileFor(const fs::path& dir, uint64_t key) {
    return dir / fmt::format("{:016x}.navmesh", key);
}

}  // namespace

std::optional<std::vector<unsigned char>> ReadCachedNavMesh(const fs::path& dir, uint64_t key) {
    if (dir.empty()) return std::nullopt;
    const fs::path file = FileFor(dir, key);
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;  // never baked here
    Header h{};
    std::vector<unsigned char> data;
    // The size is checked before the buffer is sized from it, so a damaged header cannot ask for
    // more than 64 MiB. The peek below refuses a file with bytes left over.
    bool sound = bool(in.read(reinterpret_cast<char*>(&h), sizeof h)) && h.magic == kMagic &&
                 h.key == key && h.size > 0 && h.size <= kMostBytes;
    if (sound) {
        data.resize(size_t(h.size));
        sound = bool(in.read(reinterpret_cast<char*>(data.data()), std::streamsize(h.size))) &&
                in.peek() == std::ifstream::traits_type::eof() && Checksum(data) == h.checksum;
    }
    if (sound) return data;
    Log("Navigation: the kept mesh {} is damaged; the level is baked again", file.string());
    return std::nullopt;
}

void WriteCachedNavMesh(const fs::path& dir, uint64_t key, const std::vector<unsigned char>& data) {
    if (dir.empty() || data.empty()) return;
    const fs::path file = FileFor(dir, key);
    // A part of this process's own: runs baking the same level at once each write whole, and
    // the last rename wins with the same bytes.
    const fs::path part = fs::path(file).concat(fmt::format(".{}.part", getpid()));
    std::error_code ec;
    fs::create_directories(dir, ec);
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        const Header h{kMagic, key, data.size(), Checksum(data)};
        out.write(reinterpret_cast<const char*>(&h), sizeof h);
        out.write(reinterpret_cast<const char*>(data.data()), std::streamsize(data.size()));
        // Flushed here so that a full disk shows up as an error before the rename, not unnoticed
        // when the stream closes.
        if (!out.flush()) ec = std::make_error_code(std::errc::io_error);
    }
    if (!ec) fs::rename(part, file, ec);
    if (!ec) return;
    // Reuses `ec` because the failure is already settled; an error in this cleanup changes
    // nothing.
    fs::remove(part, ec);
    Log("Navigation: the baked mesh could not be kept in {}; the next run bakes it again",
        dir.string());
}

}  // namespace engine
