// A killed process must lose no write it finished: a child writes through the store and
// reports each finished write down a pipe; the parent kills it with SIGKILL at a random moment
// and then checks the file, many times over on the same file.
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <random>
#include <thread>

#include "engine/store/Store.h"
#include "tests/engine/store/StoreTestUtil.h"

namespace engine::test {
namespace {

constexpr int kRounds = 200;
// Long enough for the child to get through opening and a few hundred writes; short enough
// that some kills land while it is still opening the file.
constexpr int kMaxKillDelayUs = 8000;

// Write i of round r: three keys, their values telling the round apart.
std::vector<std::pair<std::string, StoreValue>> Writes(int round, uint32_t i) {
    return {{fmt::format("k{}", i), static_cast<int>(i) + round * 1000000},
            {fmt::format("f{}", i), static_cast<float>(i) + static_cast<float>(round) / 256.0f},
            {fmt::format("s{}", i), fmt::format("{}:{}", round, i)}};
}

void SetValue(Store& store, const std::string& key, const StoreValue& value) {
    if (const int* i = std::get_if<int>(&value)) store.SetInt(key, *i);
    if (const float* f = std::get_if<float>(&value)) store.SetFloat(key, *f);
    if (const auto* s = std::get_if<std::string>(&value)) store.SetString(key, *s);
}

std::optional<StoreValue> GetValue(const Store& store, const std::string& key, StoreType type) {
    if (!store.HasKey(key)) return std::nullopt;
    switch (type) {
        case StoreType::Int:
            return store.GetInt(key);
        case StoreType::Float:
            return store.GetFloat(key);
        case StoreType::String:
            return store.GetString(key);
    }
    return std::nullopt;
}

[[noreturn]] void RunWriter(const std::filesystem::path& file, int round, int report) {
    Store store;
    if (!store.Open(file)) _exit(3);
    for (uint32_t i = 0;; ++i) {
        for (const auto& [key, value] : Writes(round, i)) SetValue(store, key, value);
        if (write(report, &i, sizeof i) != sizeof i) _exit(4);
    }
}

// Kills a writer at a random moment and returns how many writes it reported finished.
uint32_t KillWriterAtRandom(const std::filesystem::path& file, int round, std::mt19937& random) {
    int fds[2];
    if (pipe(fds) != 0) ADD_FAILURE() << "pipe failed";
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        RunWriter(file, round, fds[1]);
    }
    close(fds[1]);
    std::uniform_int_distribution<int> delay(0, kMaxKillDelayUs);
    std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the writer ended by itself with status " << status;

    uint32_t finished = 0;
    uint32_t last = 0;
    while (read(fds[0], &last, sizeof last) == sizeof last) finished = last + 1;
    close(fds[0]);
    return finished;
}

class StoreDurabilityTest : public StoreFixture {};

TEST_F(StoreDurabilityTest, NoFinishedWriteIsLostWhenTheWriterIsKilled) {
    const auto file = dir_ / "prefs.db";
    std::mt19937 random(20240611);
    // What each key must read now: the value of the last write reported for it.
    std::map<std::string, StoreValue> expected;
    uint32_t killedWhileOpening = 0;

    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(fmt::format("round {}", round));
        const uint32_t finished = KillWriterAtRandom(file, round, random);
        killedWhileOpening += finished == 0;

        Store store;
        ASSERT_TRUE(store.Open(file));
        ASSERT_TRUE(AsideFiles(dir_.Path()).empty()) << "a killed writer left a bad file";
        for (uint32_t i = 0; i < finished; ++i) {
            for (const auto& [key, value] : Writes(round, i)) expected[key] = value;
        }
        // The write under way at the kill may or may not have landed, each key on its own.
        for (const auto& [key, value] : Writes(round, finished)) {
            const auto read = GetValue(store, key, TypeOf(value));
            if (read == value) expected[key] = value;
        }
        for (const auto& [key, value] : expected) {
            ASSERT_EQ(GetValue(store, key, TypeOf(value)), value) << key;
        }
    }
    EXPECT_TRUE(LogSink::Get().Lines().empty()) << LogSink::Get().Lines().front();
    // Both kinds of moment must have come up, or the delays no longer fit the writer's pace.
    EXPECT_GT(killedWhileOpening, 0u);
    EXPECT_LT(killedWhileOpening, static_cast<uint32_t>(kRounds));
}

}  // namespace
}  // namespace engine::test
