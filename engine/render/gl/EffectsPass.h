#pragma once
// The fight's effects (engine/render/Effects) drawn into the lit world: the marks on the
// surfaces first, then smoke, dust, blood and debris from the farthest in, then what glows
// (flashes, fire, sparks, tracers) added over them. The quads are built on the CPU, one per
// live entry of the rings, and handed over in a fresh buffer store each frame; their indices
// are made once, for as many quads as the rings hold.
#include <glm/glm.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/Effects.h"
#include "engine/render/gl/GlProgram.h"
namespace engine::gl {

struct ViewDesc;

struct EffectVertex {
    Vector3 position;  // world
    glm::vec2 corner;  // where in its quad, -1..1 each way
    glm::vec4 color;
    float kind;  // 0 blob, 1 mark, 2 tracer
};

// The quads live at `now`, in drawing order: `marks`, then `covering`, then `glowing` quads.
struct EffectQuads {
    std::vector<EffectVertex> vertices;  // four per quad
    std::vector<std::pair<float, size_t>> order;  // covering particles, farthest first
    size_t marks = 0, covering = 0, glowing = 0;
    size_t quads() const { return marks + covering + glowing; }
};

void BuildEffectQuads(const Effects& effects, const ViewDesc& view, float now, EffectQuads& out);

struct EffectFog {
    bool on = false;
    Vector3 color{0, 0, 0};
    float density = 0;
};

class EffectsPass {
public:
    EffectsPass() = default;
    ~EffectsPass();
    EffectsPass(const EffectsPass&) = delete;
    EffectsPass& operator=(const EffectsPass&) = delete;

    bool Init();
    void Draw(const Effects& effects, const ViewDesc& view, float now, const EffectFog& fog);
    // Quads the last frame drew.
    size_t drawn() const { return quads_.quads(); }

private:
    GlProgram program_;
    EffectQuads quads_;
    unsigned vao_ = 0, buffers_[2] = {};
};

}  // namespace engine::gl
