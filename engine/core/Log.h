#pragma once
// One log sink for the whole program: every line is kept in memory (tests and scenarios read
// it) and echoed to the terminal unless echo is turned off.
#include <fmt/format.h>

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class LogSink {
public:
    static LogSink& Get();

    void Write(std::string line);
    const std::vector<std::string>& Lines() const { return lines_; }
    void Clear() { lines_.clear(); }
    // Counts lines equal to `line`.
    int Count(std::string_view line) const;
    bool Contains(std::string_view text) const;

    void SetEcho(bool echo) { echo_ = echo; }
    bool Echo() const { return echo_; }

private:
    std::vector<std::string> lines_;
    bool echo_ = true;
};

inline void Log(std::string line) { LogSink::Get().Write(std::move(line)); }

template <typename... Args>
void Log(fmt::format_string<Args...> format, Args&&... args) {
    LogSink::Get().Write(fmt::format(format, std::forward<Args>(args)...));
}

}  // namespace engine
