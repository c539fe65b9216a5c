/*
 * Builds coloured triangle meshes, among them fish and the net, and prepares them for smooth
 * shading. The builders add all their triangles first and call Smooth last; it works out a normal
 * for each triangle corner and then has ShareCorners fold equal corners into an indexed list. Each
 * mesh carries a stamp that is unique in the process: copying and rebuilding draw a new one, while
 * a move takes it along with the content. FishMesh also attaches a coarser fish for use at a
 * distance.
 */
#include "frontend/Mesh.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <map>
#include <memory>
#include <tuple>

namespace shoal::frontend {

using engine::Vector3;

// The counter is shared by all meshes and atomic, so meshes built on different threads cannot draw
// the same stamp. The first one given is 1.
std::uint64_t Mesh::NewStamp() {
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

// The copy gets its own stamp because either mesh may change later; a shared one would then stand
// for two different contents.
Mesh& Mesh::operator=(const Mesh& other) {
    triangles = other.triangles;
    corners = other.corners;
    indices = other.indices;
    distant = other.distant;
    stamp_ = NewStamp();
    return *this;
}

// The stamp travels with the content, so whatever was remembered under it still matches.
Mesh::Mesh(Mesh&& other) noexcept
    : triangles(std::move(other.triangles)),
      corners(std::move(other.corners)),
      indices(std::move(other.indices)),
      distant(std::move(other.distant)),
      stamp_(other.stamp_) {
    other.triangles.clear();
    other.corners.clear();
    other.indices.clear();
    // The source is now empty and needs a new stamp, or two different contents would carry the
    // same one.
    other.stamp_ = NewStamp();
}

Mesh& Mesh::operator=(Mesh&& other) noexcept {
    triangles = std::move(other.triangles);
    corners = std::move(other.corners);
    indices = std::move(other.indices);
    distant = std::move(other.distant);
    stamp_ = other.stamp_;
    // After a move assignment the standard leaves a vector valid but unspecified, so clearing
    // makes sure the source is empty.
    other.triangles.clear();
    other.corners.clear();
    other.indices.clear();
    other.stamp_ = NewStamp();
    return *this;
}

// In the corner names the digits stand for x, y and z, with 1 for the maximum: p100 is max x, min
// y, min z. The top and four sides are added; the underside stays open. The faces are not all
// wound outward, which Smooth allows for.
void Mesh::AddBox(Vector3 min, Vector3 max, const Rgba& sides, const Rgba& top) {
    const Vector3 p000{min.x, min.y, min.z}, p100{max.x, min.y, min.z};
    const Vector3 p010{min.x, max.y, min.z}, p110{max.x, max.y, min.z};
    const Vector3 p001{min.x, min.y, max.z}, p101{max.x, min.y, max.z};
    const Vector3 p011{min.x, max.y, max.z}, p111{max.x, max.y, max.z};
    AddQuad(p010, p110, p111, p011, top);
    AddQuad(p000, p100, p110, p010, sides);
    AddQuad(p001, p101, p111, p011, sides);
    AddQuad(p000, p001, p011, p010, sides);
    AddQuad(p100, p101, p111, p110, sides);
}

namespace {

// The proportions that tell the kinds apart.
struct FishShape {
    float width;  // of the body, as a share of its length
    float height;
    float tail;  // span of the tail fin
    float bill;  // length of a sword's bill
    bool stripes;
};

// Fish types without an entry of their own get the middling shape at the end.
FishShape ShapeOf(game::FishType type) {
    switch (type) {
        case game::FishType::Clown:
            return {0.26f, 0.28f, 0.34f, 0.0f, true};
        case game::FishType::Dory:
            return {0.24f, 0.30f, 0.42f, 0.0f, false};
        case game::FishType::Tune:
            return {0.30f, 0.30f, 0.48f, 0.0f, false};
        case game::FishType::Morish:
            return {0.22f, 0.36f, 0.40f, 0.0f, false};
        case game::FishType::Sword:
            return {0.20f, 0.22f, 0.50f, 0.35f, false};
        case game::FishType::Barracuda:
            return {0.15f, 0.16f, 0.34f, 0.0f, false};
        default:
            return {0.24f, 0.24f, 0.38f, 0.0f, false};
    }
}

// Thickness along the body, nose (t = 0) to the tail's root (t = 1).
float Profile(float t) {
    // The sine's argument runs only from 0.04 to 0.94 of a half turn, so neither end closes by
    // itself. The thickness is about 0.19 at t = 0, 0.86 at t = 0.5 and 0.12 at t = 1, where the
    // second factor has thinned it towards the tail.
    return std::pow(std::sin(3.14159265f * std::clamp(0.04f + t * 0.9f, 0.0f, 1.0f)), 0.8f) *
           (1.0f - 0.55f * t * t);
}

// How finely a fish's body is cut: rings along it and corners round each ring; whether its eyes
// have whites round the pupils.
struct FishDetail {
    int rings;
    int around;
    bool eyeWhites;
};

// A fish seen close, and one too small on screen for more than its outline, colours and eyes.
constexpr FishDetail CloseFish{10, 12, true};
// Its body has 6 * 8 = 48 faces against 10 * 12 = 120 for the close one.
constexpr FishDetail DistantFish{6, 8, true};

// The fish lies along z with y up: the nose at 0.5, the body's end at -0.28 and the tail tips at
// -0.52, so it is about one unit long without a bill.
Mesh FishMeshOf(game::FishType type, FishDetail detail) {
    const FishColours colours = palette::ForFish(type);
    const FishShape shape = ShapeOf(type);
    Mesh mesh;
    const int rings = detail.rings;
    const int around = detail.around;
    constexpr float nose = 0.5f;
    constexpr float root = -0.28f;
    // Gives corner j of ring i. For j = around the angle is a full turn, which lands on corner 0
    // only to within rounding.
    auto ring = [&](int i, int j) {
        const float t = static_cast<float>(i) / static_cast<float>(rings);
        const float z = nose + (root - nose) * t;
        const float angle = 6.2831853f * static_cast<float>(j) / static_cast<float>(around);
        // Profile(0) is about 0.19, so ring 0 is forced to zero thickness to bring the nose to a
        // point.
        const float thickness = i == 0 ? 0.0f : Profile(t);
        return Vector3{0.5f * shape.width * thickness * std::cos(angle),
                       0.5f * shape.height * thickness * std::sin(angle), z};
    };
    const Rgba white{1.0f, 1.0f, 1.0f, 1.0f};
    for (int i = 0; i < rings; ++i) {
        // A band is striped when its middle lies within 0.05 of z = 0.2 or z = -0.05. With 10
        // rings the bands are 0.078 long, and those with middles at 0.227, -0.007 and -0.085 turn
        // white; with 6 rings it is those at 0.175 and -0.085. Changing the ring count therefore
        // moves the stripes.
        const float middle =
            nose + (root - nose) * (static_cast<float>(i) + 0.5f) / static_cast<float>(rings);
        const bool stripe =
            shape.stripes && (std::abs(middle - 0.2f) < 0.05f || std::abs(middle + 0.05f) < 0.05f);
        for (int j = 0; j < around; ++j) {
            // The back is the body's colour, the belly lighter below the flank.
            const bool back = j < around / 2;
            const Rgba colour = stripe ? white : back ? colours.body : colours.belly;
            const Vector3 a = ring(i, j), b = ring(i, j + 1);
            const Vector3 c = ring(i + 1, j + 1), d = ring(i + 1, j);
            // All corners of ring 0 coincide at the nose, so a quad there would hold a triangle
            // without area.
            if (i == 0) {
                mesh.Add(a, c, d, colour);
            } else {
                mesh.AddQuad(a, b, c, d, colour);
            }
        }
    }
    // The tail: two lobes spread wide so they read from above, a notch between them.
    const float span = shape.tail * 0.5f;
    // Starts 0.02 inside the body's end, so fin and body overlap at the joint.
    const Vector3 tailRoot{0.0f, 0.0f, root + 0.02f};
    mesh.Add(tailRoot, {-span, 0.02f, -0.52f}, {-span * 0.15f, 0.0f, -0.42f}, colours.fin);
    mesh.Add(tailRoot, {-span * 0.15f, 0.0f, -0.42f}, {0.0f, 0.0f, -0.40f}, colours.fin);
    mesh.Add(tailRoot, {0.0f, 0.0f, -0.40f}, {span * 0.15f, 0.0f, -0.42f}, colours.fin);
    mesh.Add(tailRoot, {span * 0.15f, 0.0f, -0.42f}, {span, 0.02f, -0.52f}, colours.fin);
    // Dorsal fin along the back; pectoral fins behind the head.
    const float top = 0.5f * shape.height;
    mesh.Add({0.0f, top * 0.9f, 0.18f}, {0.0f, top * 1.7f, -0.02f}, {0.0f, top * 0.7f, -0.16f},
             colours.fin);
    const float side = 0.5f * shape.width;
    for (float sign : {-1.0f, 1.0f}) {
        mesh.Add({sign * side * 0.8f, -0.01f, 0.22f}, {sign * side * 2.0f, -0.03f, 0.06f},
                 {sign * side * 0.8f, -0.01f, 0.08f}, colours.fin);
        // Eyes: a white ball with a dark pupil, one each side of the head.
        const Vector3 eye{sign * side * 0.62f, top * 0.28f, 0.36f};
        if (detail.eyeWhites) {
            mesh.AddBox(eye - Vector3(0.018f), eye + Vector3(0.018f), white, white);
        }
        // The pupil is pushed outward by 0.012 and reaches 0.023 from the eye's centre, past the
        // white's 0.018. Without the shift it would be hidden inside the white.
        const Vector3 pupil = eye + Vector3(sign * 0.012f, 0.004f, 0.004f);
        mesh.AddBox(pupil - Vector3(0.011f), pupil + Vector3(0.011f), {0.04f, 0.04f, 0.08f, 1.0f},
                    {0.04f, 0.04f, 0.08f, 1.0f});
    }
    // Two crossed blades, one flat and one upright, so the bill shows from above and from the
    // side. A sword's runs from z = 0.48 to 0.85.
    if (shape.bill > 0.0f) {
        mesh.Add({-0.02f, 0.0f, nose - 0.02f}, {0.02f, 0.0f, nose - 0.02f},
                 {0.0f, 0.0f, nose + shape.bill}, colours.fin);
        mesh.Add({0.0f, 0.02f, nose - 0.02f}, {0.0f, -0.02f, nose - 0.02f},
                 {0.0f, 0.0f, nose + shape.bill}, colours.fin);
    }
    mesh.Smooth();
    return mesh;
}

}  // namespace

Mesh FishMesh(game::FishType type) {
    Mesh mesh = FishMeshOf(type, CloseFish);
    mesh.distant = std::make_shared<const Mesh>(FishMeshOf(type, DistantFish));
    return mesh;
}

// Gives each triangle corner the mean direction of the faces that meet there, share its colour and
// bend by no more than the crease angle; 60 degrees would mean a cosine of at least 0.5. Different
// colours are not blended, so their borders stay crisp. Each triangle is compared with all the
// others, so the cost grows with the square of their number: this suits building a mesh, not
// drawing it.
void Mesh::Smooth(float creaseDegrees) {
    const float crease = std::cos(creaseDegrees * 3.14159265f / 180.0f);
    std::vector<Vector3> faces;
    faces.reserve(triangles.size());
    for (const Triangle& triangle : triangles) {
        const Vector3 n = glm::cross(triangle.b - triangle.a, triangle.c - triangle.a);
        const float length = glm::length(n);
        // A triangle without area has no direction, and dividing by its length would spread NaN
        // into the normals; it gets straight up instead.
        faces.push_back(length > 1e-12f ? n / length : Vector3(0.0f, 1.0f, 0.0f));
    }
    auto same = [](const Rgba& x, const Rgba& y) {
        return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
    };
    for (std::size_t i = 0; i < triangles.size(); ++i) {
        Triangle& triangle = triangles[i];
        const Vector3* corners[3] = {&triangle.a, &triangle.b, &triangle.c};
        for (int k = 0; k < 3; ++k) {
            Vector3 sum(0.0f);
            for (std::size_t j = 0; j < triangles.size(); ++j) {
                const Triangle& other = triangles[j];
                if (!same(other.colour, triangle.colour)) {
                    continue;
                }
                // Faces wound either way meet here: compare them unsigned.
                const float facing = glm::dot(faces[i], faces[j]);
                if (std::abs(facing) < crease) {
                    continue;
                }
                for (const Vector3& point : {other.a, other.b, other.c}) {
                    // A tolerance, not equality, because the first and last corners round a ring
                    // differ by rounding. The break counts a face once even if two of its points
                    // coincide.
                    if (glm::distance(point, *corners[k]) < 1e-5f) {
                        // A face wound the other way is flipped first, so that neighbours add up
                        // instead of cancelling out.
                        sum += facing < 0.0f ? -faces[j] : faces[j];
                        break;
                    }
                }
            }
            const float length = glm::length(sum);
            triangle.normals[k] = length > 1e-9f ? sum / length : faces[i];
        }
    }
    // Has to follow the loop, since the normals are part of what makes two corners equal.
    ShareCorners();
}

// Corners merge only when place, normal and colour are exactly equal, so a point on a sharp edge
// or a colour border keeps several entries.
void Mesh::ShareCorners() {
    using Key = std::tuple<float, float, float, float, float, float, float, float, float, float>;
    std::map<Key, std::uint32_t> seen;
    corners.clear();
    indices.clear();
    for (const Triangle& triangle : triangles) {
        const Vector3 places[3] = {triangle.a, triangle.b, triangle.c};
        for (int k = 0; k < 3; ++k) {
            const Vector3& p = places[k];
            const Vector3& n = triangle.normals[k];
            const Rgba& c = triangle.colour;
            const Key key{p.x, p.y, p.z, n.x, n.y, n.z, c.r, c.g, c.b, c.a};
            // The current size is the index a new corner is about to take; for a known corner
            // emplace changes nothing and returns the earlier index. Each triangle thus adds three
            // indices but often fewer corners.
            auto [it, added] = seen.emplace(key, static_cast<std::uint32_t>(corners.size()));
            if (added) {
                corners.push_back({p, n, c});
            }
            indices.push_back(it->second);
        }
    }
    stamp_ = NewStamp();
}

// An eight-sided cone, open at the top, with radius 0.5 and its tip 0.45 below the rim. Each step
// covers 45 degrees and adds one triangle down to the tip and a strip 0.04 high standing on the
// rim.
Mesh NetMesh() {
    Mesh mesh;
    const Rgba rim = palette::Net.WithAlpha(0.9f);
    constexpr int sides = 8;
    for (int i = 0; i < sides; ++i) {
        const float a0 = 6.2831853f * static_cast<float>(i) / sides;
        const float a1 = 6.2831853f * static_cast<float>(i + 1) / sides;
        const Vector3 top0{0.5f * std::cos(a0), 0.0f, 0.5f * std::sin(a0)};
        const Vector3 top1{0.5f * std::cos(a1), 0.0f, 0.5f * std::sin(a1)};
        mesh.Add(top0, top1, {0.0f, -0.45f, 0.0f}, palette::Net);
        mesh.AddQuad(top0, top1, top1 + Vector3(0.0f, 0.04f, 0.0f),
                     top0 + Vector3(0.0f, 0.04f, 0.0f), rim);
    }
    mesh.Smooth();
    return mesh;
}

}  // namespace shoal::frontend
