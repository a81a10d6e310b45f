// The player's bindings: a rebind that swaps with the action that held the input, the inputs
// no slot takes, and stored bindings the game cannot use.
#include "game/player/Bindings.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/store/Store.h"

namespace {

namespace b = game::bindings;

class BindingsTest : public testing::Test {
protected:
    void SetUp() override {
        store.OpenInMemory();
        engine::Store::SetCurrent(&store);
    }
    void TearDown() override { engine::Store::SetCurrent(nullptr); }
    engine::Store store;
};

TEST_F(BindingsTest, DefaultsHoldTheirActions) {
    EXPECT_EQ(b::ActionsOf("R"), std::vector<std::string>{"Reload"});
    EXPECT_EQ(b::ActionsOf("UpArrow"), std::vector<std::string>{"Forward"});
    EXPECT_EQ(b::ActionsOf("PadRT"), std::vector<std::string>{"Fire"});
    EXPECT_EQ(b::ActionsOf("Escape"), std::vector<std::string>{"Pause"});
    EXPECT_EQ(b::ActionsOf("PadStart"), std::vector<std::string>{"Pause"});
    EXPECT_TRUE(b::ActionsOf("K").empty());
}

TEST_F(BindingsTest, RebindingATakenInputSwapsTheTwo) {
    // T is the slow motion's: it gets R, which the reload gives up.
    b::Change c = b::Rebind("Reload", b::kKey, "T");
    EXPECT_TRUE(c.done);
    EXPECT_EQ(c.displaced, "Bullet Time");
    EXPECT_EQ(c.displacedGets, "R");
    EXPECT_EQ(b::ActionsOf("T"), std::vector<std::string>{"Reload"});
    EXPECT_EQ(b::ActionsOf("R"), std::vector<std::string>{"Bullet Time"});
    EXPECT_EQ(store.GetString("opt.bind.Reload"), "T");
    EXPECT_EQ(store.GetString("opt.bind.Bullet Time"), "R");

    // Into an empty slot: the one that held it is left with nothing.
    c = b::Rebind("Reload", b::kAlt, "UpArrow");
    EXPECT_EQ(c.displaced, "Forward");
    EXPECT_EQ(c.displacedGets, "");
    EXPECT_EQ(b::InputOf("Forward", b::kAlt), "");
    EXPECT_EQ(b::InputOf("Forward", b::kKey), "W");

    // The controller's slot swaps among the controller's buttons.
    c = b::Rebind("Reload", b::kPad, "PadA");
    EXPECT_EQ(c.displaced, "Jump");
    EXPECT_EQ(b::InputOf("Jump", b::kPad), "PadX");

    b::ResetToDefaults();
    EXPECT_EQ(b::InputOf("Reload", b::kKey), "R");
    EXPECT_EQ(b::InputOf("Forward", b::kAlt), "UpArrow");
    EXPECT_EQ(b::InputOf("Jump", b::kPad), "PadA");
    EXPECT_TRUE(store.Keys().empty());
}

TEST_F(BindingsTest, ReservedAndMisplacedInputsAreRefused) {
    struct Case {
        b::Slot slot;
        const char* input;
        const char* why;
    };
    const Case cases[] = {
        {b::kKey, "Escape", "Escape is kept for the pause"},
        {b::kPad, "PadStart", "Start is kept for the pause"},
        {b::kKey, "F12", "F12 is kept for screenshots"},
        {b::kKey, "Banana", "there is no key named Banana"},
        {b::kKey, "PadA", "A is a controller button"},
        {b::kPad, "Mouse0", "Mouse0 is not on the controller"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        b::Change change = b::Rebind("Jump", c.slot, c.input);
        EXPECT_FALSE(change.done);
        EXPECT_EQ(change.refusal, c.why);
    }
    EXPECT_TRUE(store.Keys().empty());
    EXPECT_FALSE(b::Rebind("Dance", b::kKey, "K").done);
}

TEST_F(BindingsTest, UnusableStoredBindingsFallBackAndAreLogged) {
    store.SetInt("opt.bind.Reload", 5);          // not text
    store.SetString("opt.bind.Jump", "Banana");  // no such key
    store.SetString("opt.bind.Crouch.pad", "C");  // not a controller button
    store.SetString("opt.bind.Zoom", "Escape");  // reserved
    store.SetString("opt.bind.Forward", "K");    // fine
    store.SetString("opt.bind.Back", "K");       // already the forward's
    store.SetString("opt.bind.Prone", "");       // deliberately nothing
    EXPECT_EQ(b::InputOf("Reload", b::kKey), "R");
    EXPECT_EQ(b::InputOf("Jump", b::kKey), "Space");
    EXPECT_EQ(b::InputOf("Crouch", b::kPad), "PadB");
    EXPECT_EQ(b::InputOf("Zoom", b::kKey), "Mouse1");
    EXPECT_EQ(b::ActionsOf("K"), std::vector<std::string>{"Forward"});
    EXPECT_EQ(b::InputOf("Back", b::kKey), "");
    EXPECT_EQ(b::InputOf("Prone", b::kKey), "");
    EXPECT_TRUE(b::ActionsOf("W").empty());  // the forward's default gave way to K

    const engine::LogSink& log = engine::LogSink::Get();
    EXPECT_EQ(log.Count("settings: \"opt.bind.Reload\" holds a whole number, not a text; its "
                        "default \"R\" is used"),
              1);
    EXPECT_EQ(log.Count("Controls: \"opt.bind.Jump\" holds \"Banana\": there is no key named "
                        "Banana; Space is used"),
              1);
    EXPECT_EQ(log.Count("Controls: \"opt.bind.Back\" holds K, which already holds Forward; left "
                        "empty"),
              1);
}

}  // namespace
