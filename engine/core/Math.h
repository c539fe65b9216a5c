#pragma once

#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace shoal::engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Quaternion = glm::quat;

// Axes of the world: y up, z forward, x right.
namespace axis {
inline constexpr Vector3 Right{1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Up{0.0f, 1.0f, 0.0f};
inline constexpr Vector3 Forward{0.0f, 0.0f, 1.0f};
}  // namespace axis

namespace math {

inline constexpr float Deg2Rad = 0.017453292519943295f;
inline constexpr float Rad2Deg = 57.29577951308232f;

inline Quaternion Identity() {
    return Quaternion(1.0f, 0.0f, 0.0f, 0.0f);
}

// Rotation that turns +z onto `forward` with +y as close to `up` as possible; identity for a zero
// forward.
Quaternion LookRotation(Vector3 forward, Vector3 up = axis::Up);
// LookRotation(direction) with y up, for many directions a frame: a turn about y, then a tilt
// about x, from half-angle formulas with one division and no matrix. Facing straight up or down
// it does not turn about y at all.
Quaternion HeadingRotation(Vector3 direction);
Quaternion AngleAxis(float degrees, Vector3 axis);
// Rotation of z degrees about z, then x about x, then y about y.
Quaternion Euler(Vector3 degrees);
inline Quaternion Euler(float x, float y, float z) {
    return Euler(Vector3(x, y, z));
}
// Inverse of Euler, each angle in [0, 360).
Vector3 EulerAngles(Quaternion rotation);
// Normalized linear interpolation along the shorter arc; t is clamped to [0, 1].
Quaternion Nlerp(Quaternion a, Quaternion b, float t);
Quaternion Slerp(Quaternion a, Quaternion b, float t);
Quaternion FromToRotation(Vector3 from, Vector3 to);
// Smallest angle between two rotations, in degrees.
float AngleBetween(Quaternion a, Quaternion b);
Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees);

// Angle between two vectors in degrees, 0 when either is (almost) zero.
float Angle(Vector3 a, Vector3 b);
Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistance);
inline Vector3 ClampMagnitude(Vector3 v, float maxLength) {
    float lengthSquared = glm::dot(v, v);
    if (lengthSquared > maxLength * maxLength) {
        return v / std::sqrt(lengthSquared) * maxLength;
    }
    return v;
}
Vector3 NormalizedOrZero(Vector3 v);

float Clamp(float value, float min, float max);
float Clamp01(float value);
float Lerp(float a, float b, float t);  // t clamped to [0, 1]
float InverseLerp(float a, float b, float value);
float MoveTowards(float current, float target, float maxDelta);
inline Vector3 Lerp(Vector3 a, Vector3 b, float t) {
    return a + (b - a) * Clamp01(t);
}

// Float to 32-bit integer by truncation toward zero, saturating at the range's ends; NaN gives 0.
std::int32_t TruncToInt32(double value);
// Nearest 32-bit integer with halves going to the even neighbour (saturating).
std::int32_t RoundToInt32HalfEven(double value);
// Rounds to `digits` decimal places with ties going to the even digit: 1.25 gives 1.2, while 1.35f
// widened to double (slightly above 1.35) gives 1.4.
double RoundHalfEven(double value, int digits);

}  // namespace math
}  // namespace shoal::engine
