#pragma once
// A player built in code the way the level scene authors it (capsule, body, input, walker,
// vitals, a camera with the look), standing on a floor, with a stand-in weapon rack whose held
// weapon answers the fields the player reads, and a sound output that records what played.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/GameTypes.h"
#include "game/player/FPSPlayer.h"
#include "game/player/FPSRigidBodyWalker.h"
#include "game/player/HeldWeapon.h"
#include "game/player/InputControl.h"
#include "game/player/PlayerClips.h"
#include "game/player/SmoothMouseLook.h"
#include "tests/support/Frames.h"

namespace rig {

using namespace engine;
using namespace game;

// The fields of a held weapon that the player components read.
// A held weapon reduced to what the player reads of it.
struct StubWeapon : Behaviour, HeldWeapon {
    ENGINE_TYPE(StubWeapon);
    bool canZoom = true, canJumpZoom = false, meleeActive = false, reloading = false;
    bool zoomIsBlock = false, onlyBlockMelee = false, hitCancelsBlock = true;
    float blockDefenseAmt = 0.5f, blockCoverage = 0.45f, shootStartTime = -16, fireRate = 0.1f;
    int reloadChecks = 0;

    bool CanZoom() const override { return canZoom; }
    bool CanJumpZoom() const override { return canJumpZoom; }
    bool MeleeActive() const override { return meleeActive; }
    bool Reloading() const override { return reloading; }
    bool ZoomIsBlock() const override { return zoomIsBlock; }
    bool HitCancelsBlock() const override { return hitCancelsBlock; }
    bool OnlyBlockMelee() const override { return onlyBlockMelee; }
    float BlockDefense() const override { return blockDefenseAmt; }
    float BlockCoverage() const override { return blockCoverage; }
    float ShootStartTime() const override { return shootStartTime; }
    float FireRate() const override { return fireRate; }
    bool CheckForReload() override {
        ++reloadChecks;
        return false;
    }
};
inline void StubWeapon::Describe(TypeInfo<StubWeapon>& t) { t.base<Behaviour>(); }

struct StubRack : WeaponRack {
    ENGINE_TYPE(StubRack);
    Ref<StubWeapon> held;
    HeldWeapon* CurrentWeapon() const override { return held.get(); }
};
inline void StubRack::Describe(TypeInfo<StubRack>& t) { t.base<WeaponRack>(); }

// Remembers the name of every clip that starts playing.
struct RecordingAudio : NullAudioBackend {
    std::vector<std::string>* played;
    explicit RecordingAudio(std::vector<std::string>* out) : played(out) {}
    VoiceId Play(const VoiceDesc& voice, double now) override {
        if (voice.clip) played->push_back(voice.clip->name);
        return NullAudioBackend::Play(voice, now);
    }
};

class PlayerTest : public ::testing::Test {
protected:
    Engine engine;
    std::vector<std::string> played;
    GameObject* player = nullptr;
    FPSPlayer* vitals = nullptr;
    InputControl* input = nullptr;
    FPSRigidBodyWalker* walker = nullptr;
    SmoothMouseLook* look = nullptr;
    Rigidbody* body = nullptr;
    CapsuleCollider* capsule = nullptr;
    Camera* camera = nullptr;
    StubWeapon* weapon = nullptr;

    void SetUp() override {
        LogSink::Get().SetEcho(false);
        LogSink::Get().Clear();
        RegisterGameTypes();
        RegisterPlayerClips();
        engine.StartRun(7);
        Input::Attach(engine);
        AudioSystem::SetBackend(std::make_unique<RecordingAudio>(&played));
        Block("Floor", {0, -0.5f, 0}, {200, 1, 200});
    }
    void TearDown() override { AudioSystem::SetBackend(nullptr); }

    // A static box of the level, layer 0.
    GameObject* Block(const char* name, Vector3 centre, Vector3 size, const char* tag = nullptr) {
        GameObject* go = GameObject::Create(name);
        if (tag) go->tag = tag;
        go->transform()->SetLocalPosition(centre);
        go->transform()->SetLocalScale(size);
        go->AddComponent<BoxCollider>();
        return go;
    }

    // The player standing at `feet`, built and started (one frame has run).
    void MakePlayer(Vector3 feet = {0, 0, 0}) {
        player = GameObject::Create("Player");
        player->tag = "Player";
        player->SetLayer(11);
        player->transform()->SetLocalPosition(feet + Vector3(0, 1, 0));
        capsule = player->AddComponent<CapsuleCollider>();
        capsule->radius = 0.4f;
        body = player->AddComponent<Rigidbody>();
        body->SetMass(70);
        auto* fx = player->AddComponent<AudioSource>();
        fx->playOnAwake = false;
        input = player->AddComponent<InputControl>();
        walker = player->AddComponent<FPSRigidBodyWalker>();
        vitals = player->AddComponent<FPSPlayer>();
        GameObject* cam = GameObject::Create("MainCamera", player->transform());
        cam->tag = "MainCamera";
        cam->transform()->SetLocalPosition({0, 0.89f, 0});
        camera = cam->AddComponent<Camera>();
        cam->AddComponent<Animator>();
        look = cam->AddComponent<SmoothMouseLook>();
        input->cam = camera;
        vitals->painLittle = AudioClip::Find("player_pain_little");
        vitals->painBig = AudioClip::Find("player_pain_big");
        vitals->painDrown = AudioClip::Find("player_pain_drown");
        vitals->die = AudioClip::Find("player_die");
        vitals->jumpfx = AudioClip::Find("player_jump");
        vitals->catchBreath = AudioClip::Find("player_catch_breath");
        walker->landfx = AudioClip::Find("player_land");
        Run(1);
    }

    // A held weapon for the player, answering as the tests set its fields.
    StubWeapon* GiveWeapon() {
        GameObject* rack = GameObject::Create("Weapons", player->transform());
        weapon = GameObject::Create("Gun", rack->transform())->AddComponent<StubWeapon>();
        auto* r = rack->AddComponent<StubRack>();
        r->held = weapon;
        vitals->PlayerWeaponsComponent = r;
        return weapon;
    }

    void Run(int frames) { support::RunFrames(engine, frames); }
    void Seconds(float s) { support::RunSeconds(engine, s); }
    // Holds a button for `s` seconds, then lets it go and runs the frame that sees the release.
    void Hold(const char* action, float s) {
        Input::SetButton(action, true);
        Seconds(s);
        Input::SetButton(action, false);
        Run(1);
    }
    void Press(const char* action) {
        Input::SetButton(action, true);
        Run(1);
        Input::SetButton(action, false);
        Run(1);
    }
    int Count(const std::string& clip) const {
        return int(std::count(played.begin(), played.end(), clip));
    }
};

}  // namespace rig
