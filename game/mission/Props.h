#pragma once
// Small self-contained scene props: the self-hiding flash image, the pair of fill bars that
// take turns, the character viewer, the turntable and the marker that keeps an object across
// scene loads.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

// Each time its object is shown, it hides it again 2 s of game time later.
class HealthHide : public engine::Behaviour {
public:
    ENGINE_TYPE(HealthHide);
    void OnEnable() override;
    void hideimage();
};

// Two bars taking turns on the shared flag `run`: `fill` grows while it is set, `fill1` while
// it is clear. Fill grows with game time; the waits between turns count real time.
class fill : public engine::Behaviour {
public:
    ENGINE_TYPE(fill);
    engine::Ref<engine::Image> my1;
    float Speed = 0.01f;
    static inline bool run = false;
    void OnEnable() override;
    void Update() override;
};

class fill1 : public engine::Behaviour {
public:
    ENGINE_TYPE(fill1);
    engine::Ref<engine::Image> my1;
    float Speed = 0.01f;
    void OnEnable() override;
    void Update() override;
};

// The character viewer with next/previous and hold-to-turn buttons.
class demo : public engine::Behaviour {
public:
    ENGINE_TYPE(demo);
    int counter = 0;
    engine::Ref<engine::Text> speakerName;
    std::vector<engine::Ref<engine::GameObject>> character;
    void Start() override;
    void Update() override;
    void next();
    void prev();
    void RotateLeft() { RLeft = true; }
    void RotateLeftFalse() { RLeft = false; }
    void RotateRight() { RRight = true; }
    void RotateRightFalse() { RRight = false; }

private:
    void ShowName();
    void Show(int index, bool shown);
    bool RLeft = false;
    bool RRight = false;
};

// Turns its object about its local axes, in degrees per second of game time.
class Gun_Rotate : public engine::Behaviour {
public:
    ENGINE_TYPE(Gun_Rotate);
    float XSpeed = 0, YSpeed = 0, ZSpeed = 0;
    void Update() override;
};

// Keep their object alive across scene loads until the program ends.
class dontdestroy : public engine::Behaviour {
public:
    ENGINE_TYPE(dontdestroy);
    void Start() override;
};

class dontdestroy1 : public engine::Behaviour {
public:
    ENGINE_TYPE(dontdestroy1);
    void Start() override;
};

}  // namespace game
