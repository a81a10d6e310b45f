/*
 * Checks that a baked mesh written to disk comes back byte for byte under the same key, and that a
 * file altered after it was written is refused instead of loaded. Reading and writing are free
 * functions joined by the folder they are given, so the tests can reach in between and change the
 * file by its name. What the cache reports goes to the shared log sink, which is cleared first so
 * that a line found there belongs to the case at hand.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/nav/NavMeshCache.h"

namespace nav_test {

using namespace engine;
namespace fs = std::filesystem;

struct NavMeshCacheTest : ::testing::Test {
    // A folder of each test's own: the suite runs its tests side by side.
    fs::path dir = fs::temp_directory_path() /
                   ("outpost-navmesh-cache-" +
                    std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                    "-" + std::to_string(getpid()));
    std::vector<unsigned char> mesh = std::vector<unsigned char>(300, 7);

    void SetUp() override {
        LogSink::Get().SetEcho(false);
        LogSink::Get().Clear();
        fs::remove_all(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
};

TEST_F(NavMeshCacheTest, AKeptMeshComesBackUnderItsKeyOnly) {
    EXPECT_FALSE(ReadCachedNavMesh(dir, 42));  // never baked: nothing to say
    WriteCachedNavMesh(dir, 42, mesh);
    EXPECT_EQ(ReadCachedNavMesh(dir, 42), mesh);
    EXPECT_FALSE(ReadCachedNavMesh(dir, 43));
    EXPECT_FALSE(ReadCachedNavMesh({}, 42));  // no folder: kept in memory only
    EXPECT_FALSE(LogSink::Get().Contains("Navigation"));
}

// Whatever happened to the file, it is refused with a line in the log and baked again.
TEST_F(NavMeshCacheTest, ADamagedFileIsRefusedAndSaidSo) {
    const struct {
        const char* damage;
        std::function<void(const fs::path&)> apply;
    } cases[] = {
        {"cut short", [](const fs::path& f) { fs::resize_file(f, fs::file_size(f) - 10); }},
        {"grown", [](const fs::path& f) { std::ofstream(f, std::ios::app) << "more"; }},
        {"a byte changed",
         [](const fs::path& f) {
             // Opening for input and output keeps the content; output alone would empty the file
             // first.
             std::fstream io(f, std::ios::in | std::ios::out | std::ios::binary);
             io.seekp(100);
             io.put('x');
         }},
        {"another key's mesh",
         [this](const fs::path& f) {
             // The file put in place is well formed but was written for key 9, so the read cannot
             // go by the name alone.
             WriteCachedNavMesh(dir, 9, mesh);
             fs::rename(dir / "0000000000000009.navmesh", f);
         }},
        {"no mesh at all", [](const fs::path& f) { std::ofstream(f, std::ios::trunc) << "{}"; }},
    };
    for (const auto& c : cases) {
        LogSink::Get().Clear();
        fs::remove_all(dir);
        WriteCachedNavMesh(dir, 42, mesh);
        // The name is the key in 16 hexadecimal digits: 42 is 2a.
        c.apply(dir / "000000000000002a.navmesh");
        EXPECT_FALSE(ReadCachedNavMesh(dir, 42)) << c.damage;
        EXPECT_TRUE(LogSink::Get().Contains("is damaged; the level is baked again")) << c.damage;
    }
}

TEST_F(NavMeshCacheTest, AFolderThatCannotBeWrittenIsSaidSoAndLeftAlone) {
    // A plain file takes the folder's path, so no directory can be made there.
    std::ofstream(dir) << "a file where the folder should be";
    WriteCachedNavMesh(dir, 42, mesh);
    EXPECT_TRUE(LogSink::Get().Contains("the baked mesh could not be kept in"));
    EXPECT_FALSE(ReadCachedNavMesh(dir, 42));
}

}  // namespace nav_test
