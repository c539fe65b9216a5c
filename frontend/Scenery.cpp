/*
 * Builds the still surroundings of a lake as one lit mesh: land round the shore, islands, trees,
 * rocks and reeds. Land and islands are functions from an angle and a share of the radius to a
 * place and a colour, which are sampled on ring-shaped grids; the same functions then tell where
 * trees and rocks stand, so these sit on the ground drawn. Smaller shapes are built as meshes of
 * their own, smoothed, and placed by a matrix. Random choices come from seeded generators, whose
 * results depend on the order of the draws.
 */
#include "frontend/Scenery.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>
#include <span>

#include <glm/gtc/matrix_transform.hpp>

#include "frontend/Mesh.h"
#include "frontend/WorldPen.h"

namespace shoal::frontend {
namespace {

using engine::Vector3;

constexpr float Pi = std::numbers::pi_v<float>;
constexpr float TwoPi = 2.0f * Pi;

// The land's rings, as shares of the way to the shore: the shallows begin under the water, the
// beach meets it at 1, the hills rise behind it and the last ring lies in the haze.
constexpr float LandRings[] = {0.84f, 0.93f, 0.98f, 1.0f, 1.03f, 1.07f, 1.12f, 1.2f,
                               1.32f, 1.5f,  1.8f,  2.3f, 3.2f,  5.0f,  8.0f,  14.0f};
// One segment covers 2.5 degrees; with the 16 rings above that makes 2304 corners.
constexpr int LandSegments = 144;
// This and the hill foot are also entries of LandRings, so the grid has corners right where the
// slope changes. Move them together.
constexpr float BeachEnd = 1.07f;
constexpr float HillFoot = 1.12f;
constexpr float HillTop = 1.9f;
// How far the first land ring lies below the height of the lake's centre.
constexpr float ShallowDepth = 1.3f;
constexpr float HazeFrom = 1.6f;
constexpr float HazeTo = 4.5f;
constexpr float BeachHeight = 0.35f;
// Islands: rings from the top to under the water, as shares of the island's radius.
constexpr float IslandRings[] = {0.0f, 0.3f, 0.55f, 0.75f, 0.9f, 1.0f, 1.25f};
constexpr int IslandSegments = 28;
// The middle of the change from green to sand, which runs from 0.68 to 0.83 of the island's
// radius.
constexpr float IslandSandFrom = 0.78f;

// Stable fractions from a seed, so a lake's decorations stay where they are.
class Dice {
  public:
    // The added constant gives seed 0 a state other than 0, from which the shifts in Next would
    // never get away.
    explicit Dice(std::uint32_t seed) : state_(seed * 2654435761u + 0x9e3779b9u) {}

    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        // The low 24 bits fit a float exactly, so the result runs from 0 up to but never reaching
        // 1. Code that turns a draw into a count relies on that.
        return static_cast<float>(state_ & 0xffffffu) / static_cast<float>(0x1000000u);
    }
    float Between(float low, float high) { return low + (high - low) * Next(); }

  private:
    std::uint32_t state_;
};

// 0 up to `from`, 1 past `to`, and level at both ends, so pieces joined there show no kink. A
// quarter of the way gives 0.0625 * 2.5 = 0.156. The two limits must differ.
float Smoothstep(float from, float to, float x) {
    const float t = std::clamp((x - from) / (to - from), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// Limits `t`, unlike Mixed, because callers pass ratios that can leave 0..1.
Rgba Mix(const Rgba& a, const Rgba& b, float t) {
    return a.Mixed(b, std::clamp(t, 0.0f, 1.0f));
}

// Earth, leaves and stone take little of the sun's highlight.
constexpr float Gloss = 0.15f;

// The fourth component carries the gloss; the colour's own alpha is dropped.
glm::vec4 Vec(const Rgba& colour) {
    return {colour.r, colour.g, colour.b, Gloss};
}

// A surface given by a place and a colour for each (u, v) of a grid; each corner is lit by the
// normal of the surface round it, so slopes shade smoothly.
struct Surface {
    std::function<Vector3(float u, float v)> place;
    std::function<Rgba(float u, float v, const Vector3& at)> colour;
    // How much of the haze lies over the corners of ring v (0 none): hazy land takes the sky's
    // even light instead of its slope's, so far hills do not show dark against the sky.
    std::function<float(float v)> haze = [](float) { return 0.0f; };
};

// Takes the slope from points on either side of (u, v), so `place` must also accept values
// slightly outside the grid. At an island's centre the points round the circle coincide and the
// cross product vanishes; up is the answer there. A normal that points down is turned over, so it
// makes no difference which way the angle runs.
Vector3 NormalAt(const Surface& surface, float u, float v, float du, float dv) {
    const Vector3 alongU = surface.place(u + du, v) - surface.place(u - du, v);
    const Vector3 alongV = surface.place(u, v + dv) - surface.place(u, v - dv);
    Vector3 n = glm::cross(alongV, alongU);
    const float length = glm::length(n);
    if (length < 1e-9f) {
        return {0.0f, 1.0f, 0.0f};
    }
    n /= length;
    return n.y < 0.0f ? -n : n;
}

// `u` runs round (the last column meets the first), `vs` outward; each corner of the grid is
// kept once.
void AddSurface(LitMesh& out, const Surface& surface, int around, std::span<const float> vs) {
    // The mesh may already hold other surfaces, so the indices count from its present end.
    const auto first = static_cast<std::uint32_t>(out.vertices.size());
    for (int i = 0; i < around; ++i) {
        const float u = TwoPi * static_cast<float>(i) / static_cast<float>(around);
        for (const float v : vs) {
            const Vector3 at = surface.place(u, v);
            // Half a segment to each side, so the slope round the ring is measured across one
            // whole segment.
            const Vector3 slope = NormalAt(surface, u, v, 0.5f * TwoPi / around, 0.01f);
            // The slope never points down, so blending it with up cannot cancel to a zero vector,
            // which could not be normalised.
            const Vector3 normal = glm::normalize(glm::mix(
                slope, Vector3(0.0f, 1.0f, 0.0f), std::clamp(surface.haze(v), 0.0f, 1.0f)));
            out.vertices.push_back({at, normal, Vec(surface.colour(u, v, at))});
        }
    }
    const auto rings = static_cast<std::uint32_t>(vs.size());
    // Corners are stored column by column: with 16 rings, column 2 and ring 3 is `first` + 35. The
    // remainder leads the column after the last back to column 0, which closes the circle without
    // doubled corners.
    auto node = [&](int i, std::uint32_t j) {
        return first + static_cast<std::uint32_t>(i % around) * rings + j;
    };
    for (int i = 0; i < around; ++i) {
        // Written as j + 1 < rings because `rings` is unsigned: rings - 1 would wrap to a huge
        // number for an empty list.
        for (std::uint32_t j = 0; j + 1 < rings; ++j) {
            const std::uint32_t a = node(i, j), b = node(i + 1, j);
            const std::uint32_t c = node(i + 1, j + 1), d = node(i, j + 1);
            out.indices.insert(out.indices.end(), {a, b, c, a, c, d});
        }
    }
}

// The shore's land, with the height of any point of it.
class Land {
  public:
    // Keeps a reference to `art`, which must outlive this object. The phases come from a generator
    // of their own, so making a Land takes no draws from the one that places the decorations.
    Land(const LakeArt& art, Vector3 centre, glm::vec2 radii)
        : art_(art), centre_(centre), radii_(radii) {
        Dice dice(static_cast<std::uint32_t>(art.seed));
        for (float& phase : phases_) {
            phase = dice.Between(0.0f, TwoPi);
        }
    }

    // Height relative to the centre's y, in three pieces that meet: from -1.3 on the first ring to
    // -0.06 at the shore, up to 0.35 at the end of the beach, then the hills. A change to one
    // piece's end value must be made in its neighbour too, or the land tears into a step.
    float Height(float angle, float r) const {
        if (r < 1.0f) {
            return -ShallowDepth + (ShallowDepth - 0.06f) * Smoothstep(LandRings[0], 1.0f, r);
        }
        if (r < BeachEnd) {
            return -0.06f + (BeachHeight + 0.06f) * Smoothstep(1.0f, BeachEnd, r);
        }
        // Ranges from 0.1 to 1, so the ridge does not vanish anywhere. The multiples of the angle
        // are whole numbers, here and in the bumps, so that the heights agree where the circle
        // closes.
        const float ridge = 0.55f + 0.3f * std::sin(3.0f * angle + phases_[0]) +
                            0.15f * std::sin(7.0f * angle + phases_[1]);
        const float bumps =
            0.12f * std::sin(13.0f * angle + phases_[2]) * std::sin(9.0f * r + phases_[3]);
        // The land never dips back under the water behind the beach.
        const float rise =
            Smoothstep(HillFoot, HillTop, r) * ridge + bumps * std::min(r - BeachEnd, 1.0f);
        return BeachHeight + art_.hills * std::max(rise, 0.0f);
    }

    // `r` scales both radii, so the rings are ellipses of the shore's proportions and 1 lies on
    // the shore itself.
    Vector3 At(float angle, float r) const {
        return {centre_.x + std::cos(angle) * radii_.x * r, centre_.y + Height(angle, r),
                centre_.z + std::sin(angle) * radii_.y * r};
    }

    // Far land pales toward the horizon, as air does; the haze alone starts too far out for
    // the hills behind a small lake.
    Rgba ColourAt(float r, float height) const {
        // Grass turns to the hill colour with height. The lower limit of 0.5 avoids a division by
        // zero on flat land and keeps low hills mostly grassy: with `hills` at 0.2 the highest
        // possible rise is 0.224, a share of 0.45.
        const Rgba ground =
            Mix(art_.grass, art_.hill, (height - BeachHeight) / std::max(art_.hills, 0.5f));
        // The sand begins to give way just before the beach ends, at 1.05, and is gone at the hill
        // foot.
        const Rgba near = Mix(art_.sand, ground, Smoothstep(BeachEnd - 0.02f, HillFoot, r));
        return Mix(near, art_.skyHorizon, Haze(r));
    }

    // Rises to 0.75 at 4.5 and to 1 at 8, so the last two rings have the horizon's colour exactly
    // and the land's edge does not stand out against it.
    static float Haze(float r) {
        return 0.75f * Smoothstep(HazeFrom, HazeTo, r) + 0.25f * Smoothstep(HazeTo, 8.0f, r);
    }

    void AddTo(LitMesh& out) const {
        // The lambdas hold `this`, which is fine as the surface lives no longer than this call.
        // ColourAt wants a height relative to the centre, so the centre's y is taken off the world
        // position.
        const Surface surface{
            [this](float u, float v) { return At(u, v); },
            [this](float, float v, const Vector3& at) { return ColourAt(v, at.y - centre_.y); }};
        AddSurface(out, surface, LandSegments, LandRings);
    }

  private:
    const LakeArt& art_;
    Vector3 centre_;
    glm::vec2 radii_;
    float phases_[4]{};
};

// One island: a mound with a sandy rim, its outline wobbling round its stretched circle.
class Island {
  public:
    // Keeps references to both art objects, which must outlive it. The angle is in degrees, and
    // the distance is a share of the shore's radii, so 1 would put the middle on the shore.
    Island(const LakeArt& art, const IslandArt& island, Vector3 centre, glm::vec2 shoreRadii,
           std::uint32_t index)
        : art_(art), island_(island) {
        const float direction = island.angle * Pi / 180.0f;
        middle_ = centre + Vector3(std::cos(direction) * shoreRadii.x * island.distance, 0.0f,
                                   std::sin(direction) * shoreRadii.y * island.distance);
        along_ = {std::cos(direction), 0.0f, std::sin(direction)};
        // The index gives each island of a lake its own outline, and the generator is separate, so
        // the number of trees or rocks does not reshape it.
        Dice dice(static_cast<std::uint32_t>(art.seed) * 31u + index);
        phase_ = dice.Between(0.0f, TwoPi);
        wobble_ = dice.Between(0.08f, 0.2f);
    }

    // The full height at s = 0, -0.08 at the rim and -0.88 on the last ring, 1.25, so the edge of
    // the mesh ends under water. The branch for s >= 1 also keeps the base of the power below from
    // turning negative, which would give NaN.
    float Height(float s) const {
        if (s >= 1.0f) {
            return -0.08f - 0.8f * (s - 1.0f) / 0.25f;
        }
        return -0.08f + (island_.height + 0.08f) * std::pow(1.0f - s * s, 0.8f);
    }

    Vector3 At(float angle, float s) const {
        // The two waves add up to at most 1.5 times the wobble, 0.3 at its largest, so the outline
        // stays within 0.7 to 1.3 times the radius.
        const float reach = island_.radius * (1.0f + wobble_ * std::sin(3.0f * angle + phase_) +
                                              0.5f * wobble_ * std::sin(5.0f * angle + phase_));
        const Vector3 across{-along_.z, 0.0f, along_.x};
        // The stretch acts across the island's direction from the lake's centre; a value above 1
        // makes the island broader as seen from there.
        return middle_ + across * (std::cos(angle) * reach * s * island_.stretch) +
               along_ * (std::sin(angle) * reach * s) + Vector3(0.0f, Height(s), 0.0f);
    }

    Rgba ColourAt(float s) const {
        return Mix(art_.grass.Mixed(art_.hill, 0.4f), art_.sand,
                   Smoothstep(IslandSandFrom - 0.1f, IslandSandFrom + 0.05f, s));
    }

    void AddTo(LitMesh& out) const {
        const Surface surface{[this](float u, float v) { return At(u, v); },
                              [this](float, float v, const Vector3&) { return ColourAt(v); }};
        AddSurface(out, surface, IslandSegments, IslandRings);
    }

  private:
    const LakeArt& art_;
    const IslandArt& island_;
    Vector3 middle_{0.0f};
    Vector3 along_{1.0f, 0.0f, 0.0f};
    float phase_ = 0.0f;
    float wobble_ = 0.1f;
};

// A ball of `rings` bands round y, `radius` across, its corners pushed in and out by `dice`.
void AddLumpyBall(Mesh& mesh, Vector3 centre, Vector3 radius, int rings, int around,
                  const Rgba& colour, Dice& dice, float lumps) {
    // One push per corner, looked up by ring and side, so neighbouring faces move a shared corner
    // alike and no gaps open. With `lumps` at 0.25 the factors lie between 0.875 and 1.125.
    std::vector<float> push(static_cast<std::size_t>((rings + 1) * around));
    for (float& p : push) {
        p = 1.0f + lumps * (dice.Next() - 0.5f);
    }
    auto corner = [&](int ring, int side) {
        const float pitch = Pi * static_cast<float>(ring) / static_cast<float>(rings);
        const float yaw = TwoPi * static_cast<float>(side % around) / static_cast<float>(around);
        // The sides of a pole share a single point, so the push is left out there; differing
        // pushes would pull the tip apart.
        const bool pole = ring == 0 || ring == rings;
        const float p = pole ? 1.0f : push[static_cast<std::size_t>(ring * around + side % around)];
        return centre + Vector3(std::sin(pitch) * std::cos(yaw) * radius.x * p,
                                std::cos(pitch) * radius.y * p,
                                std::sin(pitch) * std::sin(yaw) * radius.z * p);
    };
    for (int ring = 0; ring < rings; ++ring) {
        for (int side = 0; side < around; ++side) {
            const Vector3 a = corner(ring, side), b = corner(ring, side + 1);
            const Vector3 c = corner(ring + 1, side + 1), d = corner(ring + 1, side);
            // On the top band a and b are the same point, on the bottom band c and d, so one
            // triangle is enough for each. This needs two rings or more.
            if (ring == 0) {
                mesh.Add(a, c, d, colour);
            } else if (ring == rings - 1) {
                mesh.Add(a, b, c, colour);
            } else {
                mesh.AddQuad(a, b, c, d, colour);
            }
        }
    }
}

void AddCone(Mesh& mesh, float base, float top, float radius, const Rgba& colour) {
    constexpr int sides = 9;
    for (int i = 0; i < sides; ++i) {
        const float a0 = TwoPi * static_cast<float>(i) / sides;
        const float a1 = TwoPi * static_cast<float>(i + 1) / sides;
        const Vector3 p0{std::cos(a0) * radius, base, std::sin(a0) * radius};
        const Vector3 p1{std::cos(a1) * radius, base, std::sin(a1) * radius};
        mesh.Add(p0, p1, {0.0f, top, 0.0f}, colour);
        // The underside dips slightly to a point below the base. Its darker colour also keeps the
        // rim sharp, since Smooth averages normals among triangles of one colour.
        mesh.Add(p0, p1, {0.0f, base - 0.05f, 0.0f}, colour.Scaled(0.7f));
    }
}

// A tree about two units high, standing on its origin.
Mesh TreeMesh(const LakeArt& art, Dice& dice) {
    Mesh mesh;
    const Rgba leaves = art.foliage.Scaled(dice.Between(0.85f, 1.15f));
    switch (art.tree) {
        case TreeKind::Round:
            // The trunk starts below the origin, so that it still reaches the ground where the
            // tree stands on a slope. The pine and the palm do the same.
            mesh.AddBox({-0.08f, -0.2f, -0.08f}, {0.08f, 1.0f, 0.08f}, art.trunk, art.trunk);
            AddLumpyBall(mesh, {0.0f, 1.35f, 0.0f}, Vector3(0.62f), 5, 8, leaves, dice, 0.25f);
            AddLumpyBall(mesh, {0.28f, 1.05f, 0.1f}, Vector3(0.38f), 4, 7, leaves.Scaled(0.9f),
                         dice, 0.2f);
            break;
        case TreeKind::Pine:
            mesh.AddBox({-0.07f, -0.2f, -0.07f}, {0.07f, 0.5f, 0.07f}, art.trunk, art.trunk);
            // Each cone starts below the tip of the one under it, so no gap shows, and is a little
            // brighter than it.
            AddCone(mesh, 0.35f, 1.3f, 0.62f, leaves);
            AddCone(mesh, 0.85f, 1.75f, 0.48f, leaves.Scaled(1.06f));
            AddCone(mesh, 1.3f, 2.25f, 0.34f, leaves.Scaled(1.12f));
            break;
        case TreeKind::Palm: {
            // A trunk leaning as it climbs, and fronds drooping from its top.
            Vector3 at{0.0f, -0.2f, 0.0f};
            for (int i = 0; i < 6; ++i) {
                // Each piece leans further than the last. After six, the top is 0.675 to the side
                // and 2.08 up; the fronds start from there.
                const Vector3 next =
                    at + Vector3(0.05f + 0.025f * static_cast<float>(i), 0.38f, 0.0f);
                mesh.AddBox(at - Vector3(0.07f, 0.0f, 0.07f), next + Vector3(0.07f, 0.0f, 0.07f),
                            art.trunk.Scaled(i % 2 == 0 ? 1.0f : 0.85f), art.trunk);
                at = next;
            }
            constexpr int fronds = 7;
            for (int i = 0; i < fronds; ++i) {
                const float yaw =
                    TwoPi * static_cast<float>(i) / fronds + dice.Between(-0.2f, 0.2f);
                const Vector3 out{std::cos(yaw), 0.0f, std::sin(yaw)};
                const Vector3 side{-out.z * 0.16f, 0.0f, out.x * 0.16f};
                // A frond rises to its widest place and then droops to the tip, as two triangles
                // folded at the middle.
                const Vector3 mid = at + out * 0.55f + Vector3(0.0f, 0.12f, 0.0f);
                const Vector3 tip = at + out * 1.05f + Vector3(0.0f, -0.35f, 0.0f);
                mesh.Add(at, mid + side, mid - side, leaves);
                mesh.Add(mid + side, tip, mid - side, leaves.Scaled(0.9f));
            }
            mesh.AddBox(at - Vector3(0.1f, 0.16f, 0.1f), at + Vector3(0.1f, 0.0f, 0.1f),
                        art.trunk.Scaled(0.6f), art.trunk.Scaled(0.6f));
            break;
        }
    }
    // Must come after the last triangle: it fills the shared corners and indices from the
    // triangles present at that moment.
    mesh.Smooth();
    return mesh;
}

Mesh RockMesh(const LakeArt& art, Dice& dice) {
    Mesh mesh;
    // A flattened ball round the origin, so about half of it sinks into the ground it stands on.
    // The strong push, 0.775 to 1.225, makes it uneven, and the lower crease angle below leaves
    // more of its edges sharp.
    AddLumpyBall(mesh, Vector3(0.0f), {0.5f, 0.32f, 0.42f}, 3, 6,
                 art.rock.Scaled(dice.Between(0.85f, 1.1f)), dice, 0.45f);
    mesh.Smooth(35.0f);
    return mesh;
}

// A clump of reeds about a unit and a half high; some carry a brown head.
Mesh ReedMesh(const LakeArt& art, Dice& dice) {
    Mesh mesh;
    const Rgba head = art.trunk.Scaled(0.75f);
    // Six to nine blades, since a draw stays below 1.
    const int blades = 6 + static_cast<int>(dice.Next() * 4.0f);
    for (int i = 0; i < blades; ++i) {
        const float yaw = dice.Between(0.0f, TwoPi);
        // The two distances are drawn separately, so feet scatter instead of lying exactly along
        // `yaw`. They start 0.4 below the clump's origin, which BuildScenery puts at the height of
        // the lake's centre.
        const Vector3 foot{std::cos(yaw) * dice.Between(0.0f, 0.3f), -0.4f,
                           std::sin(yaw) * dice.Between(0.0f, 0.3f)};
        const float height = dice.Between(1.0f, 1.7f);
        const Vector3 lean{std::cos(yaw) * 0.25f, height, std::sin(yaw) * 0.25f};
        const Vector3 side{-std::sin(yaw) * 0.05f, 0.0f, std::cos(yaw) * 0.05f};
        const Rgba blade = art.reed.Scaled(dice.Between(0.8f, 1.1f));
        mesh.Add(foot - side, foot + side, foot + lean, blade);
        // Blades 0, 3 and 6 get a head, so a clump has two or three.
        if (i % 3 == 0) {
            const Vector3 top = foot + lean * 0.92f;
            mesh.AddBox(top - Vector3(0.05f, 0.22f, 0.05f), top + Vector3(0.05f, 0.0f, 0.05f), head,
                        head);
        }
    }
    mesh.Smooth();
    return mesh;
}

// Each GLM call multiplies on the right, so a point is scaled first, then turned about y by `yaw`
// radians, then moved to `at`.
glm::mat4 Standing(Vector3 at, float yaw, float scale) {
    glm::mat4 model = glm::translate(glm::mat4(1.0f), at);
    model = glm::rotate(model, yaw, Vector3(0.0f, 1.0f, 0.0f));
    return glm::scale(model, Vector3(scale));
}

}  // namespace

// The decorations share one generator, so a changed count, or a further draw in one of the mesh
// builders, also moves and reshapes what is built after it. Land and islands have their own
// generators and keep their shape.
LitMesh BuildScenery(const LakeArt& art, glm::vec3 centre, glm::vec2 shoreRadii) {
    DrawList baked;
    WorldPen pen(baked, centre, {1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f});
    // The alpha place carries the gloss, as it does in Vec.
    const Rgba plain{1.0f, 1.0f, 1.0f, Gloss};
    Dice dice(static_cast<std::uint32_t>(art.seed));

    const Land land(art, centre, shoreRadii);
    land.AddTo(baked.lit);
    for (int i = 0; i < art.shoreTrees; ++i) {
        const float angle = dice.Between(0.0f, TwoPi);
        // From the foot of the hills to somewhat below their top, so no tree stands on the beach.
        const float r = dice.Between(HillFoot, 1.75f);
        pen.Mesh(TreeMesh(art, dice),
                 Standing(land.At(angle, r), dice.Between(0.0f, TwoPi), dice.Between(1.6f, 2.6f)),
                 plain);
    }
    for (int i = 0; i < art.shoreRocks; ++i) {
        const float angle = dice.Between(0.0f, TwoPi);
        // From just inside the waterline to the end of the beach.
        const float r = dice.Between(0.985f, BeachEnd);
        pen.Mesh(RockMesh(art, dice),
                 Standing(land.At(angle, r), dice.Between(0.0f, TwoPi), dice.Between(1.2f, 2.4f)),
                 plain);
    }
    for (int i = 0; i < art.reedClumps; ++i) {
        const float angle = dice.Between(0.0f, TwoPi);
        // Only x and z are used of this point: the reeds stand at the centre's height, not on the
        // lake bed, so their length above it does not vary with the depth.
        const Vector3 at = land.At(angle, dice.Between(0.955f, 0.99f));
        pen.Mesh(ReedMesh(art, dice), Standing({at.x, centre.y, at.z}, 0.0f, 1.0f), plain);
    }

    std::uint32_t index = 0;
    for (const IslandArt& islandArt : art.islands) {
        const Island island(art, islandArt, centre, shoreRadii, index++);
        island.AddTo(baked.lit);
        for (int i = 0; i < islandArt.trees; ++i) {
            // A lone tree stands on the summit; several spread over the inner 0.55 of the radius,
            // well inside the sandy rim.
            const float s = islandArt.trees == 1 ? 0.0f : dice.Between(0.0f, 0.55f);
            const Vector3 at = island.At(dice.Between(0.0f, TwoPi), s);
            pen.Mesh(TreeMesh(art, dice),
                     Standing(at, dice.Between(0.0f, TwoPi), dice.Between(0.7f, 1.1f)), plain);
        }
        for (int i = 0; i < islandArt.rocks; ++i) {
            // The outer half of the island up to its rim, where the ground is at -0.08.
            const Vector3 at = island.At(dice.Between(0.0f, TwoPi), dice.Between(0.5f, 1.0f));
            pen.Mesh(RockMesh(art, dice),
                     Standing(at, dice.Between(0.0f, TwoPi), dice.Between(0.8f, 1.6f)), plain);
        }
    }
    // A member of a local object is not moved by a plain return, so without the explicit move the
    // whole mesh would be copied.
    return std::move(baked.lit);
}

}  // namespace shoal::frontend
