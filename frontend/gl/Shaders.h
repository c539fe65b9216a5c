#pragma once

// The renderer's programs in GLSL ES 3.00, the language both OpenGL ES 3.0 and WebGL2 take.
namespace shoal::frontend::gl::shaders {

extern const char* const SkyVertex;
extern const char* const SkyFragment;
extern const char* const LitVertex;
extern const char* const LitFragment;
extern const char* const MeshVertex;
extern const char* const WaterVertex;
extern const char* const WaterFragment;
extern const char* const GlowVertex;
extern const char* const GlowFragment;
extern const char* const ScreenVertex;
extern const char* const ScreenFragment;

}  // namespace shoal::frontend::gl::shaders
