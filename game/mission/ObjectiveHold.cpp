#include "game/mission/ObjectiveHold.h"

#include "engine/core/Scene.h"
#include "game/common/Show.h"
#include "game/mission/Vonk_GameScript.h"

namespace game {

void ObjectiveHold::Describe(engine::TypeInfo<ObjectiveHold>& t) {
    t.base<engine::Behaviour>();
    ENGINE_DESCRIBE(t, OBJECTIVE_FIELDS);
}

void ObjectiveHold::OnEnable() { Hide(); }

void ObjectiveHold::Update() { Hide(); }

void ObjectiveHold::Hide() {
    Vonk_GameScript* m = mission.get();
    const bool respawnWas = m && m->respowndisable;
    if (m) m->respowndisable = true;
    for (auto& o : held)
        if (o && o->activeSelf()) o->SetActive(false);
    if (m) m->respowndisable = respawnWas;
}

void ObjectiveHold::OnDisable() {
    // A scene on its way out takes the panel with it; nothing is let go then.
    engine::Scene* scene = gameObject()->scene();
    if (scene && scene->unloading) return;
    for (auto& o : held) Show(o, true);
}

}  // namespace game
