/*
 * Holds the GLSL sources as raw strings, in vertex and fragment pairs whose `out` and `in`
 * variables must agree in name and type. The uniform names are a contract with the C++ that sets
 * them by string, and the layout locations are one with the code that lays out the vertices, so a
 * rename or a renumbering has to be made on both sides. The sky and particle vertex shaders read
 * no attributes and work from gl_VertexID alone. The lit and effect shaders use the same fog
 * formula, so that effects fade at the same rate as the surfaces around them.
 */
#include "engine/render/gl/Shaders.h"

namespace engine::gl::shaders {

// Vertices come in world space (see GlMeshes.h), with the object-space coordinates the
// patterns are laid in, so they neither stretch with a scaled box nor swim when it moves.
// Varyings are kept few: a software rasterizer sets each one up for every triangle.
const char* const kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec3 aPattern;
layout(location = 3) in vec3 aFaceNormal;
layout(location = 4) in vec4 aColor;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vPlane;
out vec4 vColor;
// The face's plane: the two axes across the dominant axis of the normal; v is up on walls.
vec2 planeCoords(vec3 p, vec3 n) {
    vec3 a = abs(n);
    if (a.y >= a.x && a.y >= a.z) return p.xz;
    if (a.x >= a.z) return vec2(p.z, p.y);
    return p.xy;
}
void main() {
    vWorld = aPosition;
    vNormal = aNormal;
    vPlane = planeCoords(aPattern, aFaceNormal);
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// The pattern gives the base colour, then come ambient, sun, highlight, pulses, emission and fog.
// For bricks at tiling 1, uv (0.6, 0.3) becomes (1.2, 1.2); row 1 is odd, so x shifts to 1.7 and
// the brick is cell (1, 1). sunShadow moves the point 4 cm along its normal and takes a little off
// its depth, so that a surface does not shadow itself; it averages four lookups and treats
// anything outside the map as lit. A pulse falls with the square of reach, to a quarter at half
// its range. Fog of density 0.02 leaves exp(-1), about 37%, of a surface's colour at 50 m.
const char* const kLitFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec2 vPlane;
in vec4 vColor;
uniform vec3 uSecondary;
uniform int uPattern;  // Plain, Bricks, Planks, Tiles, Noise, Stripes
uniform float uTiling;
uniform float uEmission;
uniform float uRoughness;
uniform vec3 uToSun;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform vec3 uEye;
uniform int uFog;
uniform vec3 uFogColor;
uniform float uFogDensity;
uniform int uShadows;
uniform mat4 uShadowMatrix;
uniform sampler2DShadow uShadowMap;
// The blasts' light pulses: position and range, colour times strength.
uniform int uPulseCount;
uniform vec4 uPulsePlace[4];
uniform vec3 uPulseColor[4];
out vec4 fragColor;

float hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }
float noise(vec2 p) {
    vec2 i = floor(p), f = fract(p);
    f = f * f * (3.0 - 2.0 * f);
    return mix(mix(hash(i), hash(i + vec2(1, 0)), f.x),
               mix(hash(i + vec2(0, 1)), hash(i + vec2(1, 1)), f.x), f.y);
}
float fbm(vec2 p) {
    float v = 0.0, a = 0.5;
    for (int i = 0; i < 4; ++i) { v += a * noise(p); p *= 2.03; a *= 0.5; }
    return v;
}
// 1 on a joint line of half-width w (in pattern units) at the cell edges, anti-aliased.
float joint(vec2 f, vec2 w) {
    vec2 d = min(f, 1.0 - f);
    vec2 aa = fwidth(f) * 0.75;
    vec2 m = 1.0 - smoothstep(w - aa, w + aa, d);
    return max(m.x, m.y);
}

vec3 albedo(vec3 base, vec2 uv) {
    vec3 second = uSecondary;
    float grain = noise(uv * 9.0);
    if (uPattern == 1) {  // bricks of 0.5 m x 0.25 m at tiling 1, in running bond
        vec2 b = uv * uTiling * vec2(2.0, 4.0);
        b.x += 0.5 * mod(floor(b.y), 2.0);
        vec2 cell = floor(b);
        vec3 brick = base * (0.82 + 0.3 * hash(cell)) * (0.92 + 0.16 * grain);
        return mix(brick, second, joint(fract(b), vec2(0.025, 0.05)));
    }
    if (uPattern == 2) {  // planks 0.25 m wide along u, staggered ends, streaked grain
        vec2 b = uv * uTiling * vec2(0.5, 4.0);
        float row = floor(b.y);
        b.x += hash(vec2(row, 7.0));
        vec2 cell = floor(b);
        float streak = noise(vec2(b.x * 3.0, b.y * 24.0));
        vec3 wood = mix(base, second, 0.45 * streak) * (0.85 + 0.25 * hash(cell));
        return mix(wood, second * 0.6, joint(fract(b), vec2(0.01, 0.05)));
    }
    if (uPattern == 3) {  // square tiles of 1 m at tiling 1
        vec2 b = uv * uTiling;
        vec3 tile = base * (0.9 + 0.14 * hash(floor(b))) * (0.95 + 0.1 * grain);
        return mix(tile, second, joint(fract(b), vec2(0.02)));
    }
    if (uPattern == 4) {  // drifts and speckles
        float n = fbm(uv * uTiling * 2.0);
        return mix(base, second, smoothstep(0.35, 0.75, n)) * (0.96 + 0.08 * grain);
    }
    if (uPattern == 5) {  // horizontal bands, as drawers or corrugation
        vec2 b = uv * uTiling;
        float band = step(0.5, fract(b.y));
        vec3 c = mix(base, second, band);
        return mix(c, base * 0.55, joint(vec2(0.5, fract(b.y)), vec2(0.0, 0.03)));
    }
    return base * (0.96 + 0.08 * noise(uv * 3.0));
}

float sunShadow(vec3 n) {
    if (uShadows == 0) return 1.0;
    vec4 s = uShadowMatrix * vec4(vWorld + n * 0.04, 1.0);
    vec3 p = s.xyz / s.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float texel = 1.0 / float(textureSize(uShadowMap, 0).x);
    float lit = 0.0;
    for (int x = -1; x <= 1; x += 2)
        for (int y = -1; y <= 1; y += 2)
            lit += texture(uShadowMap, vec3(p.xy + vec2(x, y) * texel * 0.75, p.z - 0.0015));
    return lit * 0.25;
}

void main() {
    vec3 n = normalize(vNormal);
    vec3 base = albedo(vColor.rgb, vPlane);
    vec3 toEye = uEye - vWorld;
    float dist = length(toEye);
    vec3 v = toEye / max(dist, 1e-4);
    float ndl = max(dot(n, uToSun), 0.0);
    float shade = ndl > 0.0 ? sunShadow(n) : 0.0;
    // Sky light from above, a dimmer bounce from the ground.
    vec3 ambient = uAmbient * mix(0.6, 1.1, n.y * 0.5 + 0.5);
    vec3 h = normalize(uToSun + v);
    float shininess = mix(90.0, 6.0, uRoughness);
    float spec = pow(max(dot(n, h), 0.0), shininess) * (1.0 - uRoughness) * 0.5 * shade;
    vec3 lit = base * (ambient + uSunColor * ndl * shade) + uSunColor * spec;
    for (int i = 0; i < uPulseCount; ++i) {
        vec3 d = uPulsePlace[i].xyz - vWorld;
        float r = length(d);
        float reach = max(1.0 - r / uPulsePlace[i].w, 0.0);
        lit += base * uPulseColor[i] * reach * reach * (0.35 + 0.65 * max(dot(n, d / max(r, 1e-3)), 0.0));
    }
    vec3 color = mix(lit, base, uEmission);
    if (uFog == 1) {
        float f = exp(-pow(uFogDensity * dist, 2.0));
        color = mix(uFogColor, color, f);
    }
    fragColor = vec4(color, vColor.a);
}
)";

// The depth pass needs positions only.
const char* const kShadowVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uViewProjection;
void main() { gl_Position = uViewProjection * vec4(aPosition, 1.0); }
)";

// Empty on purpose: the depth is written by the fixed pipeline, and the shadow framebuffer has no
// colour attachment that an output could go to. Leaving gl_FragDepth alone also lets the polygon
// offset set by the shadow pass take effect and keeps early depth testing possible.
const char* const kShadowFragment = R"(#version 330 core
void main() {}
)";

// One triangle that covers the screen; the view direction of each pixel picks the colour.
const char* const kSkyVertex = R"(#version 330 core
out vec2 vNdc;
void main() {
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Vertices 0, 1 and 2 land on (-1, -1), (3, -1) and (-1, 3), so one triangle covers the screen
// without a diagonal seam. Here each pixel is taken back to the far plane; dividing by w and
// subtracting the eye gives its view direction. Both gradients start from uHorizon, so they meet
// without a step at eye level; the upper one reaches the zenith colour at a height of 0.65, about
// 40 degrees up. The power of 600 draws a small sun disc and the power of 12 a wide halo: 10
// degrees from the sun the first is almost 0, the second still about 0.83.
const char* const kSkyFragment = R"(#version 330 core
in vec2 vNdc;
uniform mat4 uInverseViewProjection;
uniform vec3 uEye;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uToSun;
uniform vec3 uSunColor;
uniform float uSunGlow;
out vec4 fragColor;
void main() {
    vec4 far = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - uEye);
    float up = dir.y;
    vec3 sky = up >= 0.0 ? mix(uHorizon, uZenith, pow(smoothstep(0.0, 0.65, up), 0.7))
                         : mix(uHorizon, uGround, smoothstep(0.0, 0.15, -up));
    float s = max(dot(dir, uToSun), 0.0);
    sky += uSunColor * uSunGlow * (pow(s, 600.0) * 4.0 + pow(s, 12.0) * 0.25);
    fragColor = vec4(sky, 1.0);
}
)";

// Particles need no buffer: slot k of N is reborn every N / rate seconds, and its place is a
// hash of the slot and the generation, so the whole stream follows from the game clock. The
// stream is already full at time 0, as snow that has been falling for a while.
const char* const kParticleVertex = R"(#version 330 core
uniform mat4 uViewProjection;
uniform vec3 uEye;
uniform vec3 uOrigin;
uniform vec3 uArea;
uniform vec3 uVelocity;
uniform float uRate;
uniform float uLifetime;
uniform float uTime;
uniform float uStopTime;
uniform float uSize;
uniform float uPixelsPerMetre;  // at 1 m from the eye
uniform int uCount;
out float vAlpha;
float hash(float n) { return fract(sin(n * 12.9898 + 78.233) * 43758.5453); }
void main() {
    float k = float(gl_VertexID);
    float n = floor((uTime * uRate - k) / float(uCount));
    float birth = (k + n * float(uCount)) / uRate;
    float age = uTime - birth;
    vAlpha = 0.0;
    gl_PointSize = 0.0;
    gl_Position = vec4(2.0, 2.0, 2.0, 1.0);
    if (birth > uStopTime || age < 0.0 || age > uLifetime) return;
    float seed = k * 3.17 + n * 101.3;
    vec3 r = vec3(hash(seed), hash(seed + 1.7), hash(seed + 3.1)) - 0.5;
    vec3 sway = vec3(sin(age * 1.3 + seed), 0.0, cos(age * 1.1 + seed)) * 0.25;
    vec3 p = uOrigin + r * uArea + uVelocity * age + sway;
    float dist = max(length(p - uEye), 0.1);
    gl_Position = uViewProjection * vec4(p, 1.0);
    gl_PointSize = clamp(uSize * uPixelsPerMetre / dist, 1.5, 24.0);
    float life = age / uLifetime;
    vAlpha = smoothstep(0.0, 0.08, life) * (1.0 - smoothstep(0.85, 1.0, life));
}
)";

// Rounds off the square point: d runs from -1 to 1 across it, and the alpha is full until the
// squared radius reaches 0.5, then fades to 0 at the inscribed circle, leaving the corners clear.
// vAlpha adds the fade over the particle's life, in during the first 8% and out during the last
// 15%; with a lifetime of 5 s that is the first 0.4 s and everything after 4.25 s. A slot with
// nothing to show never gets here, because the vertex shader sets a position outside the clip
// volume before it returns early.
const char* const kParticleFragment = R"(#version 330 core
in float vAlpha;
uniform vec4 uColor;
out vec4 fragColor;
void main() {
    vec2 d = gl_PointCoord * 2.0 - 1.0;
    float a = 1.0 - smoothstep(0.5, 1.0, dot(d, d));
    fragColor = vec4(uColor.rgb, uColor.a * a * vAlpha);
}
)";

// The fight's effects as quads built on the CPU, already facing the camera (or lying on their
// surface): each corner knows where it sits in its quad, and the kind picks the shape drawn
// there. 0 a soft round blob, 1 a mark on a surface, 2 a tracer's streak (bright at its head).
const char* const kEffectVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aCorner;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aKind;
uniform mat4 uViewProjection;
out vec2 vCorner;
out vec4 vColor;
out vec3 vWorld;
flat out int vKind;
void main() {
    vCorner = aCorner;
    vColor = aColor;
    vWorld = aPosition;
    vKind = int(aKind + 0.5);
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// vCorner is 0 at the quad's centre. A blob is cut off at radius 1 and fades before that: at half
// the radius its alpha is exp(-0.75) * 0.75, about 0.35. A mark stays opaque to radius 0.55 and is
// darkened to 40% at its centre. A streak is brightest along its middle line and falls from 1 at x
// = 1 to 0.25 at x = -1. Fog pulls an ordinary effect towards the fog's colour, but with uGlow set
// it lowers the alpha and leaves the colour alone. The kind is a flat int because GLSL does not
// interpolate integers; the vertex shader adds 0.5 so that the conversion rounds.
const char* const kEffectFragment = R"(#version 330 core
in vec2 vCorner;
in vec4 vColor;
in vec3 vWorld;
flat in int vKind;
uniform vec3 uEye;
uniform int uFog;
uniform vec3 uFogColor;
uniform float uFogDensity;
uniform int uGlow;
out vec4 fragColor;
void main() {
    float d2 = dot(vCorner, vCorner);
    float a;
    vec3 c = vColor.rgb;
    if (vKind == 1) {
        a = 1.0 - smoothstep(0.55, 1.0, sqrt(d2));
        c *= mix(0.4, 1.0, smoothstep(0.0, 0.6, sqrt(d2)));
    } else if (vKind == 2) {
        a = (1.0 - smoothstep(0.2, 1.0, abs(vCorner.y))) * (0.25 + 0.75 * (vCorner.x * 0.5 + 0.5));
    } else {
        if (d2 > 1.0) discard;
        a = exp(-3.0 * d2) * (1.0 - d2);
    }
    a *= vColor.a;
    if (uFog == 1) {
        float f = exp(-pow(uFogDensity * length(uEye - vWorld), 2.0));
        if (uGlow == 1) a *= f; else c = mix(uFogColor, c, f);
    }
    fragColor = vec4(c, a);
}
)";

// 2D pass: pixels with (0, 0) at the bottom-left. Kind 0 fills a rounded rectangle (a ring
// when stroke > 0) by its distance field; kind 1 is a glyph from the atlas.
const char* const kUiVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec4 aShape;  // half width, half height, radius, stroke
layout(location = 5) in float aKind;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec2 vLocal;
out vec4 vShape;
flat out int vKind;
void main() {
    vUv = aUv;
    vColor = aColor;
    vLocal = aLocal;
    vShape = aShape;
    vKind = int(aKind + 0.5);
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// For a rounded shape, d is the distance in pixels to the outline, negative inside, and clamping
// 0.5 - d smooths the edge over one pixel. With half sizes 50 x 20 and radius 8, the point (50, 0)
// gives q = (8, -12) and d = 0, so the alpha is 0.5. A stroke keeps only the band from d = -stroke
// to 0: with a stroke of 2, d = -1 is fully covered and d = -5 is empty. With neither radius nor
// stroke the alpha stays 1 and the quad's own edges bound the shape. A glyph takes its coverage
// from the atlas's red channel.
const char* const kUiFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
in vec4 vShape;
flat in int vKind;
uniform sampler2D uAtlas;
out vec4 fragColor;
void main() {
    float a = 1.0;
    if (vKind == 1) {
        a = texture(uAtlas, vUv).r;
    } else if (vShape.z > 0.0 || vShape.w > 0.0) {
        vec2 q = abs(vLocal) - vShape.xy + vShape.z;
        float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vShape.z;
        a = clamp(0.5 - d, 0.0, 1.0);
        if (vShape.w > 0.0) a *= clamp(0.5 - (abs(d + vShape.w * 0.5) - vShape.w * 0.5), 0.0, 1.0);
    }
    fragColor = vec4(vColor.rgb, vColor.a * a);
}
)";

}  // namespace engine::gl::shaders
