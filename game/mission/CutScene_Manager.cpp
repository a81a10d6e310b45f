/*
 * Start either skips straight to the objective panel or hides the level and lets Play wait. Play
 * and SkipButton are two ways to the same end state, so a change to one belongs in the other.
 */
#include "game/mission/CutScene_Manager.h"

#include "game/common/Show.h"
#include "game/progress/Choice.h"

namespace game {

namespace {
// Equal to the default flight time in CutSceneFlyover; a longer flight would be cut off.
constexpr float kCutSceneSeconds = 33.0f;
constexpr float kBlindFarClip = 0.3f;  // the camera sees nothing of the level
// Put back as a fixed value: the camera's earlier far clip is not remembered.
constexpr float kPlayFarClip = 200.0f;

}  // namespace

void CutScene_Manager::Describe(engine::TypeInfo<CutScene_Manager>& t) {
    t.base<engine::Behaviour>()
        .op("SkipButton", &CutScene_Manager::SkipButton)
        .op("onobjects", &CutScene_Manager::onobjects);
    ENGINE_DESCRIBE(t, CUT_SCENE_FIELDS);
}

void CutScene_Manager::Start() {
    if (choice::Vonk_MenuScript::LevelIndex != 0) {
        Show(ObjectiveP, true);
        // Fields are still read after this call, so it counts on the component outliving it.
        Destroy(gameObject());
        Show(Skip, false);
        return;
    }
    Show(Skip, true);
    onobjects(false);
    StartRoutine(Play(), "Play");
}

engine::Routine CutScene_Manager::Play() {
    if (playcam) playcam->farClipPlane = kBlindFarClip;
    co_await engine::Wait(kCutSceneSeconds);
    if (playcam) playcam->farClipPlane = kPlayFarClip;
    Show(Skip, false);
    onobjects(true);
    Show(ObjectiveP, true);
    Destroy(gameObject());
}

void CutScene_Manager::SkipButton() {
    // Removing the object also ends the waiting routine, so the end runs once only.
    StopRoutine("Play");
    if (playcam) playcam->farClipPlane = kPlayFarClip;
    Show(Skip, false);
    onobjects(true);
    Destroy(gameObject());
    Show(ObjectiveP, true);
}

void CutScene_Manager::onobjects(bool bl) {
    for (auto& o : unableobject) Show(o, bl);
}

}  // namespace game
