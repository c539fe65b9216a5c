/*
 * Stateless helpers for rotations, vectors, interpolation and rounding, with angles taken and
 * returned in degrees. Degenerate input gets a defined result instead of a division by zero: a
 * direction too short to use gives the identity rotation or a zero angle. The larger functions
 * build on the smaller ones, as RotateTowards measures with AngleBetween and then moves with
 * Slerp.
 */
#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/gtx/quaternion.hpp>

namespace shoal::engine::math {
namespace {

constexpr float kEpsilon = 1e-5f;

// Maps an angle into [0, 360): fmod keeps the sign, so -450 becomes -90 and then 270.
float WrapDegrees(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) {
        wrapped += 360.0f;
    }
    // A tiny negative angle plus 360 can round to exactly 360, which has to become 0.
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

}  // namespace

Quaternion LookRotation(Vector3 forward, Vector3 up) {
    if (glm::dot(forward, forward) < kEpsilon * kEpsilon) {
        return Identity();
    }
    Vector3 z = glm::normalize(forward);
    Vector3 x = glm::cross(up, z);
    if (glm::dot(x, x) < kEpsilon * kEpsilon) {
        // `up` is parallel to forward: any perpendicular serves as the right axis.
        x = glm::cross(std::abs(z.y) < 0.9f ? axis::Up : axis::Right, z);
    }
    x = glm::normalize(x);
    // The order of both cross products makes the basis right-handed: z = (0, 0, 1) with up = (0,
    // 1, 0) gives x = (1, 0, 0) and y = (0, 1, 0), the identity.
    Vector3 y = glm::cross(z, x);
    glm::mat3 basis(x, y, z);
    return glm::normalize(glm::quat_cast(basis));
}

// The cosine and sine of a half angle are in the ratio 1 + cos to sin, so both pairs stay
// unnormalized until one factor scales their product. For (1, 0, 0) the yaw pair is (1, 1), the
// pitch pair (2, 0) and the scale about 0.354, giving w = y = 0.707: a quarter turn about y.
Quaternion HeadingRotation(Vector3 direction) {
    float flatSquared = direction.x * direction.x + direction.z * direction.z;
    float lengthSquared = flatSquared + direction.y * direction.y;
    if (lengthSquared < 1e-12f) {
        return Identity();
    }
    float flat = std::sqrt(flatSquared);
    // Scaled by `flat`: cos = z / flat, sin = x / flat.
    float yawCos = flat + direction.z;
    float yawSin = direction.x;
    if (flatSquared <= 1e-12f) {
        yawCos = 1.0f;  // straight up or down: no turn
        yawSin = 0.0f;
    } else if (yawCos * yawCos + yawSin * yawSin <= 1e-12f * flatSquared) {
        // Both halves of the yaw pair vanish here, which would leave the scale below dividing by
        // zero.
        yawCos = 0.0f;  // straight back: half a turn
        yawSin = 1.0f;
    }
    // Scaled by the length: cos = flat / length, sin = -y / length.
    float pitchCos = std::sqrt(lengthSquared) + flat;
    float pitchSin = -direction.y;
    float scale = 1.0f / std::sqrt((yawCos * yawCos + yawSin * yawSin) *
                                   (pitchCos * pitchCos + pitchSin * pitchSin));
    return Quaternion(yawCos * pitchCos * scale, yawCos * pitchSin * scale,
                      yawSin * pitchCos * scale, -yawSin * pitchSin * scale);
}

Quaternion AngleAxis(float degrees, Vector3 axisVector) {
    if (glm::dot(axisVector, axisVector) < kEpsilon * kEpsilon) {
        return Identity();
    }
    return glm::angleAxis(degrees * Deg2Rad, glm::normalize(axisVector));
}

Quaternion Euler(Vector3 degrees) {
    return AngleAxis(degrees.y, axis::Up) * AngleAxis(degrees.x, axis::Right) *
           AngleAxis(degrees.z, axis::Forward);
}

Vector3 EulerAngles(Quaternion rotation) {
    glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    // glm indexes matrices by column first; this lets the formulas use row and column.
    auto at = [&](int row, int column) { return m[column][row]; };
    // Rounding can push the value just past 1, where asin would give NaN.
    float sinX = Clamp(-at(1, 2), -1.0f, 1.0f);
    float x = std::asin(sinX);
    float y = 0.0f;
    float z = 0.0f;
    if (std::abs(sinX) < 0.99999f) {
        y = std::atan2(at(0, 2), at(2, 2));
        z = std::atan2(at(1, 0), at(1, 1));
    } else {
        // Looking straight up or down: y and z turn about the same axis, so z takes none of it.
        y = std::atan2(-at(2, 0), at(0, 0));
    }
    return {WrapDegrees(x * Rad2Deg), WrapDegrees(y * Rad2Deg), WrapDegrees(z * Rad2Deg)};
}

Quaternion Nlerp(Quaternion a, Quaternion b, float t) {
    t = Clamp01(t);
    if (glm::dot(a, b) < 0.0f) {
        // A quaternion and its negative are the same rotation; flipping one makes the blend take
        // the shorter arc.
        b = -b;
    }
    return glm::normalize(a * (1.0f - t) + b * t);
}

Quaternion Slerp(Quaternion a, Quaternion b, float t) {
    return glm::slerp(a, b, Clamp01(t));
}

Quaternion FromToRotation(Vector3 from, Vector3 to) {
    Vector3 f = NormalizedOrZero(from);
    Vector3 t = NormalizedOrZero(to);
    if (f == Vector3(0.0f) || t == Vector3(0.0f)) {
        return Identity();
    }
    float cosine = Clamp(glm::dot(f, t), -1.0f, 1.0f);
    // Opposite vectors leave the axis of the half turn open, so any perpendicular will do. For f =
    // (1, 0, 0) the cross product with Right is zero, and Up supplies (0, 0, -1).
    if (cosine < -0.99999f) {
        Vector3 orthogonal = glm::cross(axis::Right, f);
        if (glm::dot(orthogonal, orthogonal) < kEpsilon) {
            orthogonal = glm::cross(axis::Up, f);
        }
        return glm::angleAxis(glm::pi<float>(), glm::normalize(orthogonal));
    }
    return glm::rotation(f, t);
}

float AngleBetween(Quaternion a, Quaternion b) {
    // The dot product is the cosine of half the angle, hence the doubling below: 0.7071 gives 45
    // and so 90 degrees. The absolute value treats a quaternion and its negative as equal.
    float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    // Differences below roughly 0.16 degrees count as exactly 0, which RotateTowards tests before
    // it divides.
    return d > 1.0f - 1e-6f ? 0.0f : 2.0f * std::acos(d) * Rad2Deg;
}

Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
    float angle = AngleBetween(from, to);
    if (angle == 0.0f) {
        return to;
    }
    // With 90 degrees to go and a limit of 30, t is 1/3; the cap at 1 prevents overshooting.
    return Slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

float Angle(Vector3 a, Vector3 b) {
    float denominator = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
    if (denominator < 1e-15f) {
        return 0.0f;
    }
    return std::acos(Clamp(glm::dot(a, b) / denominator, -1.0f, 1.0f)) * Rad2Deg;
}

Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistance) {
    Vector3 delta = target - current;
    float distance = glm::length(delta);
    // The zero test matters when maxDistance is negative, as the first test then fails even at the
    // target and the division below would be by zero.
    if (distance <= maxDistance || distance == 0.0f) {
        return target;
    }
    return current + delta / distance * maxDistance;
}

Vector3 NormalizedOrZero(Vector3 v) {
    float length = glm::length(v);
    return length > kEpsilon ? v / length : Vector3(0.0f);
}

float Clamp(float value, float min, float max) {
    // If min exceeds max, the result is min.
    return std::max(min, std::min(max, value));
}
float Clamp01(float value) {
    return Clamp(value, 0.0f, 1.0f);
}
float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}

float InverseLerp(float a, float b, float value) {
    // Also works for a falling range: from 10 to 0, the value 2.5 gives 0.75.
    return a == b ? 0.0f : Clamp01((value - a) / (b - a));
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) {
        return target;
    }
    return current + (target > current ? maxDelta : -maxDelta);
}

std::int32_t TruncToInt32(double value) {
    // NaN fails both range tests below, and casting it or an out-of-range value to an integer is
    // undefined, so these cases are settled before the cast.
    if (std::isnan(value)) {
        return 0;
    }
    if (value >= 2147483647.0) {
        return std::numeric_limits<std::int32_t>::max();
    }
    if (value <= -2147483648.0) {
        return std::numeric_limits<std::int32_t>::min();
    }
    return static_cast<std::int32_t>(value);
}

std::int32_t RoundToInt32HalfEven(double value) {
    // nearbyint follows the current rounding mode, by default half to even: 2.5 gives 2 and 3.5
    // gives 4.
    return TruncToInt32(std::nearbyint(value));
}

double RoundHalfEven(double value, int digits) {
    if (!std::isfinite(value)) {
        return value;
    }
    // Scaling a widened float by a small power of ten is exact in double, so the tie test below
    // sees the float's true value: 1.35f lies above 1.35 and rounds up, 1.25 is a tie and goes
    // even.
    double scale = std::pow(10.0, digits);
    return std::nearbyint(value * scale) / scale;
}

}  // namespace shoal::engine::math
