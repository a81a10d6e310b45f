/*
 * Turns blasts, bullet hits and shots into records written once into rings, with no step per
 * frame: what an entry does later follows from its birth time, its life and the clock. Explosion
 * and Impact draw their spread from the private random stream and pass finished particles to Emit,
 * while ShakeAt and PositionOf work out the present state on demand. Callers share the one
 * instance from Get, and the hooks set by Attach empty it between scenes and runs.
 */
#include "engine/render/Effects.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

constexpr float kTracerSeconds = 0.12f;
constexpr float kMarkSeconds = 14;
constexpr float kShakeSeconds = 0.9f;

template <typename T, size_t N>
void Put(std::array<T, N>& ring, size_t& next, const T& item) {
    // `next` is the slot written longest ago, or one still unused. It is overwritten even if its
    // entry is live, and the index wraps: with N = 4, slot 3 is followed by slot 0.
    ring[next] = item;
    next = (next + 1) % N;
}

template <typename T, size_t N>
size_t CountLive(const std::array<T, N>& ring, float now) {
    size_t n = 0;
    // The whole ring is scanned because write order says nothing about expiry: lives differ, and
    // smoke may be born ahead of now. Unused slots have life 0 and never count.
    for (const T& item : ring) n += Effects::Live(item.born, item.life, now) ? 1 : 0;
    return n;
}

Color WithAlpha(Color c, float a) {
    c.a = a;
    return c;
}

}  // namespace

Effects& Effects::Get() {
    static Effects effects;
    return effects;
}

void Effects::Attach(Engine& engine) {
    // Attaching clears at once too, so nothing left in the shared instance carries over.
    Get().Reset();
    engine.hooks.sceneUnloaded.push_back([](Scene&) { Get().Reset(); });
    engine.hooks.runEnded.push_back([] { Get().Reset(); });
}

void Effects::Reset() {
    particles_ = {};
    decals_ = {};
    tracers_ = {};
    lights_ = {};
    shakes_ = {};
    nextParticle_ = nextDecal_ = nextTracer_ = nextLight_ = nextShake_ = 0;
    // Rewinding the stream makes the same requests after a reset draw the same numbers again.
    random_ = kSeed;
    explosions = impacts = marks = tracersFired = 0;
}

// xorshift64*: the effects' own stream, so that no effect moves the game's random numbers.
float Effects::Uniform(float min, float max) {
    random_ ^= random_ >> 12;
    random_ ^= random_ << 25;
    random_ ^= random_ >> 27;
    // 24 bits fit a float exactly, so the fraction runs from 0 to just under 1: bits of 2^23 give
    // 0.5, midway between min and max.
    const uint64_t bits = (random_ * 0x2545F4914F6CDD1Dull) >> 40;  // 24 bits
    return min + (max - min) * float(bits) / float(1u << 24);
}

Vector3 Effects::InSphere() {
    // Draws points in a cube until one falls inside the unit ball, which keeps the spread even.
    // About 52% pass, so two tries are usual, and the number of draws used varies.
    for (;;) {
        const Vector3 v{Uniform(-1, 1), Uniform(-1, 1), Uniform(-1, 1)};
        if (glm::dot(v, v) <= 1) return v;
    }
}

void Effects::Emit(const Particle& p) {
    Put(particles_, nextParticle_, p);
}
void Effects::AddDecal(const Decal& d) {
    Put(decals_, nextDecal_, d);
}
void Effects::AddLight(const LightPulse& l) {
    Put(lights_, nextLight_, l);
}
void Effects::AddShake(const Shake& s) {
    Put(shakes_, nextShake_, s);
}

// A blast, in the order the eye meets it: the flash, the fireball (glowing hearts inside a
// fire that covers what is behind it, so it reads as fire over bright sand too), chips and
// embers thrown out, then smoke that rises and spreads after them.
void Effects::Explosion(const Vector3& at, const BlastLook& look) {
    ++explosions;
    // The floor keeps a zero or negative size from collapsing the fireball or turning it inside
    // out.
    const float now = Time::time, s = std::max(look.size, 0.1f);
    const Vector3 up{0, 1, 0};
    const Color ash{look.fire.r * 0.35f, look.fire.g * 0.2f, look.fire.b * 0.2f, 0};
    Emit({.origin = at, .color = {1, 0.95f, 0.8f, 1}, .endColor = WithAlpha(look.fire, 0),
          .born = now, .life = 0.14f, .size = s * 1.4f, .endSize = s * 2.2f, .glow = true});
    // Every third puff is a glowing heart, 6 of 18; the other 12 cover. With the default 24 chips
    // a blast emits 1 + 18 + 24 + 20 + 16 = 79 particles, so the ring of 2048 holds 25 whole
    // blasts.
    for (int i = 0; i < 18; ++i) {
        const bool heart = i % 3 == 0;
        Emit({.origin = at + InSphere() * (s * 0.15f),
              .velocity = (InSphere() + up * 0.4f) * (s * Uniform(0.8f, 1.6f)),
              .color = heart ? Color{1, 0.7f, 0.3f, 0.7f} : Color{1, 0.78f, 0.32f, 1},
              .endColor = ash, .born = now, .life = Uniform(0.45f, 0.8f), .size = s * 0.5f,
              .endSize = s * Uniform(0.8f, 1.0f), .gravity = -1.5f, .drag = 3, .glow = heart});
    }
    for (int i = 0; i < look.debris; ++i) {
        Vector3 d = InSphere();
        // Folding y upwards and adding 0.3 throws every chip above the horizon, and keeps the
        // vector from having zero length when it is normalized.
        d.y = std::fabs(d.y) + 0.3f;
        const float size = Uniform(0.05f, 0.12f);
        Emit({.origin = at, .velocity = glm::normalize(d) * Uniform(6, 14),
              .color = {0.12f, 0.1f, 0.08f, 1}, .endColor = {0.12f, 0.1f, 0.08f, 0}, .born = now,
              .life = Uniform(1.0f, 1.8f), .size = size, .endSize = size, .gravity = 9.81f,
              .drag = 0.3f});
    }
    for (int i = 0; i < 20; ++i)
        Emit({.origin = at, .velocity = glm::normalize(InSphere() + up * 0.5f) * Uniform(5, 12),
              .color = {1, 0.75f, 0.35f, 1}, .endColor = {1, 0.3f, 0.05f, 0}, .born = now,
              .life = Uniform(0.5f, 1.0f), .size = 0.06f, .endSize = 0.06f, .gravity = 6,
              .drag = 1, .glow = true});
    // Puffs are born 0.05 to 0.3 s ahead, and Live holds them back until then. With smokeSeconds 4
    // they last 2.5 to 4 s; with 1 the min makes both bounds equal, so all last 1 s.
    for (int i = 0; i < 16; ++i) {
        const Vector3 side = InSphere();
        Emit({.origin = at + InSphere() * (s * 0.25f),
              .velocity = Vector3(side.x, 0, side.z) * 0.8f + up * Uniform(0.6f, 1.6f),
              .color = {0.2f, 0.19f, 0.18f, 0.8f}, .endColor = {0.5f, 0.48f, 0.46f, 0},
              .born = now + Uniform(0.05f, 0.3f),
              .life = Uniform(std::min(2.5f, look.smokeSeconds), look.smokeSeconds),
              .size = s * 0.4f, .endSize = s * Uniform(1.1f, 1.5f), .gravity = -0.4f,
              .drag = 0.8f});
    }
    AddLight({at + up * 0.5f, look.fire, look.lightRange, now, 0.35f});
    // ShakeAt divides by the reach, so it must stay above 0.
    AddShake({at, look.shake, std::max(look.shakeReach, 0.1f), now, kShakeSeconds});
}

void Effects::Impact(const Vector3& point, const Vector3& normal, Surface surface, Color dust) {
    ++impacts;
    const float now = Time::time;
    // Flesh returns before the dust, whereas metal gets both dust and sparks: 6 + 8 = 14
    // particles.
    if (surface == Surface::Flesh) {
        for (int i = 0; i < 6; ++i)
            Emit({.origin = point, .velocity = normal * Uniform(0.5f, 2) + InSphere(),
                  .color = {0.45f, 0.03f, 0.03f, 0.95f}, .endColor = {0.3f, 0.02f, 0.02f, 0},
                  .born = now, .life = Uniform(0.3f, 0.5f), .size = 0.05f, .endSize = 0.14f,
                  .gravity = 6, .drag = 2});
        return;
    }
    for (int i = 0; i < 6; ++i)
        Emit({.origin = point + normal * 0.03f,
              .velocity = normal * Uniform(0.5f, 1.5f) + InSphere() * 0.6f,
              .color = WithAlpha(dust, 0.75f), .endColor = WithAlpha(dust, 0), .born = now,
              .life = Uniform(0.5f, 0.9f), .size = 0.08f, .endSize = Uniform(0.3f, 0.45f),
              .gravity = 0.5f, .drag = 3});
    if (surface != Surface::Metal) return;
    for (int i = 0; i < 8; ++i)
        Emit({.origin = point + normal * 0.02f,
              .velocity = normal * Uniform(2, 6) + InSphere() * 3.0f,
              .color = {1, 0.92f, 0.55f, 1}, .endColor = {1, 0.4f, 0.1f, 0}, .born = now,
              .life = Uniform(0.15f, 0.35f), .size = 0.03f, .endSize = 0.03f, .gravity = 9.81f,
              .drag = 1, .glow = true});
}

void Effects::Mark(const Vector3& point, const Vector3& normal, float size) {
    ++marks;
    Decal d;
    d.point = point;
    d.normal = normal;
    // Size varies by a fifth either way and the spin covers a full turn, so marks side by side
    // don't look stamped.
    d.size = size * Uniform(0.8f, 1.2f);
    d.spin = Uniform(0, 6.2831853f);
    d.born = Time::time;
    d.life = kMarkSeconds;
    AddDecal(d);
}

void Effects::AddTracer(const Vector3& from, const Vector3& to) {
    ++tracersFired;
    Put(tracers_, nextTracer_, Tracer{from, to, Time::time, kTracerSeconds});
}

float Effects::ShakeAt(const Vector3& eye, float now) const {
    float degrees = 0;
    for (const Shake& s : shakes_) {
        // Live also rejects a life of 0, which unused slots have, so the division by life below is
        // sound.
        if (!Live(s.born, s.life, now)) continue;
        // Both falloffs are squared and shakes add up. A blast of strength 4 and reach 40, seen
        // from 20 m at half its life, gives 4 * 0.25 * 0.25 = 0.25 degrees.
        const float near = Mathf::Clamp01(1 - glm::length(eye - s.point) / s.reach);
        const float fresh = 1 - (now - s.born) / s.life;
        degrees += s.strength * near * near * fresh * fresh;
    }
    return degrees;
}

Vector3 Effects::PositionOf(const Particle& p, float age) {
    const Vector3 down{0, -p.gravity, 0};
    // Without drag the general formula would divide by zero, so plain free fall stands in.
    if (p.drag <= 0) return p.origin + p.velocity * age + down * (0.5f * age * age);
    // Speed relaxes towards the drift gravity allows, g / drag, at the rate of the drag.
    const float k = p.drag, carried = (1 - std::exp(-k * age)) / k;
    // `carried` is the time the launch speed is worth under drag. With drag 3 and age 1 it is
    // about 0.32, so 6 m/s carries 1.9 m instead of 6, and it never passes 1 / k.
    return p.origin + p.velocity * carried + down * ((age - carried) / k);
}

size_t Effects::LiveParticles(float now) const {
    return CountLive(particles_, now);
}
size_t Effects::LiveDecals(float now) const {
    return CountLive(decals_, now);
}

}  // namespace engine
