#include "engine/core/Random.h"

#include <array>
#include <cmath>

namespace shoal::engine {
namespace {

std::array<std::uint32_t, 4>& State() {
    static std::array<std::uint32_t, 4> state{123456789u, 362436069u, 521288629u, 88675123u};
    return state;
}

}  // namespace

void Random::InitState(std::uint32_t seed) {
    // Spread the seed over the four words with the same linear generator a Mersenne twister uses
    // for its initialisation, so nearby seeds give unrelated sequences.
    auto& state = State();
    state[0] = seed;
    for (std::uint32_t i = 1; i < 4; ++i) {
        state[i] = 1812433253u * (state[i - 1] ^ (state[i - 1] >> 30)) + i;
    }
    if ((state[0] | state[1] | state[2] | state[3]) == 0) {
        state[3] = 1;
    }
}

std::uint32_t Random::NextBits() {
    auto& s = State();
    std::uint32_t t = s[0] ^ (s[0] << 11);
    s[0] = s[1];
    s[1] = s[2];
    s[2] = s[3];
    s[3] = s[3] ^ (s[3] >> 19) ^ (t ^ (t >> 8));
    return s[3];
}

float Random::Value() {
    // 23 bits over [0, 2^23 - 1] mapped onto [0, 1] so both ends can occur.
    return static_cast<float>(NextBits() & 0x7FFFFFu) / static_cast<float>(0x7FFFFFu);
}

float Random::Range(float min, float max) {
    return min + (max - min) * Value();
}

int Random::Range(int min, int max) {
    if (max <= min) {
        return min;
    }
    std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    return static_cast<int>(min + static_cast<std::int64_t>(NextBits() % span));
}

Vector3 Random::OnUnitSphere() {
    float z = Range(-1.0f, 1.0f);
    float angle = Range(0.0f, 2.0f * glm::pi<float>());
    float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(angle), r * std::sin(angle), z};
}

Vector3 Random::InsideUnitSphere() {
    return OnUnitSphere() * std::cbrt(Value());
}

Vector2 Random::InsideUnitCircle() {
    float angle = Range(0.0f, 2.0f * glm::pi<float>());
    float r = std::sqrt(Value());
    return {r * std::cos(angle), r * std::sin(angle)};
}

}  // namespace shoal::engine
