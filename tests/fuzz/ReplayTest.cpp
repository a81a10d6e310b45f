// Every input kept under tests/fuzz/TARGET/ once crashed, hung or upset a sanitizer in that
// fuzz target, is a reported reproduction of such a fault, or seeds the fuzzing (a store as the
// game writes it); each must pass quietly.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "fuzz/FuzzTargets.h"

namespace {

namespace fs = std::filesystem;

TEST(FuzzRegressions, EveryKeptInputRunsThroughItsTarget) {
    int replayed = 0;
    for (const auto& folder : fs::directory_iterator(fs::path(OUTPOST_TEST_DIR) / "fuzz")) {
        if (!folder.is_directory()) continue;
        const std::string target = folder.path().filename().string();
        fuzz::Target run = fuzz::Find(target);
        ASSERT_NE(run, nullptr) << "no fuzz target named " << target;
        for (const auto& input : fs::directory_iterator(folder.path())) {
            SCOPED_TRACE(input.path().string());
            std::ifstream in(input.path(), std::ios::binary);
            const std::string bytes{std::istreambuf_iterator<char>(in),
                                    std::istreambuf_iterator<char>()};
            EXPECT_EQ(run(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), 0);
            ++replayed;
        }
    }
    EXPECT_GT(replayed, 0);
}

}  // namespace
