#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>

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
    lines_.push_back(std::move(line));
}

int LogSink::Count(std::string_view line) const {
    return static_cast<int>(std::count(lines_.begin(), lines_.end(), line));
}

bool LogSink::Contains(std::string_view text) const {
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

}  // namespace engine
