/*
 * Declares the GLSL texts as constant pointers, paired by vertex and fragment stage;
 * UiPainter::Init, for one, hands the kUi pair to its program's Build.
 */
#pragma once
// GLSL 3.30 sources of the renderer's programs.
namespace engine::gl::shaders {

extern const char* const kLitVertex;
extern const char* const kLitFragment;
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;
extern const char* const kEffectVertex;
extern const char* const kEffectFragment;
extern const char* const kUiVertex;
extern const char* const kUiFragment;

}  // namespace engine::gl::shaders
