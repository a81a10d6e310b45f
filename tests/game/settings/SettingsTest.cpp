// The settings store: what a stored value reads as at and past its range's edges and when it
// has another type, the log line that says so, the repair at the start of a run, steps that
// stay on their grid, and the change notification.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/Store.h"
#include "game/progress/Keys.h"
#include "game/settings/Options.h"
#include "game/settings/Settings.h"

using namespace game::settings;

namespace {

// Every test runs against an in-memory store that the fixture makes the current one, so the
// settings functions find it without being handed it. Some tests write raw values into the store
// and read them back through the settings code; others change settings through Step, Set and Reset
// and look at what is shown, stored or announced. The log sink outlives a test, so it is cleared
// before each one. The last test needs no store, because it checks only the tables of keys.
struct SettingsTest : ::testing::Test {
    engine::Store store;
    void SetUp() override {
        store.OpenInMemory();
        engine::Store::SetCurrent(&store);
        engine::LogSink::Get().Clear();
    }
    // The store is a member of the fixture and dies with it, so the current pointer must be
    // dropped first or it would dangle.
    void TearDown() override { engine::Store::SetCurrent(nullptr); }
};

// How a stored value is put there, for the table.
enum class As { Int, Float, String, Absent };

struct Case {
    const Setting* setting;
    As as;
    float number;
    float reads;
    const char* logged;  // a part of the line, or "" for none
};

// Writes past Set, straight into the store, which is how values out of range or of the wrong type
// get there. For String and Absent the number is ignored.
void Put(engine::Store& store, const Setting& s, As as, float number) {
    switch (as) {
        case As::Int: return store.SetInt(s.key, int(number));
        case As::Float: return store.SetFloat(s.key, number);
        case As::String: return store.SetString(s.key, "loud");
        case As::Absent: return;
    }
}

}  // namespace

TEST_F(SettingsTest, StoredValuesReadBoundedAndWhatIsWrongIsLogged) {
    // The stored type counts as well as the number: 90 lies within the range of fov but reads as
    // the default 60 when held as a float. An empty last column demands that nothing at all was
    // logged.
    const Case cases[] = {
        {&opt::fov, As::Absent, 0, 60, ""},
        {&opt::fov, As::Int, 110, 110, ""},
        {&opt::fov, As::Int, 111, 110, "\"opt.look.fov\" held 111; 110 is used (it ranges from 60 to 110)"},
        {&opt::fov, As::Int, 59, 60, "held 59; 60 is used"},
        {&opt::fov, As::Float, 90, 60, "\"opt.look.fov\" holds a float, not a whole number; its default 60 is used"},
        {&opt::fov, As::String, 0, 60, "holds a text, not a whole number"},
        {&opt::master, As::Float, 0, 0, ""},
        {&opt::master, As::Float, 1.5f, 1, "\"opt.audio.master\" held 1.5; 1 is used"},
        {&opt::master, As::Float, NAN, 1, "\"opt.audio.master\" holds NaN, not a number"},
        {&opt::master, As::Int, 1, 1, "holds a whole number, not a number"},
        {&opt::frameCap, As::Int, 7, 3, "held 7; 3 is used"},
        {&opt::frameCap, As::Int, -1, 0, "held -1; 0 is used"},
        {&opt::invertY, As::Int, 5, 1, "held 5; 1 is used"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.setting->key) + " <- " + std::to_string(c.number));
        // Without a clean store and log for each row, an earlier row's value or line could decide
        // the result of a later one.
        store.DeleteAll();
        engine::LogSink::Get().Clear();
        Put(store, *c.setting, c.as, c.number);
        EXPECT_EQ(Value(*c.setting), c.reads);
        if (*c.logged)
            EXPECT_TRUE(engine::LogSink::Get().Contains(c.logged));
        else
            EXPECT_TRUE(engine::LogSink::Get().Lines().empty());
    }
}

TEST_F(SettingsTest, StartOfRunWritesTheBoundedValueBackAndLeavesGoodOnesAlone) {
    store.SetInt(opt::fov.key, 500);
    store.SetString(opt::effects.key, "loud");
    store.SetFloat(opt::mouseX.key, 2.5f);
    CheckStored();
    // These read the store itself, since Value would bound 500 to 110 even if nothing had been
    // written back.
    EXPECT_EQ(store.GetInt(opt::fov.key), 110);
    EXPECT_EQ(store.GetFloat(opt::effects.key), 1.0f);
    EXPECT_EQ(store.GetFloat(opt::mouseX.key), 2.5f);
    // A setting that was never stored stays absent; the repair does not write defaults.
    EXPECT_FALSE(store.HasKey(opt::aim.key));
}

TEST_F(SettingsTest, StepsStayOnTheirGridAndEnds) {
    for (int i = 0; i < 30; ++i) Step(opt::mouseX, -1);
    EXPECT_FLOAT_EQ(Value(opt::mouseX), 0.1f);
    EXPECT_EQ(Shown(opt::mouseX), "0.1");
    // Fourteen steps of 0.1 up from 0.1 make 1.5.
    for (int i = 0; i < 14; ++i) Step(opt::mouseX, +1);
    EXPECT_EQ(Shown(opt::mouseX), "1.5");
    // A choice goes round both ways; a switch flips.
    Step(opt::frameCap, +1);
    EXPECT_EQ(Shown(opt::frameCap), "30");
    Step(opt::frameCap, -1);
    EXPECT_EQ(Shown(opt::frameCap), "UNLIMITED");
    Step(opt::invertY, -1);
    EXPECT_EQ(Shown(opt::invertY), "ON");
    Set(opt::fov, 87.4f);
    EXPECT_EQ(store.GetInt(opt::fov.key), 87);
}

TEST_F(SettingsTest, ListenersHearEachChangeOnceAndStopWithTheirSubscription) {
    std::vector<std::string> heard;
    {
        // The listener keeps a reference to heard, so heard is declared outside the scope that
        // ends the subscription. Two calls are expected: 60 to 90, and the reset back to 60. The
        // repeat, the NaN and the later 100 add none.
        Subscription s = Listen([&](const Setting& changed) { heard.emplace_back(changed.key); });
        Set(opt::fov, 90);
        Set(opt::fov, 90);  // the same value again: nothing to tell
        Set(opt::fov, NAN);
        Reset(opt::fov);
        EXPECT_EQ(Value(opt::fov), 60);
    }
    Set(opt::fov, 100);
    EXPECT_EQ(heard, (std::vector<std::string>{"opt.look.fov", "opt.look.fov"}));
    EXPECT_TRUE(engine::LogSink::Get().Contains("cannot be set to a value that is not a number"));
}

TEST(SettingsKeys, AreOursAloneAndFoundByKey) {
    // With a start position of 0, rfind gives 0 only for a name that begins with the prefix, so no
    // progress key can collide with a setting.
    for (const auto& key : game::keys::All) EXPECT_NE(std::string(key.name).rfind("opt.", 0), 0u);
    for (const Setting* s : All()) {
        EXPECT_EQ(s->key.rfind("opt.", 0), 0u) << s->key;
        // Two settings with one key would get the same answer from Find, and the comparison would
        // fail for one of them.
        EXPECT_EQ(Find(s->key), s) << s->key << " is listed twice";
        EXPECT_GE(s->def, s->lowest()) << s->key;
        EXPECT_LE(s->def, s->highest()) << s->key;
    }
}
