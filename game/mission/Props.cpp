/*
 * Drives several independent scene props from engine callbacks and button calls. Only the two fill
 * bars work together: they share one static flag, and a bar that is full or off turn empties
 * itself, sets the flag in favour of the other and queues a delayed switch back. The viewer keeps
 * one index into its character list; stepping through the list shows the new model and hides the
 * old one.
 */
#include "game/mission/Props.h"

#include "engine/core/Time.h"

namespace game {

using engine::Time;

void HealthHide::Describe(engine::TypeInfo<HealthHide>& t) {
    t.base<engine::Behaviour>().op("hideimage", &HealthHide::hideimage);
}

void HealthHide::OnEnable() { Invoke(&HealthHide::hideimage, 2.0f); }

// Deactivates the whole object, so showing it again raises OnEnable and starts a new wait.
void HealthHide::hideimage() { gameObject()->SetActive(false); }

// ---- fill bars ----

namespace {
// Each bar starts a new wait every frame it is full or off; each wait ends by itself.
engine::Routine SetRunLater(bool value) {
    // Counts real time, so the turn can still change while timeScale is 0 and the bars themselves
    // stand still.
    co_await engine::WaitRealtime(0.9f);
    fill::run = value;
}
}  // namespace

void fill::Describe(engine::TypeInfo<fill>& t) {
    t.base<engine::Behaviour>().stat("run", &fill::run);
    ENGINE_DESCRIBE(t, FILL_FIELDS);
}

void fill::OnEnable() {
    if (my1) my1->fillAmount = 0;
    // Showing this bar claims the turn for it; fill1 only empties its own bar when shown.
    run = true;
}

void fill::Update() {
    if (!my1) return;
    if (my1->fillAmount < 1 && run) {
        // Speed is the share of the bar filled per second of game time: at 0.25 an undisturbed bar
        // needs 4 s.
        my1->fillAmount = my1->fillAmount + Speed * Time::deltaTime;
    } else {
        run = false;
        my1->fillAmount = 0;
        StartRoutine(SetRunLater(true));
    }
}

void fill1::Describe(engine::TypeInfo<fill1>& t) {
    t.base<engine::Behaviour>();
    ENGINE_DESCRIBE(t, FILL_FIELDS);
}

void fill1::OnEnable() {
    if (my1) my1->fillAmount = 0;
}

void fill1::Update() {
    if (!my1) return;
    if (my1->fillAmount < 1 && !fill::run) {
        my1->fillAmount = my1->fillAmount + Speed * Time::deltaTime;
    } else {
        fill::run = true;
        my1->fillAmount = 0;
        StartRoutine(SetRunLater(false));
    }
}

// ---- character viewer ----

void demo::Describe(engine::TypeInfo<demo>& t) {
    t.base<engine::Behaviour>()
        .op("next", &demo::next)
        .op("prev", &demo::prev)
        .op("RotateLeft", &demo::RotateLeft)
        .op("RotateLeftFalse", &demo::RotateLeftFalse)
        .op("RotateRight", &demo::RotateRight)
        .op("RotateRightFalse", &demo::RotateRightFalse);
    ENGINE_DESCRIBE(t, DEMO_FIELDS);
    ENGINE_DESCRIBE(t, DEMO_STATE);
}

void demo::Show(int index, bool shown) {
    // An index outside the list or an empty slot is passed over, so next and prev need not check
    // their neighbours.
    if (index >= 0 && index < int(character.size()) && character[size_t(index)])
        character[size_t(index)]->SetActive(shown);
}

void demo::ShowName() {
    if (speakerName && counter >= 0 && counter < int(character.size()) && character[size_t(counter)])
        speakerName->text = character[size_t(counter)]->name;
}

void demo::Start() {
    if (!character.empty()) ShowName();
}

void demo::next() {
    if (character.empty()) return;
    const int last = int(character.size()) - 1;
    if (counter < last) {
        ++counter;
        Show(counter, true);
        Show(counter - 1, false);
    } else {
        // Hiding comes before showing here: with a single character both calls hit index 0, and
        // the other order would leave it hidden.
        Show(counter, false);
        counter = 0;
        Show(0, true);
    }
    ShowName();
}

void demo::prev() {
    if (character.empty()) return;
    const int last = int(character.size()) - 1;
    if (counter < 1) {
        Show(counter, false);
        counter = last;
        Show(counter, true);
    } else {
        --counter;
        Show(counter, true);
        Show(counter + 1, false);
    }
    ShowName();
}

void demo::Update() {
    if (counter < 0 || counter >= int(character.size()) || !character[size_t(counter)]) return;
    // A fixed step per frame, as the viewer was made: not scaled by time.
    engine::Transform* t = character[size_t(counter)]->transform();
    // With both flags set the two turns cancel out and the model stands still.
    if (RLeft) t->Rotate({0, 3, 0});
    if (RRight) t->Rotate({0, -3, 0});
}

void Gun_Rotate::Describe(engine::TypeInfo<Gun_Rotate>& t) {
    t.base<engine::Behaviour>();
    ENGINE_DESCRIBE(t, TURNTABLE_FIELDS);
}

void Gun_Rotate::Update() {
    // With YSpeed 90, a frame of 1/60 s turns the object by 1.5 degrees.
    transform()->Rotate(engine::Vector3(XSpeed, YSpeed, ZSpeed) * Time::deltaTime);
}

void dontdestroy::Describe(engine::TypeInfo<dontdestroy>& t) { t.base<engine::Behaviour>(); }
void dontdestroy::Start() { DontDestroyOnLoad(gameObject()); }
void dontdestroy1::Describe(engine::TypeInfo<dontdestroy1>& t) { t.base<engine::Behaviour>(); }
void dontdestroy1::Start() { DontDestroyOnLoad(gameObject()); }

}  // namespace game
