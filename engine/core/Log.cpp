/*
 * Echoes each line to stderr, then keeps a bounded copy in memory for the searches to read.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <set>

namespace engine {

LogSink& LogSink::Get() {
    static LogSink sink;
    return sink;
}

void LogSink::Write(std::string line) {
    if (echo_) {
        std::fputs(line.c_str(), stderr);
        std::fputc('\n', stderr);
    }
    // The echo has already gone out whole; the kept copy is cut, and the mark comes on top of the
    // limit.
    if (line.size() > kMaxLineBytes) {
        line.resize(kMaxLineBytes);
        line += " [cut]";
    }
    // A quarter goes at once, so that keeping the bound costs little per line.
    if (lines_.size() >= kKeptLines) {
        // At 20000 lines the oldest 5000 go, so the next trim is 5000 lines away.
        const size_t drop = kKeptLines / 4;
        lines_.erase(lines_.begin(), lines_.begin() + std::ptrdiff_t(drop));
        dropped_ += drop;
    }
    lines_.push_back(std::move(line));
}

int LogSink::Count(std::string_view line) const {
    return static_cast<int>(std::count(lines_.begin(), lines_.end(), line));
}

bool LogSink::Contains(std::string_view text) const {
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

void LogOnce(std::string line) {
    static std::set<std::string> said;
    // The insertion succeeds for a line not seen before, and repeats stop here.
    if (said.insert(line).second) Log(std::move(line));
}

}  // namespace engine
