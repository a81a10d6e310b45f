#pragma once
// One log sink for the whole program: every line is echoed to the terminal unless echo is
// turned off, and the recent ones are kept in memory (tests and scenarios read them). What is
// kept is bounded, so a line logged every frame cannot grow a long run without end.
#include <fmt/format.h>

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class LogSink {
public:
    static LogSink& Get();

    // At most this many of the latest lines are kept, each cut to kMaxLineBytes.
    static constexpr size_t kKeptLines = 20000;
    static constexpr size_t kMaxLineBytes = 4096;

    void Write(std::string line);
    // Oldest first.
    const std::vector<std::string>& Lines() const { return lines_; }
    // Lines written but no longer kept.
    size_t Dropped() const { return dropped_; }
    void Clear() {
        lines_.clear();
        dropped_ = 0;
    }
    // Counts lines equal to `line`.
    int Count(std::string_view line) const;
    bool Contains(std::string_view text) const;

    void SetEcho(bool echo) { echo_ = echo; }
    bool Echo() const { return echo_; }

private:
    std::vector<std::string> lines_;
    size_t dropped_ = 0;
    bool echo_ = true;
};

inline void Log(std::string line) {
    LogSink::Get().Write(std::move(line));
}

template <typename... Args>
void Log(fmt::format_string<Args...> format, Args&&... args) {
    LogSink::Get().Write(fmt::format(format, std::forward<Args>(args)...));
}

// For complaints about what is read every frame (a stored value the game cannot use): each
// distinct line is written once in the program's life.
void LogOnce(std::string line);

template <typename... Args>
void LogOnce(fmt::format_string<Args...> format, Args&&... args) {
    LogOnce(fmt::format(format, std::forward<Args>(args)...));
}

}  // namespace engine
