// The play screen's layout on the screens players have: 4:3, 16:10, 16:9, 19.5:9 and 21:9, from
// 720 to 2160 lines. Every element the player reads or presses in a mission (the level's
// labels, bars and buttons, and the on-screen controls drawn over them) keeps clear of every
// other, checked on their rectangles as the renderer lays them out.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>
#include <vector>

#include "app/Program.h"
#include "app/desktop/GameLink.h"
#include "app/desktop/TouchControls.h"
#include "engine/core/Log.h"
#include "engine/render/gl/UiTree.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/progress/Choice.h"
#include "tests/support/LevelStart.h"

namespace {

using engine::Rect;
using engine::Vector2;

struct Element {
    std::string name;
    Rect rect;
};

// Below this an image is a see-through layer, not something on the screen.
constexpr float kVisibleAlpha = 0.05f;
constexpr float kSlack = 1.0f;  // pixels two edges may share

bool Overlap(const Rect& a, const Rect& b) {
    return a.x + kSlack < b.x + b.width && b.x + kSlack < a.x + a.width &&
           a.y + kSlack < b.y + b.height && b.y + kSlack < a.y + a.height;
}

bool Shows(engine::GameObject* go, Vector2 screen, const Rect& r) {
    if (r.width * r.height > 0.25f * screen.x * screen.y) return false;  // layers, backdrops
    if (go->GetComponent<engine::Button>()) return true;
    if (auto* t = go->GetComponent<engine::Text>(); t && !t->text.empty()) return true;
    auto* image = go->GetComponent<engine::Image>();
    return image && image->enabled() && image->color.a > kVisibleAlpha;
}

class LayoutTest : public ::testing::Test {
protected:
    std::unique_ptr<app::Program> program;

    void SetUp() override {
        engine::LogSink::Get().SetEcho(false);
        app::ProgramOptions options;
        options.contentDir = OUTPOST_CONTENT_DIR;
        options.dataDir = std::filesystem::path(testing::TempDir()) / "layout";
        std::filesystem::remove_all(options.dataDir);
        program = std::make_unique<app::Program>(options);
        program->store().SetInt("Gren", 3);  // the grenade button shows
        program->BeforeFirstScene([] { game::choice::Vonk_MenuScript::LevelIndex = 1; });
        ASSERT_TRUE(program->Start(app::kLevelScene));
        level_test::TakeControl(*program);
    }

    // What the player sees in play, each element once: a label inside its button or panel
    // counts as part of it.
    std::vector<Element> Elements(Vector2 screen) {
        std::vector<engine::gl::UiNode> nodes;
        engine::gl::CollectUi(program->engine(), screen, nodes);
        std::vector<Element> out;
        std::vector<engine::GameObject*> taken;
        for (const engine::gl::UiNode& n : nodes) {
            if (!Shows(n.object, screen, n.rect)) continue;
            bool inside = false;
            for (engine::GameObject* t : taken)
                for (engine::Transform* p = n.object->transform()->parent(); p; p = p->parent())
                    inside |= p->gameObject() == t;
            if (inside) continue;
            taken.push_back(n.object);
            out.push_back({n.object->name, n.rect});
        }
        app::desktop::TouchControls touch;
        touch.Layout(screen, app::desktop::GameLink::ControlsPanel());
        int i = 0;
        for (const Rect& r : touch.OwnButtonRects()) out.push_back({fmt::format("touch{}", i++), r});
        return out;
    }
};

TEST_F(LayoutTest, NothingThePlayerReadsOrPressesOverlapsOnAnyCommonScreen) {
    const struct {
        const char* name;
        float widthOverHeight;
    } ratios[] = {{"4:3", 4.0f / 3}, {"16:10", 1.6f}, {"16:9", 16.0f / 9}, {"19.5:9", 19.5f / 9},
                  {"21:9", 21.0f / 9}};
    for (const auto& ratio : ratios)
        for (float lines : {720.0f, 1080.0f, 2160.0f}) {
            const Vector2 screen(std::round(lines * ratio.widthOverHeight), lines);
            SCOPED_TRACE(fmt::format("{} at {} lines", ratio.name, lines));
            const std::vector<Element> e = Elements(screen);
            ASSERT_GT(e.size(), 10u);
            for (size_t a = 0; a < e.size(); ++a)
                for (size_t b = a + 1; b < e.size(); ++b)
                    EXPECT_FALSE(Overlap(e[a].rect, e[b].rect))
                        << e[a].name << " and " << e[b].name;
        }
}

}  // namespace
