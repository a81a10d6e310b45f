#pragma once
// What the weapon panel and the number keys tell the player about each gun: on the panel every
// gun's button shows whether it is held, owned or locked (with its price), and a press on a
// locked gun, like a number key for a slot not carried, is answered with a short notice
// instead of silence. Which guns can be chosen stays the panel's own rule (WeaponCheck).
#include <string>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

class InputControl;
class PlayerWeapons;

#define PANEL_VIEW_FIELDS(X)                                                                      \
    X(engine::Ref<PlayerWeapons>, rack, {})                                                       \
    X(engine::Ref<InputControl>, input, {})                                                       \
    /* Per carousel gun, in its order: the name shown, its button's image and label, and the */    \
    /* lock over a gun not owned (pressing it calls Refuse). Prices are the game's own list */     \
    /* (game/progress/Prices.h), the one the menu's carousel sells by. */                          \
    X(std::vector<std::string>, names, {})                                                        \
    X(std::vector<engine::Ref<engine::Image>>, buttons, {})                                       \
    X(std::vector<engine::Ref<engine::Text>>, labels, {})                                         \
    X(std::vector<engine::Ref<engine::GameObject>>, locks, {})                                    \
    X(engine::Ref<engine::Text>, notice, {}) /* the short answer to a refused choice */           \
    X(float, noticeSeconds, 2.0f)            /* real time */                                      \
    X(engine::Color, heldColor, (engine::Color{0.18f, 0.55f, 0.25f, 1}))                          \
    X(engine::Color, ownedColor, (engine::Color{0.18f, 0.44f, 0.85f, 1}))                         \
    X(engine::Color, lockedColor, (engine::Color{0.25f, 0.27f, 0.30f, 1}))

class WeaponPanelView : public engine::Behaviour {
public:
    ENGINE_TYPE(WeaponPanelView);

    ENGINE_FIELDS(PANEL_VIEW_FIELDS)

    void Update() override;
    // A press on the lock of carousel gun `gunId`.
    void Refuse(int gunId);

private:
    void ShowStates();
    void AnswerNumberKeys();
    void Say(const std::string& text);
    static std::string PriceOf(int gunId);
    float noticeUntil_ = -1;
};

}  // namespace game
