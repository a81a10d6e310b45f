// The mission's screens on the screens players have: 4:3, 16:10, 16:9, 19.5:9 and 21:9, from
// 720 to 2160 lines, and a short 1280 x 600 window. At every moment a mission shows (play with
// every notice up, the cut scene, the objective, the pause, weapon, result and extra-time
// panels), everything the player reads or presses (the level's labels, bars and buttons, the
// on-screen controls drawn over them and the ads network's banners) stays on the screen and
// keeps clear of every other, checked on their rectangles as the renderer lays them out; and
// in play the name of every control and button stands on the lines its text asks for (none
// wrapped) inside it, laid out with the game's font as the renderer lays it.
#include <gtest/gtest.h>

#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/Program.h"
#include "app/desktop/AdsOverlay.h"
#include "app/desktop/GameLink.h"
#include "app/desktop/TouchControls.h"
#include "engine/ads/AdsNetwork.h"
#include "engine/core/Log.h"
#include "engine/render/gl/FontCache.h"
#include "engine/render/gl/TextLayout.h"
#include "engine/render/gl/UiTree.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/mission/Time_Manager.h"
#include "game/mission/Vonk_GameScript.h"
#include "game/progress/Choice.h"
#include "tests/support/LevelStart.h"

namespace {

using engine::Rect;
using engine::Vector2;

struct Element {
    std::string name;
    Rect rect;
};

// A control's name as laid out on the screen, the rectangle it must keep inside and the lines
// its text asks for.
struct Label {
    Rect box;
    std::vector<engine::gl::PlacedGlyph> glyphs;
    int lines = 1;
};

// Below this an image is a see-through layer, not something on the screen; from the second
// on it hides what it is drawn over.
constexpr float kVisibleAlpha = 0.05f, kOpaqueAlpha = 0.85f;
constexpr float kSlack = 1.0f;  // pixels two edges may share
constexpr int kAdFrames = 30;   // ads arrive a few frames after they are asked for

bool Overlap(const Rect& a, const Rect& b) {
    return a.x + kSlack < b.x + b.width && b.x + kSlack < a.x + a.width &&
           a.y + kSlack < b.y + b.height && b.y + kSlack < a.y + a.height;
}

bool Inside(const Rect& a, const Rect& b) {
    return a.x + kSlack >= b.x && a.y + kSlack >= b.y && a.x + a.width <= b.x + b.width + kSlack &&
           a.y + a.height <= b.y + b.height + kSlack;
}

bool OnScreen(const Rect& r, Vector2 screen) {
    return r.x > -kSlack && r.y > -kSlack && r.x + r.width < screen.x + kSlack &&
           r.y + r.height < screen.y + kSlack;
}

std::string Describe(const Rect& r) {
    return fmt::format("({:.0f}, {:.0f}, {:.0f} x {:.0f})", r.x, r.y, r.width, r.height);
}

bool Shows(engine::GameObject* go, Vector2 screen, const Rect& r) {
    if (r.width * r.height > 0.25f * screen.x * screen.y) return false;  // layers, backdrops
    if (go->GetComponent<engine::Button>()) return true;
    if (auto* t = go->GetComponent<engine::Text>(); t && !t->text.empty()) return true;
    auto* image = go->GetComponent<engine::Image>();
    return image && image->enabled() && image->color.a > kVisibleAlpha;
}

// The object at a path from the level's canvas, shown or not.
engine::GameObject& At(app::Program& p, std::string_view path) {
    engine::GameObject* canvas = p.engine().Find("Canvas");
    engine::Transform* t = canvas ? canvas->transform()->Find(path.substr(path.find('/') + 1)) : nullptr;
    if (!t) throw std::runtime_error(fmt::format("no object at {}", path));
    return *t->gameObject();
}
void Press(app::Program& p, const char* path) {
    if (!At(p, path).GetComponent<engine::Button>()->Press())
        throw std::runtime_error(fmt::format("{} cannot be pressed", path));
}
void Say(app::Program& p, const char* path, const char* text) {
    At(p, path).GetComponent<engine::Text>()->text = text;
}
game::Vonk_GameScript& Mission() {
    return *game::Vonk_GameScript::instance;
}

// A moment of a mission: the mission (LevelIndex), whether the player has taken control (past
// the cut scene and the objective), what brings the moment about, and what is up at its
// height, set just before the screen is read (notices the game would clear meanwhile).
struct Moment {
    const char* name;
    int mission;
    bool inControl;
    std::function<void(app::Program&)> bring, height;
};
void PrintTo(const Moment& m, std::ostream* os) {
    *os << m.name;
}

// The longest notices each place shows.
void EveryNotice(app::Program& p) {
    for (const char* path :
         {"Canvas/Feedback/Tick0", "Canvas/Feedback/Tick1", "Canvas/Feedback/Tick2",
          "Canvas/Feedback/Tick3", "Canvas/Feedback/FromAhead", "Canvas/Feedback/FromRight",
          "Canvas/Feedback/FromBehind", "Canvas/Feedback/FromLeft", "Canvas/WeaponHUD/HeadShot",
          "Canvas/Reload/Frame"})
        At(p, path).SetActive(true);
    Say(p, "Canvas/Feedback/Coins", "+100");
    Say(p, "Canvas/Feedback/KillNotice", "HEADSHOT!  ENEMY DOWN  10/10");
    Say(p, "Canvas/Reload/Frame/Label", "RELOADING");
    Say(p, "Canvas/WeaponNotice", "SNIPER is locked: buy it on the gun panel for 10000 coins");
}

const Moment kMoments[] = {
    {"play, every notice up", 1, true, {}, EveryNotice},
    {"the cut scene", 0, false, {}, {}},
    {"the objective", 1, false, {}, {}},
    {"paused", 1, true, [](app::Program& p) { Press(p, "Canvas/Control/PauseButton"); }, {}},
    {"the weapon panel", 1, true, [](app::Program& p) { Press(p, "Canvas/Control/WeaponButton"); },
     [](app::Program& p) {
         Say(p, "Canvas/WeaponNotice", "SNIPER is locked: buy it on the gun panel for 10000 coins");
     }},
    {"the settings page over the pause", 1, true,
     [](app::Program& p) {
         Press(p, "Canvas/Control/PauseButton");
         Press(p, "Canvas/PausePanel/Settings");
     },
     {}},
    {"the controls page over the pause", 1, true,
     [](app::Program& p) {
         Press(p, "Canvas/Control/PauseButton");
         Press(p, "Canvas/PausePanel/Settings");
         Press(p, "Canvas/SettingsPage/Frame/Tabs/Controls");
         Press(p, "Canvas/SettingsPage/Frame/Body/Controls/Keys");
     },
     {}},
    {"the layout page over the pause", 1, true,
     [](app::Program& p) {
         Press(p, "Canvas/Control/PauseButton");
         Press(p, "Canvas/PausePanel/Settings");
         Press(p, "Canvas/SettingsPage/Frame/Tabs/Controls");
         Press(p, "Canvas/SettingsPage/Frame/Body/Controls/OnScreen");
     },
     {}},
    {"won", 1, true, [](app::Program&) { Mission().PanelSuces(); }, {}},
    {"failed by dying", 1, true, [](app::Program&) { Mission().FailedLevel(); }, {}},
    {"failed by the clock", 1, true, [](app::Program&) { Mission().OnTimesUp(); }, {}},
    {"extra time offered", 1, true,
     [](app::Program& p) {
         // Offered only once the clock has run out, which the timer says.
         game::Time_Manager::isTimeOver = true;
         Mission().OnTimesUp();
         p.Frame();
         Press(p, "Canvas/FailPanel/ExtraTime");
     },
     {}},
};

class LayoutTest : public ::testing::TestWithParam<Moment> {
protected:
    std::unique_ptr<app::Program> program;
    std::filesystem::path dataDir;

    void TearDown() override {
        program.reset();
        std::filesystem::remove_all(dataDir);
    }

    void SetUp() override {
        engine::LogSink::Get().SetEcho(false);
        const Moment& m = GetParam();
        app::ProgramOptions options;
        options.contentDir = OUTPOST_CONTENT_DIR;
        // Each moment runs as a test of its own, side by side with the others.
        dataDir = options.dataDir = std::filesystem::path(testing::TempDir()) /
                                    fmt::format("layout-{}-{}", m.name, ::getpid());
        std::filesystem::remove_all(dataDir);
        program = std::make_unique<app::Program>(options);
        program->store().SetInt("Gren", 3);  // the grenade button shows
        program->BeforeFirstScene([&m] { game::choice::Vonk_MenuScript::LevelIndex = m.mission; });
        ASSERT_TRUE(program->Start(app::kLevelScene));
        if (m.inControl)
            level_test::TakeControl(*program);
        else
            program->Frame();
        if (m.bring) m.bring(*program);
        for (int i = 0; i < kAdFrames; ++i) {
            program->Frame();
            // What stays is the panel, once its interstitial has been closed.
            if (app::desktop::AdsOverlay::FullScreenUp()) engine::ads::Network::Get().CloseFullScreen();
        }
        if (m.height) m.height(*program);
    }

    static bool Within(engine::GameObject* go, engine::GameObject* ancestor) {
        for (engine::Transform* p = go->transform()->parent(); p; p = p->parent())
            if (p->gameObject() == ancestor) return true;
        return false;
    }

    // What the player sees, each element once: a label inside its button or panel counts as
    // part of it, and what an opaque panel or banner drawn later covers whole is not seen.
    std::vector<Element> Elements(Vector2 screen) {
        std::vector<engine::gl::UiNode> nodes;
        engine::gl::CollectUi(program->engine(), screen, nodes);
        std::vector<Element> out;
        std::vector<engine::GameObject*> taken;
        for (size_t i = 0; i < nodes.size(); ++i) {
            const engine::gl::UiNode& n = nodes[i];
            if (!Shows(n.object, screen, n.rect) || Covered(n.rect, nodes, i + 1, screen)) continue;
            if (std::any_of(taken.begin(), taken.end(),
                            [&](engine::GameObject* t) { return Within(n.object, t); }))
                continue;
            taken.push_back(n.object);
            out.push_back({n.object->name, n.rect});
        }
        if (app::desktop::GameLink::InPlay()) {
            app::desktop::TouchControls touch;
            touch.Layout(screen, app::desktop::GameLink::ControlsPanel());
            int i = 0;
            for (const Rect& r : touch.OwnButtonRects())
                out.push_back({fmt::format("touch{}", i++), r});
        }
        for (const Rect& r : app::desktop::AdsOverlay::BannerRects(screen)) out.push_back({"banner", r});
        return out;
    }

    static bool OnAButton(engine::GameObject* go) {
        for (engine::Transform* t = go->transform(); t; t = t->parent())
            if (t->gameObject()->GetComponent<engine::Button>()) return true;
        return false;
    }

    // The names on the controls the player presses while in play: the labels of the level's
    // buttons and controls panel, and the names and key prompts the window's touch layer draws
    // on its own.
    std::vector<Label> Labels(Vector2 screen, engine::gl::GlyphMetrics& fonts) {
        std::vector<Label> out;
        engine::GameObject* panel = app::desktop::GameLink::ControlsPanel();
        if (!app::desktop::GameLink::InPlay() || !panel) return out;
        std::vector<engine::gl::UiNode> nodes;
        engine::gl::CollectUi(program->engine(), screen, nodes);
        for (const engine::gl::UiNode& n : nodes) {
            auto* t = n.object->GetComponent<engine::Text>();
            if (!t || t->text.empty() || !(Within(n.object, panel) || OnAButton(n.object)))
                continue;
            out.push_back({n.rect, engine::gl::LayoutText(t->Runs(), {n.rect, t->alignment, n.scale}, fonts),
                           1 + int(std::count(t->text.begin(), t->text.end(), '\n'))});
        }
        app::desktop::TouchControls touch;
        touch.Layout(screen, panel);
        for (const auto& l : touch.OwnLabels(fonts)) out.push_back({l.button, l.glyphs, 1});
        return out;
    }

    static bool Covered(const Rect& r, const std::vector<engine::gl::UiNode>& nodes, size_t from,
                        Vector2 screen) {
        engine::GameObject* self = nodes[from - 1].object;
        for (size_t i = from; i < nodes.size(); ++i) {
            if (Within(nodes[i].object, self)) continue;  // its own parts
            auto* image = nodes[i].object->GetComponent<engine::Image>();
            if (image && image->enabled() && image->color.a >= kOpaqueAlpha &&
                Inside(r, nodes[i].rect))
                return true;
        }
        for (const Rect& banner : app::desktop::AdsOverlay::BannerRects(screen))
            if (Inside(r, banner)) return true;
        return false;
    }
};

// The screens tested, each with its name.
std::vector<std::pair<std::string, Vector2>> Screens() {
    const struct {
        const char* name;
        float widthOverHeight;
    } ratios[] = {{"4:3", 4.0f / 3}, {"16:10", 1.6f}, {"16:9", 16.0f / 9}, {"19.5:9", 19.5f / 9},
                  {"21:9", 21.0f / 9}};
    std::vector<std::pair<std::string, Vector2>> screens;
    for (const auto& ratio : ratios)
        for (float lines : {720.0f, 1080.0f, 2160.0f})
            screens.push_back({fmt::format("{} at {} lines", ratio.name, lines),
                               {std::round(lines * ratio.widthOverHeight), lines}});
    screens.push_back({"1280 x 600", {1280, 600}});  // a window under a laptop's own bars
    return screens;
}

TEST_P(LayoutTest, EverythingThePlayerReadsOrPressesIsOnTheScreenAndClearOfTheRest) {
    engine::gl::FontCache fonts;
    ASSERT_TRUE(fonts.available()) << "the labels are measured with the game's font";
    for (const auto& [name, screen] : Screens()) {
        SCOPED_TRACE(name);
        const std::vector<Element> e = Elements(screen);
        ASSERT_FALSE(e.empty());
        for (size_t a = 0; a < e.size(); ++a) {
            EXPECT_TRUE(OnScreen(e[a].rect, screen)) << e[a].name << " leaves the screen";
            for (size_t b = a + 1; b < e.size(); ++b)
                EXPECT_FALSE(Overlap(e[a].rect, e[b].rect))
                    << e[a].name << " " << Describe(e[a].rect) << " and " << e[b].name << " "
                    << Describe(e[b].rect);
        }
        for (const Label& l : Labels(screen, fonts)) {
            std::string text;
            std::set<float> baselines;
            float left = std::numeric_limits<float>::max(), right = -left;
            for (const engine::gl::PlacedGlyph& g : l.glyphs) {
                text += char(g.c);
                baselines.insert(g.baseline);
                left = std::min(left, g.x);
                right = std::max(right, g.x + fonts.Advance(g.face, g.pixels, g.c));
            }
            EXPECT_EQ(int(baselines.size()), l.lines) << "\"" << text << "\" is wrapped";
            EXPECT_TRUE(left + kSlack >= l.box.x && right <= l.box.x + l.box.width + kSlack)
                << "\"" << text << "\" runs out of " << Describe(l.box) << ": " << left << " to "
                << right;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Moments, LayoutTest, ::testing::ValuesIn(kMoments),
                         [](const ::testing::TestParamInfo<Moment>& param) {
                             std::string name;
                             for (char c : std::string(param.param.name))
                                 if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                             return name;
                         });

}  // namespace
