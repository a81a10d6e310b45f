/*
 * Copies each entry's template a set number of times and lends the copies out in turn, addressed
 * by the entry's index. Fill does its work once, from Start or from the first spawn, whichever
 * comes earlier, so a spawn before Start still finds copies. Spawning moves the entry's nextActive
 * round the list without asking whether a copy is in use. Recycling hides a copy and takes it back
 * under the pool but leaves the list and the turn as they are.
 */
#include "game/pool/MirelObjectPool.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/common/LevelContext.h"
#include "game/player/PlayerLinks.h"
#include "game/pool/PooledObject.h"

namespace game {

void MirelObjectPool::Describe(engine::TypeInfo<MirelObjectPool>& t) {
    t.base<engine::Behaviour>().stat("instance", &MirelObjectPool::instance);
    ENGINE_DESCRIBE(t, POOL_FIELDS);
}

void MirelObjectPool::Awake() {
    instance = this;
    // PlayAudioAtPos and PooledObject find the pool through this link, not through instance.
    Level().pool = this;
}

void MirelObjectPool::Start() {
    Fill();
}

void MirelObjectPool::Fill() {
    if (filled_) return;
    // Set before the copying, so a spawn made while the copies are being created does not start a
    // second fill.
    filled_ = true;
    engine::Transform* home = transform();
    engine::CapsuleCollider* capsule = PlayerCapsule();
    for (size_t index = 0; index < objRegistry.size(); ++index) {
        MultiDimensionalPool* entry = objRegistry[index].get();
        // A skipped entry keeps its slot, so the indices after it do not shift.
        if (!entry || !entry->templateObj) continue;
        for (int i = 0; i < entry->poolSize; ++i) {
            engine::GameObject* copy = engine::Object::Instantiate(
                entry->templateObj.get(), home->position(), home->rotation(), home);
            // Done only here: if there is no player capsule when the pool fills, these copies keep
            // colliding with the player.
            if (entry->ignorePlayerCollision && capsule)
                for (engine::Collider* c : copy->GetComponentsInChildren<engine::Collider>(true))
                    engine::Physics::IgnoreCollision(c, capsule);
            if (auto* pooled = copy->GetComponent<PooledObject>()) pooled->poolIndex = int(index);
            copy->SetActive(false);
            entry->pooledObjs.push_back(copy);
        }
    }
}

MultiDimensionalPool* MirelObjectPool::Entry(int objRegIndex) const {
    if (objRegIndex >= 0 && objRegIndex < int(objRegistry.size()) &&
        objRegistry[size_t(objRegIndex)])
        return objRegistry[size_t(objRegIndex)].get();
    engine::Log("MirelObjectPool: no pool entry {}", objRegIndex);
    return nullptr;
}

engine::GameObject* MirelObjectPool::SpawnPooledObj(int objRegIndex,
                                                    const engine::Vector3& spawnPosition,
                                                    const engine::Quaternion& spawnRotation) {
    Fill();
    MultiDimensionalPool* entry = Entry(objRegIndex);
    if (!entry) return nullptr;
    auto& copies = entry->pooledObjs;
    if (copies.empty()) {
        engine::Log("MirelObjectPool: pool entry {} has no copies", objRegIndex);
        return nullptr;
    }
    // nextActive is a described field and may start with a value that does not suit the number of
    // copies.
    if (entry->nextActive < 0 || entry->nextActive >= int(copies.size())) entry->nextActive = 0;
    engine::GameObject* copy = copies[size_t(entry->nextActive)].get();
    // With 8 copies, 7 is followed by 0. Moving on before the null test means a destroyed copy
    // costs one failed request, and the next call gets the next copy.
    entry->nextActive = (entry->nextActive + 1) % int(copies.size());
    if (!copy) {
        engine::Log("MirelObjectPool: a copy of pool entry {} was destroyed", objRegIndex);
        return nullptr;
    }
    // A copy taken again while in use starts over, so its old timers don't act on the new use.
    if (copy->activeSelf()) copy->SetActive(false);
    // The pose is set while the copy is inactive, so whatever runs on activation sees the new
    // place.
    copy->transform()->SetPosition(spawnPosition);
    copy->transform()->SetRotation(spawnRotation);
    copy->SetActive(true);
    return copy;
}

engine::GameObject* MirelObjectPool::RecyclePooledObj(int objRegIndex, engine::GameObject* obj) {
    MultiDimensionalPool* entry = Entry(objRegIndex);
    if (!entry || !obj) return nullptr;
    for (auto& copy : entry->pooledObjs) {
        if (copy.get() != obj) continue;
        // The user may have attached the copy to something else; back under the pool, it no longer
        // depends on that object.
        obj->transform()->SetParent(transform());
        obj->SetActive(false);
        return obj;
    }
    engine::Log("MirelObjectPool: '{}' is not a copy of pool entry {}", obj->name, objRegIndex);
    return nullptr;
}

}  // namespace game
