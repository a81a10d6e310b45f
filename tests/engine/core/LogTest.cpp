#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"

namespace {

using engine::LogSink;

// A line logged every frame of a long run must not grow memory without end: the latest lines
// stay, in order, and each is cut to a bounded length.
TEST(Log, KeepsTheLatestLinesWithinItsBound) {
    LogSink& log = LogSink::Get();
    log.SetEcho(false);
    log.Clear();
    const size_t written = LogSink::kKeptLines * 3 + 7;
    for (size_t i = 0; i < written; ++i) engine::Log("line {}", i);
    ASSERT_LE(log.Lines().size(), LogSink::kKeptLines);
    EXPECT_EQ(log.Lines().back(), "line " + std::to_string(written - 1));
    EXPECT_EQ(log.Lines().front(), "line " + std::to_string(log.Dropped()));
    EXPECT_EQ(log.Dropped() + log.Lines().size(), written);

    engine::Log(std::string(LogSink::kMaxLineBytes * 10, 'x'));
    EXPECT_EQ(log.Lines().back(), std::string(LogSink::kMaxLineBytes, 'x') + " [cut]");
    log.Clear();
}

}  // namespace
