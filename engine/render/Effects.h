#pragma once
// What only the eye takes from a fight: a blast's flash, fireball, smoke, debris and light,
// the dust, sparks and blood where a bullet lands, the marks it leaves, tracers, and the shake
// of a camera near a blast. The game asks for them where a shot lands or a blast goes off; the
// desktop draws them.
//
// They never reach back into the game: each moves by a formula of its age in game time (a
// pause holds it, bullet time slows it), they draw from a generator of their own rather than
// the run's, and they live in rings of fixed size, where the newest takes the place of the
// oldest. So a run plays the same with them as without them, no shot allocates, and headless
// a shot costs a few writes.
#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/core/Fields.h"
#include "engine/core/Math.h"

namespace engine {

class Engine;

// One round blob: a puff of dust or smoke, a lick of fire, a spark, a chip of debris.
struct Particle {
    Vector3 origin{0, 0, 0}, velocity{0, 0, 0};  // metres, metres per second
    Color color{1, 1, 1, 1}, endColor{1, 1, 1, 0};  // at birth and at the end of its life
    float born = 0, life = 0;                       // game seconds; born may lie ahead
    float size = 0.1f, endSize = 0.1f;              // metres across
    float gravity = 0;  // metres per s² downwards; below 0 it rises, as hot smoke does
    float drag = 0;     // share of its speed lost per second
    bool glow = false;  // adds light (fire, sparks) instead of covering what is behind
};

// A mark left on a surface, facing out of it, that fades over the end of its life.
struct Decal {
    Vector3 point{0, 0, 0}, normal{0, 1, 0};
    float size = 0.07f, spin = 0;  // metres across; turn about the normal, radians
    Color color{0.08f, 0.07f, 0.06f, 0.9f};
    float born = 0, life = 0;
};

// The streak of a bullet from the muzzle to where it landed.
struct Tracer {
    Vector3 from{0, 0, 0}, to{0, 0, 0};
    float born = 0, life = 0;
};

// A light that flares and dies with a blast.
struct LightPulse {
    Vector3 point{0, 0, 0};
    Color color{1, 0.6f, 0.25f, 1};
    float range = 12, born = 0, life = 0;
};

// A blast's jolt: `strength` degrees at its centre, nothing from `reach` metres on.
struct Shake {
    Vector3 point{0, 0, 0};
    float strength = 0, reach = 1, born = 0, life = 0;
};

// How a blast looks; a blast's effect object authors these (BlastEffect).
#define ENGINE_BLAST_LOOK(X)                                                      \
    X(float, size, 4)           /* metres across the fireball at its widest */    \
    X(int, debris, 24)          /* chips thrown out */                            \
    X(float, smokeSeconds, 4)   /* how long the last of the smoke hangs */        \
    X(float, lightRange, 14)    /* metres the flash lights */                     \
    X(engine::Color, fire, (engine::Color{1, 0.6f, 0.2f, 1}))                     \
    X(float, shake, 4)          /* degrees of shake at the centre */              \
    X(float, shakeReach, 40)    /* metres from the centre where it dies out */

struct BlastLook {
    ENGINE_FIELDS(ENGINE_BLAST_LOOK)
};

// What a bullet meets: dust for most things, sparks on metal, blood on flesh.
enum class Surface { Dust, Metal, Flesh };

class Effects {
public:
    static constexpr size_t kMostParticles = 2048, kMostDecals = 128, kMostTracers = 32,
                            kMostLights = 4, kMostShakes = 8;

    static Effects& Get();
    // Clears everything when the run ends and when a scene goes (its walls take their marks).
    static void Attach(Engine& engine);
    void Reset();

    void Explosion(const Vector3& at, const BlastLook& look);
    // `dust` is the colour of the surface, for the dust it raises.
    void Impact(const Vector3& point, const Vector3& normal, Surface surface, Color dust);
    void Mark(const Vector3& point, const Vector3& normal, float size);
    void AddTracer(const Vector3& from, const Vector3& to);

    void Emit(const Particle& p);
    void AddDecal(const Decal& d);
    void AddLight(const LightPulse& l);
    void AddShake(const Shake& s);

    // Degrees of shake a camera at `eye` feels at `now`: every live blast's, fading with its
    // distance and its age.
    float ShakeAt(const Vector3& eye, float now) const;

    // The rings, for drawing: an entry is live while now lies in [born, born + life).
    const std::array<Particle, kMostParticles>& particles() const { return particles_; }
    const std::array<Decal, kMostDecals>& decals() const { return decals_; }
    const std::array<Tracer, kMostTracers>& tracers() const { return tracers_; }
    const std::array<LightPulse, kMostLights>& lights() const { return lights_; }
    static bool Live(float born, float life, float now) {
        return life > 0 && now >= born && now < born + life;
    }
    // Where a particle is `age` seconds after its birth, under its drag and gravity.
    static Vector3 PositionOf(const Particle& p, float age);
    size_t LiveParticles(float now) const;
    size_t LiveDecals(float now) const;

    // Asked for since the last reset, for tests and tools.
    uint64_t explosions = 0, impacts = 0, marks = 0, tracersFired = 0;

private:
    float Uniform(float min, float max);
    Vector3 InSphere();

    std::array<Particle, kMostParticles> particles_{};
    std::array<Decal, kMostDecals> decals_{};
    std::array<Tracer, kMostTracers> tracers_{};
    std::array<LightPulse, kMostLights> lights_{};
    std::array<Shake, kMostShakes> shakes_{};
    size_t nextParticle_ = 0, nextDecal_ = 0, nextTracer_ = 0, nextLight_ = 0, nextShake_ = 0;
    static constexpr uint64_t kSeed = 0x9E3779B97F4A7C15ull;  // any but 0, which xorshift keeps
    uint64_t random_ = kSeed;
};

}  // namespace engine
