#include "frontend/gl/Shaders.h"

namespace shoal::frontend::gl::shaders {

#define SHOAL_GLSL(...) "#version 300 es\nprecision highp float;\n" #__VA_ARGS__

// A triangle that covers the screen; each pixel looks along its own ray.
const char* const SkyVertex = SHOAL_GLSL(out vec2 vNdc; void main() {
    vec2 corner = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vNdc = corner;
    gl_Position = vec4(corner, 1.0, 1.0);
});

const char* const SkyFragment = SHOAL_GLSL(
    in vec2 vNdc; uniform mat4 uInverseViewProjection; uniform vec3 uEye; uniform vec3 uSun;
    uniform vec4 uTop; uniform vec4 uHorizon; uniform vec4 uDeep; out vec4 outColour; void main() {
        vec4 far = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
        vec3 direction = normalize(far.xyz / far.w - uEye);
        float up = direction.y;
        vec3 sky = mix(uHorizon.rgb, uTop.rgb, clamp(up * 2.5, 0.0, 1.0));
        sky += vec3(1.0, 0.95, 0.8) * pow(max(dot(direction, uSun), 0.0), 48.0) * 0.45;
        vec3 below = mix(uHorizon.rgb, uDeep.rgb, clamp(-up * 5.0, 0.0, 1.0));
        outColour = vec4(up >= 0.0 ? sky : below, 1.0);
    });

const char* const LitVertex =
    SHOAL_GLSL(layout(location = 0) in vec3 aPosition; layout(location = 1) in vec3 aNormal;
               layout(location = 2) in vec4 aColour; uniform mat4 uViewProjection; out vec3 vWorld;
               out vec3 vNormal; out vec4 vColour; void main() {
                   vWorld = aPosition;
                   vNormal = aNormal;
                   vColour = aColour;
                   gl_Position = uViewProjection * vec4(aPosition, 1.0);
               });

// A copy of a kept mesh: its model matrix, tint and tail swing come with the copy. The part
// behind uTailBend.x bends sideways, most at uTailBend.y behind it; the meshes are scaled
// evenly, so the normals turn with the model's rotation.
const char* const MeshVertex = SHOAL_GLSL(
    layout(location = 0) in vec3 aPosition; layout(location = 1) in vec3 aNormal;
    layout(location = 2) in vec4 aColour; layout(location = 3) in vec3 aModelX;
    layout(location = 4) in vec3 aModelY; layout(location = 5) in vec3 aModelZ;
    layout(location = 6) in vec3 aModelW; layout(location = 7) in vec4 aTint;
    layout(location = 8) in float aTailSwing; uniform mat4 uViewProjection; uniform vec2 uTailBend;
    out vec3 vWorld; out vec3 vNormal; out vec4 vColour; void main() {
        vec3 local = aPosition;
        float along = max(uTailBend.x - local.z, 0.0) / uTailBend.y;
        local.x += aTailSwing * along * along;
        mat3 turn = mat3(aModelX, aModelY, aModelZ);
        vWorld = turn * local + aModelW;
        vNormal = turn * aNormal;
        vColour = aColour * aTint;
        gl_Position = uViewProjection * vec4(vWorld, 1.0);
    });

// Sun and sky light with a soft highlight, as glossy as the colour's alpha says; under the water
// things take on its colour; far things fade into the haze.
const char* const LitFragment = SHOAL_GLSL(
    in vec3 vWorld; in vec3 vNormal; in vec4 vColour; uniform vec3 uEye; uniform vec3 uSun;
    uniform vec4 uFog; uniform vec2 uFogRange; uniform float uWaterLevel; uniform vec4 uDeep;
    out vec4 outColour; void main() {
        vec3 n = normalize(vNormal);
        vec3 toEye = normalize(uEye - vWorld);
        // Meshes are seen from both sides: light the side that faces the eye.
        if (dot(n, toEye) < 0.0)
            n = -n;
        float diffuse = max(dot(n, uSun), 0.0);
        vec3 ambient = mix(vec3(0.32, 0.30, 0.30), vec3(0.58, 0.64, 0.72), 0.5 + 0.5 * n.y);
        float shine = pow(max(dot(n, normalize(uSun + toEye)), 0.0), 28.0) * 0.3 * vColour.a;
        vec3 colour = vColour.rgb * (ambient + diffuse * 0.7) + shine;
        colour = mix(colour, uDeep.rgb, clamp((uWaterLevel - vWorld.y) * 0.35, 0.0, 0.45));
        float fog = smoothstep(uFogRange.x, uFogRange.y, distance(uEye, vWorld));
        outColour = vec4(mix(colour, uFog.rgb, fog), 1.0);
    });

// The lake's sheet: a grid packed toward the middle, raised by travelling waves.
const char* const WaterVertex = SHOAL_GLSL(
    layout(location = 0) in vec2 aGrid; uniform mat4 uViewProjection; uniform vec3 uCentre;
    uniform float uExtent; uniform float uTime; uniform float uWaveHeight; out vec3 vWorld;
    float Waves(vec2 p, float t) {
        return sin(p.x * 0.35 + t * 1.1) * 0.5 + sin(p.y * 0.27 - t * 0.9) * 0.35 +
               sin((p.x + p.y) * 0.6 + t * 1.7) * 0.15;
    } void main() {
        vec2 spread = sign(aGrid) * aGrid * aGrid;
        vec2 p = uCentre.xz + spread * uExtent;
        vWorld = vec3(p.x, uCentre.y + Waves(p, uTime) * uWaveHeight, p.y);
        gl_Position = uViewProjection * vec4(vWorld, 1.0);
    });

// Ripples in the light, the sky mirrored at grazing angles, glints of sun, the water shallow
// and pale toward the shore with a line of foam at it, haze far off.
const char* const WaterFragment = SHOAL_GLSL(
    in vec3 vWorld; uniform vec3 uEye; uniform vec3 uSun; uniform vec3 uCentre; uniform vec2 uShore;
    uniform vec4 uShallow; uniform vec4 uDeep; uniform vec4 uSky; uniform vec4 uFog;
    uniform vec2 uFogRange; uniform float uTime; out vec4 outColour;
    vec2 Ripple(vec2 p, vec2 direction, float frequency, float speed, float strength) {
        return direction * frequency * strength *
               cos(dot(p, direction) * frequency + uTime * speed);
    } void main() {
        vec2 p = vWorld.xz;
        vec2 slope = Ripple(p, vec2(1.0, 0.0), 0.35, 1.1, 0.05) +
                     Ripple(p, vec2(0.0, 1.0), 0.27, -0.9, 0.035) +
                     Ripple(p, vec2(0.8, 0.6), 1.7, 2.1, 0.03) +
                     Ripple(p, vec2(-0.6, 0.8), 2.9, 2.7, 0.02) +
                     Ripple(p, vec2(0.3, -0.95), 5.3, 3.6, 0.012);
        vec3 n = normalize(vec3(-slope.x, 1.0, -slope.y));
        vec3 toEye = normalize(uEye - vWorld);
        float fresnel = pow(1.0 - max(dot(n, toEye), 0.0), 4.0);
        float shore = length((p - uCentre.xz) / uShore);
        vec3 colour = mix(uDeep.rgb, uShallow.rgb, 0.45 + 0.55 * smoothstep(0.35, 1.0, shore));
        colour = mix(colour, uSky.rgb, fresnel * 0.7);
        float glint = pow(max(dot(reflect(-uSun, n), toEye), 0.0), 180.0);
        colour += vec3(1.0, 0.98, 0.9) * glint * 1.4;
        float foam = smoothstep(0.93, 0.99, shore) * (1.0 - smoothstep(0.99, 1.03, shore));
        foam *= 0.6 + 0.4 * sin(shore * 90.0 - uTime * 2.0);
        colour = mix(colour, vec3(0.95, 0.98, 1.0), foam * 0.7);
        float alpha = clamp(0.62 + fresnel * 0.4 + foam + glint, 0.0, 1.0);
        float fog = smoothstep(uFogRange.x, uFogRange.y, distance(uEye, vWorld));
        outColour = vec4(mix(colour, uFog.rgb, fog), mix(alpha, 1.0, fog));
    });

const char* const GlowVertex =
    SHOAL_GLSL(layout(location = 0) in vec3 aPosition; layout(location = 1) in vec4 aColour;
               layout(location = 2) in vec2 aSoft; uniform mat4 uViewProjection; out vec3 vWorld;
               out vec4 vColour; out vec2 vSoft; void main() {
                   vWorld = aPosition;
                   vColour = aColour;
                   vSoft = aSoft;
                   gl_Position = uViewProjection * vec4(aPosition, 1.0);
               });

const char* const GlowFragment =
    SHOAL_GLSL(in vec3 vWorld; in vec4 vColour; in vec2 vSoft; uniform vec3 uEye; uniform vec4 uFog;
               uniform vec2 uFogRange; out vec4 outColour; void main() {
                   float rim = 1.0 - smoothstep(0.55, 1.0, length(vSoft));
                   float fog = smoothstep(uFogRange.x, uFogRange.y, distance(uEye, vWorld));
                   outColour = vec4(mix(vColour.rgb, uFog.rgb, fog), vColour.a * rim);
               });

const char* const ScreenVertex =
    SHOAL_GLSL(layout(location = 0) in vec2 aPosition; layout(location = 1) in vec2 aUv;
               layout(location = 2) in vec4 aColour; layout(location = 3) in vec2 aLocal;
               layout(location = 4) in vec4 aShape; uniform vec2 uScreen; out vec2 vUv;
               out vec4 vColour; out vec2 vLocal; out vec4 vShape; void main() {
                   vUv = aUv;
                   vColour = aColour;
                   vLocal = aLocal;
                   vShape = aShape;
                   gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0,
                                      1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
               });

// Glyphs and plain shapes read the atlas; rounded rectangles cut their corners by distance, so
// their edges (and shadows) are as soft as asked.
const char* const ScreenFragment =
    SHOAL_GLSL(in vec2 vUv; in vec4 vColour; in vec2 vLocal; in vec4 vShape;
               uniform sampler2D uAtlas; out vec4 outColour; void main() {
                   float cover = texture(uAtlas, vUv).r;
                   if (vShape.w > 0.0) {
                       vec2 q = abs(vLocal) - vShape.xy + vShape.z;
                       float distance = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vShape.z;
                       cover *= clamp(0.5 - distance / vShape.w, 0.0, 1.0);
                   }
                   outColour = vec4(vColour.rgb, vColour.a * cover);
               });

#undef SHOAL_GLSL

}  // namespace shoal::frontend::gl::shaders
