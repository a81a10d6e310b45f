#pragma once
// What the weapon panel and the number keys tell the player about each gun: on the panel every
// gun's button shows whether it is held, owned or locked (with its price), and a press on a
// locked gun, like a number key for a slot not carried, is answered with a short notice
// instead of silence. Which guns can be chosen stays the panel's own rule (WeaponCheck).
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

class InputControl;
class PlayerWeapons;

class WeaponPanelView : public engine::Behaviour {
public:
    ENGINE_TYPE(WeaponPanelView);

    engine::Ref<PlayerWeapons> rack;
    engine::Ref<InputControl> input;
    // Per carousel gun, in its order: the name shown, its price in "cash", its button's image
    // and label, and the lock over a gun not owned (pressing it calls Refuse).
    std::vector<std::string> names;
    std::vector<int> prices;
    std::vector<engine::Ref<engine::Image>> buttons;
    std::vector<engine::Ref<engine::Text>> labels;
    std::vector<engine::Ref<engine::GameObject>> locks;
    engine::Ref<engine::Text> notice;  // the short answer to a refused choice
    float noticeSeconds = 2.0f;        // real time

    engine::Color heldColor{0.18f, 0.55f, 0.25f, 1};
    engine::Color ownedColor{0.18f, 0.44f, 0.85f, 1};
    engine::Color lockedColor{0.25f, 0.27f, 0.30f, 1};

    void Update() override;
    // A press on the lock of carousel gun `gunId`.
    void Refuse(int gunId);

private:
    void ShowStates();
    void AnswerNumberKeys();
    void Say(const std::string& text);
    float noticeUntil_ = -1;
};

}  // namespace game
