#pragma once
// Small self-contained scene props: the self-hiding flash image, the pair of fill bars that
// take turns, the character viewer, the turntable and the marker that keeps an object across
// scene loads.
#include <vector>

#include "engine/core/Fields.h"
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

#define FILL_FIELDS(X)                     \
    X(engine::Ref<engine::Image>, my1, {}) \
    X(float, Speed, 0.01f)

// Two bars taking turns on the shared flag `run`: `fill` grows while it is set, `fill1` while
// it is clear. Fill grows with game time; the waits between turns count real time.
class fill : public engine::Behaviour {
public:
    ENGINE_TYPE(fill);
    ENGINE_FIELDS(FILL_FIELDS)
    static inline bool run = false;
    void OnEnable() override;
    void Update() override;
};

class fill1 : public engine::Behaviour {
public:
    ENGINE_TYPE(fill1);
    ENGINE_FIELDS(FILL_FIELDS)
    void OnEnable() override;
    void Update() override;
};

#define DEMO_FIELDS(X)                            \
    X(int, counter, 0)                            \
    X(engine::Ref<engine::Text>, speakerName, {}) \
    X(std::vector<engine::Ref<engine::GameObject>>, character, {})

#define DEMO_STATE(X)     \
    X(bool, RLeft, false) \
    X(bool, RRight, false)

// The character viewer with next/previous and hold-to-turn buttons.
class demo : public engine::Behaviour {
public:
    ENGINE_TYPE(demo);
    ENGINE_FIELDS(DEMO_FIELDS)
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
    ENGINE_FIELDS(DEMO_STATE)
};

#define TURNTABLE_FIELDS(X) \
    X(float, XSpeed, 0)     \
    X(float, YSpeed, 0)     \
    X(float, ZSpeed, 0)

// Turns its object about its local axes, in degrees per second of game time.
class Gun_Rotate : public engine::Behaviour {
public:
    ENGINE_TYPE(Gun_Rotate);
    ENGINE_FIELDS(TURNTABLE_FIELDS)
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
