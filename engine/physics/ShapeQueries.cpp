/*
 * Answers geometric questions about spheres, rotated boxes and horizontal planes: where a ray or a
 * moving sphere first meets one, and whether two of them overlap. The casts pick a solver by the
 * shape's kind and return the contact in world space. Boxes are solved in their own space, where
 * they are axis-aligned and centred on the origin. A moving sphere is reduced to the path of its
 * centre against a shape grown by the sphere's radius. Overlap tests count exact touching as
 * overlap. Nothing is kept between calls.
 */
#include "engine/physics/ShapeQueries.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace shoal::engine::shapes {
namespace {

// Compared with single direction components and with squared lengths; below it a direction counts
// as having no motion along that axis or plane, which keeps the divisions that follow away from
// zero.
constexpr float kParallel = 1e-12f;

// Where a ray enters a box: `axis` is the index of the face's axis (0 to 2) and `side` the sign of
// the outward normal along it.
struct Entry {
    float distance;
    int axis;
    float side;
};

// Entry of a ray into a sphere; none from inside or behind.
std::optional<float> EnterSphere(Vector3 origin, Vector3 direction, Vector3 center, float radius) {
    Vector3 offset = origin - center;
    float b = glm::dot(offset, direction);
    float c = glm::dot(offset, offset) - radius * radius;
    // c is negative inside the sphere and zero on its surface; b is positive when the ray points
    // away from the centre. Past this test a root, if there is one, lies ahead of the origin.
    if (c <= 0.0f || b > 0.0f) {
        return std::nullopt;
    }
    float a = glm::dot(direction, direction);
    float discriminant = b * b - a * c;
    if (discriminant < 0.0f || a < kParallel) {
        return std::nullopt;
    }
    // The smaller root is the near side. From 5 units away, heading straight at a sphere of radius
    // 1: b = -5, c = 24, a = 1, the discriminant is 1 and the distance is 4.
    return (-b - std::sqrt(discriminant)) / a;
}

// Entry of a ray into a box centred on the origin; none from inside, behind or past it.
std::optional<Entry> EnterBox(Vector3 origin, Vector3 direction, Vector3 half) {
    // Slab method: each axis gives the interval of distances spent between its two faces, and the
    // box is crossed where all three intervals intersect.
    float near = -std::numeric_limits<float>::infinity();
    float far = std::numeric_limits<float>::infinity();
    int axis = -1;
    bool inside = true;
    for (int i = 0; i < 3; ++i) {
        if (std::abs(origin[i]) > half[i]) {
            inside = false;
        }
        // A ray parallel to these faces never crosses them, so it either misses for good or this
        // axis sets no limit.
        if (std::abs(direction[i]) < kParallel) {
            if (std::abs(origin[i]) > half[i]) {
                return std::nullopt;
            }
            continue;
        }
        float t0 = (-half[i] - origin[i]) / direction[i];
        float t1 = (half[i] - origin[i]) / direction[i];
        if (t0 > t1) {
            std::swap(t0, t1);
        }
        // The last slab to be entered is the face that is hit. With half extents 1, origin (-3,
        // 0.5, 0) and direction +x, the x slab spans 2 to 4 and the others are skipped, so near =
        // 2 on axis 0.
        if (t0 > near) {
            near = t0;
            axis = i;
        }
        far = std::min(far, t1);
    }
    // The axis stays -1 for a zero direction. An empty intersection is a miss, and a negative near
    // from outside means the box lies behind the origin.
    if (inside || axis < 0 || near > far || near < 0.0f) {
        return std::nullopt;
    }
    // A ray moving towards positive values enters through the negative face, so the normal opposes
    // the motion.
    return Entry{near, axis, direction[axis] > 0.0f ? -1.0f : 1.0f};
}

// Clamping gives the nearest point of the box; a point inside clamps to itself and yields zero.
float ClosestDistanceSquaredToBox(Vector3 localPoint, Vector3 half) {
    Vector3 closest = glm::clamp(localPoint, -half, half);
    Vector3 offset = localPoint - closest;
    return glm::dot(offset, offset);
}

struct Local {
    Vector3 origin;
    Vector3 direction;
};

// Only rotates and shifts, so lengths are unchanged and a distance found in box space holds along
// the world ray too.
Local ToBoxSpace(const Ray& ray, const ColliderShape& box) {
    Quaternion inverse = glm::inverse(box.rotation);
    return {inverse * (ray.origin - box.center), inverse * ray.direction};
}

// Serves both casts: `offset` is 0 for a ray and the radius for a sphere, whose centre stops that
// far short of the plane.
std::optional<Contact> RayPlane(const Ray& ray, const ColliderShape& plane, float offset,
                                float maxDistance) {
    float height = ray.origin.y - plane.center.y;
    // A centre closer to the plane than the offset already overlaps it, and a level path never
    // reaches it.
    if (std::abs(ray.direction.y) < kParallel || std::abs(height) < offset) {
        return std::nullopt;
    }
    float side = height >= 0.0f ? 1.0f : -1.0f;
    // Solves for the centre reaching the offset height on its own side. With the plane at 0,
    // offset 0.5 and a start at height 3 going straight down, this is (0.5 - 3) / -1 = 2.5. Moving
    // away gives a negative distance, rejected below.
    float distance = (plane.center.y + side * offset - ray.origin.y) / ray.direction.y;
    if (distance < 0.0f || distance > maxDistance) {
        return std::nullopt;
    }
    Vector3 at = ray.GetPoint(distance);
    Vector3 touch(at.x, plane.center.y, at.z);
    if (plane.bounded && (std::abs(touch.x - plane.center.x) > plane.halfExtents.x ||
                          std::abs(touch.z - plane.center.z) > plane.halfExtents.z)) {
        return std::nullopt;
    }
    return Contact{distance, touch, Vector3(0.0f, side, 0.0f)};
}

// The first time a sphere of `radius` moving from `origin` touches a box centred on the origin:
// the entry into the box grown by the radius with rounded edges and corners, which is the union
// of three boxes grown along one axis each, twelve edge cylinders and eight corner spheres.
std::optional<float> EnterRoundedBox(Vector3 origin, Vector3 direction, Vector3 half,
                                     float radius) {
    std::optional<float> best;
    // Keeps the earliest entry that isn't behind the start. The caller must have ruled out a start
    // inside the rounded box, as the pieces don't detect that together.
    auto consider = [&](std::optional<float> distance) {
        if (distance && *distance >= 0.0f && (!best || *distance < *best)) {
            best = distance;
        }
    };
    for (int i = 0; i < 3; ++i) {
        Vector3 grown = half;
        grown[i] += radius;
        if (auto entry = EnterBox(origin, direction, grown)) {
            consider(entry->distance);
        }
    }
    // Edges parallel to axis i: dropping that axis turns each cylinder into a circle in the j, k
    // plane, solved as a quadratic.
    for (int i = 0; i < 3; ++i) {
        int j = (i + 1) % 3;
        int k = (i + 2) % 3;
        float a = direction[j] * direction[j] + direction[k] * direction[k];
        // Motion along the edge never crosses the cylinder's side; the grown boxes and corner
        // spheres cover the ends.
        if (a < kParallel) {
            continue;
        }
        for (float sj : {-1.0f, 1.0f}) {
            for (float sk : {-1.0f, 1.0f}) {
                float oj = origin[j] - sj * half[j];
                float ok = origin[k] - sk * half[k];
                float b = oj * direction[j] + ok * direction[k];
                float c = oj * oj + ok * ok - radius * radius;
                float discriminant = b * b - a * c;
                if (discriminant < 0.0f) {
                    continue;
                }
                float distance = (-b - std::sqrt(discriminant)) / a;
                // The quadratic treats the cylinder as endless, so hits beyond the edge's length
                // are discarded and left to the corner spheres.
                if (std::abs(origin[i] + direction[i] * distance) <= half[i]) {
                    consider(distance);
                }
            }
        }
    }
    for (float sx : {-1.0f, 1.0f}) {
        for (float sy : {-1.0f, 1.0f}) {
            for (float sz : {-1.0f, 1.0f}) {
                Vector3 corner(sx * half.x, sy * half.y, sz * half.z);
                consider(EnterSphere(origin, direction, corner, radius));
            }
        }
    }
    return best;
}

bool SphereSphere(const ColliderShape& a, const ColliderShape& b) {
    Vector3 offset = a.center - b.center;
    float reach = a.radius + b.radius;
    return glm::dot(offset, offset) <= reach * reach;
}

bool SphereBox(const ColliderShape& sphere, const ColliderShape& box) {
    // In box space the question becomes whether the box's nearest point is within the radius.
    Vector3 local = glm::inverse(box.rotation) * (sphere.center - box.center);
    return ClosestDistanceSquaredToBox(local, box.halfExtents) <= sphere.radius * sphere.radius;
}

// Separating axes: the three face axes of each box and the nine edge cross products.
bool BoxBox(const ColliderShape& a, const ColliderShape& b) {
    glm::mat3 axesA = glm::mat3_cast(a.rotation);
    glm::mat3 axesB = glm::mat3_cast(b.rotation);
    float r[3][3];
    float absR[3][3];
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            r[i][j] = glm::dot(axesA[i], axesB[j]);
            // The small margin matters for nearly parallel edges: their cross product is close to
            // zero, and rounding alone could otherwise look like a gap.
            absR[i][j] = std::abs(r[i][j]) + 1e-6f;
        }
    }
    Vector3 offsetWorld = b.center - a.center;
    // The offset in a's axes, so the face tests of a can read its components directly.
    Vector3 t(glm::dot(offsetWorld, axesA[0]), glm::dot(offsetWorld, axesA[1]),
              glm::dot(offsetWorld, axesA[2]));
    const Vector3& ha = a.halfExtents;
    const Vector3& hb = b.halfExtents;
    for (int i = 0; i < 3; ++i) {
        float ra = ha[i];
        // The reach of b along this axis: each half extent weighted by how far its axis leans that
        // way. A single axis with a gap proves the boxes apart.
        float rb = hb[0] * absR[i][0] + hb[1] * absR[i][1] + hb[2] * absR[i][2];
        if (std::abs(t[i]) > ra + rb) {
            return false;
        }
    }
    for (int j = 0; j < 3; ++j) {
        float ra = ha[0] * absR[0][j] + ha[1] * absR[1][j] + ha[2] * absR[2][j];
        float rb = hb[j];
        float distance = std::abs(t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j]);
        if (distance > ra + rb) {
            return false;
        }
    }
    for (int i = 0; i < 3; ++i) {
        int i1 = (i + 1) % 3;
        int i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            int j1 = (j + 1) % 3;
            int j2 = (j + 2) % 3;
            // For the axis a[i] x b[j], the extents along i and j drop out because the cross
            // product is perpendicular to both. It isn't normalised, but both sides of the
            // comparison scale by the same length.
            float ra = ha[i1] * absR[i2][j] + ha[i2] * absR[i1][j];
            float rb = hb[j1] * absR[i][j2] + hb[j2] * absR[i][j1];
            float distance = std::abs(t[i2] * r[i1][j] - t[i1] * r[i2][j]);
            if (distance > ra + rb) {
                return false;
            }
        }
    }
    return true;
}

bool WithinPlaneBounds(const ColliderShape& plane, const Aabb& box) {
    if (!plane.bounded) {
        return true;
    }
    return box.min.x <= plane.center.x + plane.halfExtents.x &&
           box.max.x >= plane.center.x - plane.halfExtents.x &&
           box.min.z <= plane.center.z + plane.halfExtents.z &&
           box.max.z >= plane.center.z - plane.halfExtents.z;
}

bool PlaneOther(const ColliderShape& plane, const ColliderShape& other) {
    switch (other.kind) {
        case ColliderShape::Kind::Sphere: {
            float dy = other.center.y - plane.center.y;
            float dx = 0.0f;
            float dz = 0.0f;
            // Distance beyond the rectangle's rim, zero above or below it. With a half extent of 5
            // and a centre 7 away in x, dx is 2. Unbounded planes leave both at zero, so height
            // alone decides.
            if (plane.bounded) {
                dx =
                    std::max(std::abs(other.center.x - plane.center.x) - plane.halfExtents.x, 0.0f);
                dz =
                    std::max(std::abs(other.center.z - plane.center.z) - plane.halfExtents.z, 0.0f);
            }
            return dx * dx + dy * dy + dz * dz <= other.radius * other.radius;
        }
        case ColliderShape::Kind::Box: {
            glm::mat3 axes = glm::mat3_cast(other.rotation);
            // Half the box's world height. A cube with half extents 1 turned 45 degrees about z
            // reaches 0.707 + 0.707, about 1.414.
            float reach = 0.0f;
            for (int i = 0; i < 3; ++i) {
                reach += std::abs(axes[i].y) * other.halfExtents[i];
            }
            return std::abs(other.center.y - plane.center.y) <= reach &&
                   WithinPlaneBounds(plane, other.Bounds());
        }
        case ColliderShape::Kind::Plane:
            // Two planes meet only at the same height, within a small tolerance; an unbounded one
            // covers any rectangle, so its bounds aren't needed.
            return std::abs(other.center.y - plane.center.y) <= 1e-4f &&
                   (!other.bounded || WithinPlaneBounds(plane, other.Bounds()));
    }
    return false;
}

}  // namespace

std::optional<Contact> CastRay(const Ray& ray, const ColliderShape& shape, float maxDistance) {
    switch (shape.kind) {
        case ColliderShape::Kind::Sphere: {
            auto distance = EnterSphere(ray.origin, ray.direction, shape.center, shape.radius);
            if (!distance || *distance > maxDistance) {
                return std::nullopt;
            }
            Vector3 point = ray.GetPoint(*distance);
            return Contact{*distance, point, math::NormalizedOrZero(point - shape.center)};
        }
        case ColliderShape::Kind::Box: {
            Local local = ToBoxSpace(ray, shape);
            auto entry = EnterBox(local.origin, local.direction, shape.halfExtents);
            if (!entry || entry->distance > maxDistance) {
                return std::nullopt;
            }
            Vector3 normal(0.0f);
            // The normal is set in box space and rotated back, while the point comes straight from
            // the world ray.
            normal[entry->axis] = entry->side;
            return Contact{entry->distance, ray.GetPoint(entry->distance), shape.rotation * normal};
        }
        case ColliderShape::Kind::Plane:
            return RayPlane(ray, shape, 0.0f, maxDistance);
    }
    return std::nullopt;
}

std::optional<Contact> CastSphere(const Ray& ray, float radius, const ColliderShape& shape,
                                  float maxDistance) {
    if (radius <= 0.0f) {
        return CastRay(ray, shape, maxDistance);
    }
    switch (shape.kind) {
        case ColliderShape::Kind::Sphere: {
            // A shape of radius 1 and a moving sphere of radius 0.5 meet when the centres are 1.5
            // apart; the touching point is then put back on the shape's own surface.
            auto distance =
                EnterSphere(ray.origin, ray.direction, shape.center, shape.radius + radius);
            if (!distance || *distance > maxDistance) {
                return std::nullopt;
            }
            Vector3 normal = math::NormalizedOrZero(ray.GetPoint(*distance) - shape.center);
            return Contact{*distance, shape.center + normal * shape.radius, normal};
        }
        case ColliderShape::Kind::Box: {
            Local local = ToBoxSpace(ray, shape);
            // Rejects a start in overlap, which EnterRoundedBox relies on. Exact touching passes,
            // so it can still give a hit at distance zero.
            if (ClosestDistanceSquaredToBox(local.origin, shape.halfExtents) < radius * radius) {
                return std::nullopt;
            }
            auto distance =
                EnterRoundedBox(local.origin, local.direction, shape.halfExtents, radius);
            if (!distance || *distance > maxDistance) {
                return std::nullopt;
            }
            Vector3 centre = local.origin + local.direction * *distance;
            // The box point nearest the stopped centre is where they touch, and the line from it
            // to the centre gives the normal, slanted at edges and corners.
            Vector3 touch = glm::clamp(centre, -shape.halfExtents, shape.halfExtents);
            Vector3 normal = math::NormalizedOrZero(centre - touch);
            return Contact{*distance, shape.center + shape.rotation * touch,
                           shape.rotation * normal};
        }
        case ColliderShape::Kind::Plane:
            return RayPlane(ray, shape, radius, maxDistance);
    }
    return std::nullopt;
}

// Planes are taken out first, then spheres, so BoxBox is left with two boxes. Arguments are
// swapped where a helper expects the plane or the sphere first.
bool Overlap(const ColliderShape& a, const ColliderShape& b) {
    using Kind = ColliderShape::Kind;
    if (a.kind == Kind::Plane) {
        return PlaneOther(a, b);
    }
    if (b.kind == Kind::Plane) {
        return PlaneOther(b, a);
    }
    if (a.kind == Kind::Sphere && b.kind == Kind::Sphere) {
        return SphereSphere(a, b);
    }
    if (a.kind == Kind::Sphere) {
        return SphereBox(a, b);
    }
    if (b.kind == Kind::Sphere) {
        return SphereBox(b, a);
    }
    return BoxBox(a, b);
}

bool OverlapsSphere(const ColliderShape& shape, Vector3 center, float radius) {
    // Only kind, centre and radius are set, as the sphere branches of the overlap tests read
    // nothing else.
    ColliderShape sphere;
    sphere.kind = ColliderShape::Kind::Sphere;
    sphere.center = center;
    sphere.radius = radius;
    return Overlap(shape, sphere);
}

}  // namespace shoal::engine::shapes
