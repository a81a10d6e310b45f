// Pointers on the UI and the on-screen controls, as the window hands them over: what a press
// reaches, when a button fires, what a slider and a text field take, and which input actions
// the on-screen controls hold.
#include <gtest/gtest.h>

#include "app/desktop/TouchControls.h"
#include "app/desktop/UiPointer.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/store/Store.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTypes.h"
#include "game/player/TouchLayout.h"

using namespace engine;
using app::desktop::TouchControls;
using app::desktop::UiPointer;

namespace {

const Vector2 kScreen{800, 600};

struct ControlsTest : ::testing::Test {
    Engine engine;
    GameObject* canvas = nullptr;
    int clicks = 0;

    Store store;  // the player's layout of the on-screen controls

    void SetUp() override {
        store.OpenInMemory();
        Store::SetCurrent(&store);
        LogSink::Get().SetEcho(false);
        engine.StartRun(1);
        RegisterUiTypes();
        Input::Attach(engine);
        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        Place(canvas, {0, 0}, {0, 0});
    }

    // A child of the canvas `size` pixels big, its centre `at` pixels from the screen's centre.
    GameObject* Element(const std::string& name, Vector2 at, Vector2 size, Color color) {
        GameObject* go = GameObject::Create(name, canvas->transform());
        Place(go, at, size);
        go->AddComponent<Image>()->color = color;
        return go;
    }
    static void Place(GameObject* go, Vector2 at, Vector2 size) {
        auto* rt = go->AddComponent<RectTransform>();
        bool fill = size == Vector2(0, 0);
        rt->anchorMin = fill ? Vector2(0, 0) : Vector2(0.5f, 0.5f);
        rt->anchorMax = fill ? Vector2(1, 1) : Vector2(0.5f, 0.5f);
        rt->anchoredPosition = at;
        rt->sizeDelta = size;
    }
    Button* MakeButton(Vector2 at) {
        auto* b = Element("Button", at, {200, 100}, Color::White())->AddComponent<Button>();
        b->AddListener([this] { ++clicks; });
        return b;
    }
    static Vector2 Centre(Vector2 offset) { return kScreen * 0.5f + offset; }
    void TearDown() override { Store::SetCurrent(nullptr); }
    void Frame() { engine.Frame(1.0f / 60); }
};

}  // namespace

TEST_F(ControlsTest, ButtonFiresOnReleaseOverItselfOnly) {
    Button* button = MakeButton({0, 0});
    UiPointer ui;
    EXPECT_TRUE(ui.Down(engine, kScreen, Centre({10, 10})));
    EXPECT_EQ(clicks, 0) << "a press alone fires nothing";
    ui.Up(engine, kScreen, Centre({-20, 5}));
    EXPECT_EQ(clicks, 1);
    // Dragged off before the release: the player changed their mind.
    ui.Down(engine, kScreen, Centre({0, 0}));
    ui.Up(engine, kScreen, Centre({300, 0}));
    EXPECT_EQ(clicks, 1);
    // Not interactable: the press is taken (nothing behind gets it), but nothing fires.
    button->interactable = false;
    EXPECT_TRUE(ui.Down(engine, kScreen, Centre({0, 0})));
    ui.Up(engine, kScreen, Centre({0, 0}));
    EXPECT_EQ(clicks, 1);
}

TEST_F(ControlsTest, PanelsBlockWhatIsBehindThemButGlassDoesNot) {
    MakeButton({0, 0});
    UiPointer ui;
    GameObject* glass = Element("Hud", {0, 0}, {0, 0}, Color::Clear());
    EXPECT_FALSE(ui.Down(engine, kScreen, Centre({300, 250}))) << "the view behind the HUD gets it";
    ui.Down(engine, kScreen, Centre({0, 0}));
    ui.Up(engine, kScreen, Centre({0, 0}));
    EXPECT_EQ(clicks, 1) << "a transparent layer over a button lets the press through";
    glass->GetComponent<Image>()->color = Color{0, 0, 0, 0.8f};
    EXPECT_TRUE(ui.Down(engine, kScreen, Centre({0, 0})));
    ui.Up(engine, kScreen, Centre({0, 0}));
    EXPECT_EQ(clicks, 1) << "a shown panel covers the button";
    glass->GetComponent<Image>()->raycastTarget = false;  // a flash over the HUD
    ui.Down(engine, kScreen, Centre({0, 0}));
    ui.Up(engine, kScreen, Centre({0, 0}));
    EXPECT_EQ(clicks, 2) << "an image that only shows something lets the press through";
}

TEST_F(ControlsTest, SliderFollowsTheDragAndFieldTakesTypedText) {
    auto* slider = Element("Volume", {0, 100}, {400, 40}, Color::White())->AddComponent<Slider>();
    slider->minValue = 0;
    slider->maxValue = 10;
    auto* field = Element("Name", {0, -100}, {400, 60}, Color::White())->AddComponent<InputField>();
    std::vector<std::string> submitted;
    field->AddEndEditListener([&](const std::string& s) { submitted.push_back(s); });
    UiPointer ui;
    ui.Down(engine, kScreen, Centre({-100, 100}));  // a quarter along
    EXPECT_FLOAT_EQ(slider->value(), 2.5f);
    ui.Move(engine, kScreen, Centre({500, 90}));  // past the end, and off its height
    EXPECT_FLOAT_EQ(slider->value(), 10);
    ui.Up(engine, kScreen, Centre({500, 90}));

    ui.Down(engine, kScreen, Centre({0, -100}));
    ui.Up(engine, kScreen, Centre({0, -100}));
    ASSERT_TRUE(ui.editing());
    ui.Type("An");
    ui.Type("n\xC3\xA9");  // a two-byte character
    EXPECT_EQ(field->text(), "Ann\xC3\xA9");
    ui.Backspace();
    EXPECT_EQ(field->text(), "Ann") << "backspace takes the whole character";
    EXPECT_TRUE(submitted.empty());
    // Pressing elsewhere ends the edit and submits, as Return does.
    ui.Down(engine, kScreen, Centre({300, 250}));
    EXPECT_FALSE(ui.editing());
    EXPECT_EQ(submitted, std::vector<std::string>{"Ann"});
}

TEST_F(ControlsTest, OnScreenControlsHoldTheirActionsAndTheStickItsAxes) {
    TouchControls touch;
    touch.Layout({1280, 720});  // the reference layout, one unit a pixel; no level images
    // Both fire buttons hold "Fire": releasing one while the other is down keeps it held.
    ASSERT_TRUE(touch.DownOnControl(1, {1170, 110}));
    ASSERT_TRUE(touch.DownOnControl(2, {1170, 380}));
    Frame();
    EXPECT_TRUE(Input::GetButton("Fire"));
    touch.Up(1);
    Frame();
    EXPECT_TRUE(Input::GetButton("Fire"));
    touch.Up(2);
    Frame();
    EXPECT_FALSE(Input::GetButton("Fire"));
    EXPECT_TRUE(Input::GetButtonUp("Fire"));

    // The stick: half its radius to the right, then past its rim upwards.
    ASSERT_TRUE(touch.DownOnControl(3, {160 + 55, 160}));
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Joystick Move X"), 0.5f);
    touch.Move(3, {160, 160 + 400});
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Joystick Move Y"), 1.0f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Joystick Move X"), 0.0f);
    touch.Up(3);
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Joystick Move Y"), 0.0f);

    // The look area takes what the controls left, and turns drags into look units.
    EXPECT_FALSE(touch.DownOnControl(4, {900, 600}));
    EXPECT_FALSE(touch.DownOnLook(4, {300, 600})) << "the left of the screen is not for looking";
    ASSERT_TRUE(touch.DownOnLook(4, {900, 600}));
    touch.Move(4, {950, 580});
    Vector2 look = touch.TakeLook();
    EXPECT_GT(look.x, 0);
    EXPECT_LT(look.y, 0);
    EXPECT_EQ(touch.TakeLook(), Vector2(0, 0));
}

TEST_F(ControlsTest, LevelsOwnControlImagesBecomeTheControls) {
    // A panel like the level's: a stick image with its knob, and one fire button image.
    GameObject* panel = GameObject::Create("Control", canvas->transform());
    Place(panel, {0, 0}, {0, 0});
    GameObject* stick = GameObject::Create("MoveStick", panel->transform());
    Place(stick, {-200, -100}, {200, 200});  // centre (200, 200) on the 800 x 600 screen
    GameObject* hat = GameObject::Create("Hat", stick->transform());
    Place(hat, {0, 0}, {80, 80});
    GameObject* fire = GameObject::Create("FireButton1", panel->transform());
    Place(fire, {300, -200}, {100, 100});  // centre (700, 100)

    TouchControls touch;
    touch.Layout(kScreen, panel);
    ASSERT_TRUE(touch.DownOnControl(1, {720, 90}));
    Frame();
    EXPECT_TRUE(Input::GetButton("Fire"));
    touch.Up(1);
    // The layer's own fire buttons give way to the level's: nothing where its second one
    // would stand (1170, 380 of the reference, scaled by 0.72 and kept to the right edge).
    EXPECT_FALSE(touch.DownOnControl(2, {721, 274}));

    ASSERT_TRUE(touch.DownOnControl(3, {250, 200}));
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Joystick Move X"), 0.5f);
    EXPECT_EQ(hat->GetComponent<RectTransform>()->anchoredPosition, Vector2(50, 0))
        << "the knob image follows the finger";
    touch.Up(3);
    EXPECT_EQ(hat->GetComponent<RectTransform>()->anchoredPosition, Vector2(0, 0));
}

TEST_F(ControlsTest, AFingerOnAButtonNeverLooksAndTheLookFingerKeepsItsOwn) {
    TouchControls touch;
    touch.Layout({1280, 720});
    // Down on RELOAD, then swept across the look area: the button holds, the view stays.
    ASSERT_TRUE(touch.DownOnControl(1, {1170, 250}));
    EXPECT_FALSE(touch.DownOnLook(1, {1170, 250})) << "the finger is the button's";
    touch.Move(1, {900, 600});
    touch.Move(1, {700, 300});
    EXPECT_EQ(touch.TakeLook(), Vector2(0, 0));

    // A look finger beside it: only its own travel turns the view, however the other moves.
    ASSERT_TRUE(touch.DownOnLook(2, {900, 500}));
    touch.Move(1, {1000, 100});
    touch.Move(2, {950, 500});
    touch.Move(1, {600, 650});
    const Vector2 both = touch.TakeLook();
    touch.ReleaseAll();
    ASSERT_TRUE(touch.DownOnLook(3, {900, 500}));
    touch.Move(3, {950, 500});
    EXPECT_EQ(both, touch.TakeLook());
    EXPECT_GT(both.x, 0);
}

TEST_F(ControlsTest, TheLayersButtonsStandWhereThePlayerPutThem) {
    game::touch::Move("ReloadButton", {-200, 100});
    game::touch::SetSize("ReloadButton", 1.5f);
    TouchControls touch;
    touch.Layout({1280, 720});
    EXPECT_FALSE(touch.DownOnControl(1, {1170, 250})) << "no longer at its old place";
    ASSERT_TRUE(touch.DownOnControl(1, {970 - 55, 350}));  // inside the grown button
    Frame();
    EXPECT_TRUE(Input::GetButton("Reload"));
    touch.Up(1);

    // Swapped for the other hand: the button and the look area change sides.
    game::touch::SetSwapped(true);
    touch.Layout({1280, 720});
    ASSERT_TRUE(touch.DownOnControl(2, {310, 350}));
    touch.Up(2);
    EXPECT_FALSE(touch.DownOnLook(3, {1000, 600})) << "the stick's side is now the right";
    EXPECT_TRUE(touch.DownOnLook(3, {300, 600}));
}
