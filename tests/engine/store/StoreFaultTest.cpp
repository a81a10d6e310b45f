// A store whose file cannot be written (a read-only folder, a full disk, another program's
// lock) still shows what was saved, keeps changes in memory, retries them, and says loudly
// what is lost at the end. Nothing saved before is harmed.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "engine/store/Store.h"
#include "tests/engine/store/StoreTestUtil.h"

namespace engine::test {
namespace {

namespace fs = std::filesystem;

class StoreFaultTest : public StoreFixture {
protected:
    fs::path File() const { return dir_ / "prefs.db"; }
    void SaveCash(int cash) {
        Store store;
        ASSERT_TRUE(store.Open(File()));
        store.SetInt("cash", cash);
    }
};

// Imposed in a child process, so that the test itself keeps its rights and limits.
struct Fault {
    const char* name;
    void (*impose)(const fs::path& dir, const fs::path& file);
};

const Fault kFaults[] = {
    {"read-only folder",
     [](const fs::path& dir, const fs::path&) {
         fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec |
                                  fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
         // Root writes anywhere; as nobody the folder is as read-only as it reads.
         if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(3);
     }},
    {"full disk",
     [](const fs::path&, const fs::path& file) {
         // Not one byte more may be written: the -shm file SQLite reads through can't be made.
         signal(SIGXFSZ, SIG_IGN);
         const rlimit limit{rlim_t(fs::file_size(file)), rlim_t(fs::file_size(file))};
         if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(3);
     }},
};

TEST_F(StoreFaultTest, AFileThatTakesNoWritesStillShowsWhatWasSaved) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const Fault& fault : kFaults) {
        SCOPED_TRACE(fault.name);
        SaveCash(800);
        EXPECT_EXIT(
            {
                fault.impose(dir_.Path(), File());
                LogSink::Get().SetEcho(true);
                Store store;
                const bool persistent = store.Open(File());
                const int cash = store.GetInt("cash");
                store.SetInt("cash", 900);
                store.Close();
                _exit(!persistent && cash == 800 ? 0 : 1);
            },
            ::testing::ExitedWithCode(0),
            "its 1 saved values are loaded.*NOT SAVED: 1 change\\(s\\) could not be written to "
            ".*prefs.db .* and are lost: cash = 900");
        fs::permissions(dir_.Path(), fs::perms::owner_all);
        Store store;
        ASSERT_TRUE(store.Open(File()));
        EXPECT_EQ(store.GetInt("cash"), 800);
        EXPECT_TRUE(AsideFiles(dir_.Path()).empty());
    }
}

TEST_F(StoreFaultTest, ALockIsWaitedForAtTheEndAndWhatStaysUnsavedIsReported) {
    SaveCash(800);
    Store store;
    ASSERT_TRUE(store.Open(File()));
    auto lock = std::make_unique<WriteLock>(File());
    store.SetInt("cash", 1700);
    store.SetInt("Unlocked", 2);
    EXPECT_THAT(store.Unsaved(), ::testing::ElementsAre("Unlocked = 2", "cash = 1700"));

    // Let go while the store waits: saved.
    std::thread other([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        lock->Release();
    });
    EXPECT_TRUE(store.SaveUnsavedNow());
    other.join();
    EXPECT_TRUE(store.Unsaved().empty());

    // Held through the end: reported, key by key.
    WriteLock held(File());
    store.SetInt("cash", 2500);
    store.DeleteKey("Unlocked");
    store.Close();
    EXPECT_TRUE(LogSink::Get().Contains("Store: NOT SAVED: 2 change(s) could not be written to " +
                                        File().string() +
                                        " (database is locked) and are lost: Unlocked deleted, "
                                        "cash = 2500"))
        << LogSink::Get().Lines().back();
    held.Release();
    ASSERT_TRUE(store.Open(File()));
    EXPECT_EQ(store.GetInt("cash"), 1700);
    EXPECT_EQ(store.GetInt("Unlocked"), 2);
}

}  // namespace
}  // namespace engine::test
