/*
 * Presses buttons and toggles from code and checks what fires, in which order, and when a press is
 * refused. The fixture gives its button three bindings and one code listener, and each of them
 * adds a line to the shared calls list, so a full press leaves four entries. The tests compare
 * that list, or its length, after changing the bindings, the listeners or the button's state.
 */
#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"

using namespace engine;
using uitest::calls;

namespace {

struct ButtonTest : uitest::UiFixture {
    GameObject* panel = nullptr;
    Button* button = nullptr;
    void SetUp() override {
        UiFixture::SetUp();
        panel = GameObject::Create("Panel");
        button = Make<Button>("Resume", panel->transform());
        button->onClick = {Bind("Say", "first"), Bind("Count", 2), Bind("Ping")};
        button->AddListener([] { calls.push_back("listener"); });
    }
};

TEST_F(ButtonTest, PressFiresBindingsWithTheirArgumentsThenListenersInOrder) {
    EXPECT_TRUE(button->Press());
    EXPECT_EQ(calls, (std::vector<std::string>{"Say first", "Count 2", "Ping", "listener"}));
}

TEST_F(ButtonTest, DescribedPressOperationPressesLikeCode) {
    const OpDesc* op = TypeOf<Button>().FindOp("Press");
    ASSERT_NE(op, nullptr);
    op->call(button, Value());
    EXPECT_EQ(calls.size(), 4u);
}

TEST_F(ButtonTest, BrokenBindingIsLoggedAndTheRestStillFire) {
    // Both broken bindings go to the front, so if a failure ended the press, none of the four
    // working calls would follow.
    button->onClick.insert(button->onClick.begin(), Bind("NoSuchOp"));
    button->onClick.insert(button->onClick.begin(), Binding{nullptr, "Recorder.Ping", {}});
    EXPECT_TRUE(button->Press());
    EXPECT_EQ(calls.size(), 4u);
    EXPECT_TRUE(LogSink::Get().Contains("has no operation 'NoSuchOp'"));
    EXPECT_TRUE(LogSink::Get().Contains("target object is missing"));
}

TEST_F(ButtonTest, ListenerThatClearsTheListsDoesNotDisturbTheCurrentPress) {
    // This runs in the middle of a press and empties the lists being worked through. The listener
    // added after it must still fire in that press; the next press succeeds but has nothing left
    // to call.
    button->AddListener([this] {
        button->onClick.clear();
        button->RemoveAllListeners();
    });
    button->AddListener([] { calls.push_back("second listener"); });
    EXPECT_TRUE(button->Press());
    EXPECT_EQ(calls.back(), "second listener");
    calls.clear();
    EXPECT_TRUE(button->Press());
    EXPECT_TRUE(calls.empty());
}

struct Refusal {
    const char* name;
    // A plain function pointer takes only lambdas without captures, so the test is passed in as an
    // argument.
    void (*apply)(ButtonTest&);
    const char* why;
};

TEST_F(ButtonTest, PressIsRefusedWhenThePlayerCouldNotUseTheButton) {
    const Refusal cases[] = {
        {"own object hidden", [](ButtonTest& t) { t.button->gameObject()->SetActive(false); },
         "'Resume' is hidden"},
        {"parent hidden", [](ButtonTest& t) { t.panel->SetActive(false); }, "'Resume' is hidden"},
        {"disabled", [](ButtonTest& t) { t.button->SetEnabled(false); }, "'Resume' is disabled"},
        {"not interactable", [](ButtonTest& t) { t.button->interactable = false; },
         "'Resume' is not interactable"},
    };
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.name);
        c.apply(*this);
        std::string why;
        EXPECT_FALSE(button->IsPressable(&why));
        EXPECT_EQ(why, c.why);
        EXPECT_FALSE(button->Press());
        EXPECT_TRUE(calls.empty());
        // Undo, so each case stands alone.
        panel->SetActive(true);
        button->gameObject()->SetActive(true);
        button->SetEnabled(true);
        button->interactable = true;
        // Stops the loop if the undo did not work; the next case would otherwise be refused for
        // the previous reason.
        ASSERT_TRUE(button->IsPressable());
    }
}

TEST_F(ButtonTest, CopiedButtonKeepsItsBindingsButNotCodeListeners) {
    GameObject* copy = Object::Instantiate(button->gameObject());
    // Three calls instead of four: the listener added in SetUp stays with the original.
    ASSERT_TRUE(copy->GetComponent<Button>()->Press());
    EXPECT_EQ(calls, (std::vector<std::string>{"Say first", "Count 2", "Ping"}));
}

TEST_F(ButtonTest, TogglePressFlipsAndReportsTheNewState) {
    auto* toggle = Make<Toggle>("Music");
    toggle->onValueChanged = {Bind("Flag")};
    toggle->AddListener([](bool on) { calls.push_back(on ? "listener on" : "listener off"); });
    // The toggle starts off, so two presses give on and then off, and each time the binding runs
    // before the listener.
    EXPECT_TRUE(toggle->Press());
    EXPECT_TRUE(toggle->Press());
    toggle->SetIsOn(false);  // already off: nothing to report
    toggle->interactable = false;
    EXPECT_FALSE(toggle->Press());
    EXPECT_EQ(calls,
              (std::vector<std::string>{"Flag on", "listener on", "Flag off", "listener off"}));
}

}  // namespace
