#include "engine/store/MoveAside.h"

#include <fmt/format.h>

#include <array>
#include <ctime>
#include <system_error>

namespace engine {
namespace {

namespace fs = std::filesystem;

// The -wal and -shm files keep their suffixes so that SQLite opens the moved file together
// with its write-ahead log, for anyone who wants to look at what was in it.
constexpr std::array<const char*, 3> kSuffixes = {"", "-wal", "-shm"};

fs::path WithSuffix(const fs::path& file, const std::string& suffix) {
    fs::path result = file;
    result += suffix;
    return result;
}

std::string Stamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::array<char, 32> text{};
    std::strftime(text.data(), text.size(), "%Y%m%d-%H%M%S", &local);
    return text.data();
}

bool Taken(const fs::path& target) {
    std::error_code ec;
    for (const char* suffix : kSuffixes) {
        if (fs::exists(WithSuffix(target, suffix), ec)) return true;
    }
    return false;
}

}  // namespace

std::optional<fs::path> MoveAside(const fs::path& file, std::string& error) {
    const fs::path base = WithSuffix(file, fmt::format(".corrupt-{}", Stamp()));
    fs::path target = base;
    for (int n = 2; Taken(target); ++n) target = WithSuffix(base, fmt::format("-{}", n));

    // A -wal left behind would be replayed into the fresh file, so every rename must work.
    std::error_code ec;
    for (const char* suffix : kSuffixes) {
        const fs::path from = WithSuffix(file, suffix);
        std::error_code probe;
        if (!ec && fs::exists(from, probe)) fs::rename(from, WithSuffix(target, suffix), ec);
    }
    if (ec) {
        error = ec.message();
        return std::nullopt;
    }
    return target;
}

}  // namespace engine
