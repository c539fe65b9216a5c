#include "frontend/Mesh.h"

#include <algorithm>
#include <cmath>

namespace shoal::frontend {

using engine::Vector3;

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

Mesh BoatMesh(int level) {
    const BoatColours colours = palette::ForBoatLevel(level);
    Mesh mesh;
    // Deck outline at the gunwale and the narrower keel line below it.
    constexpr float halfWidth = 0.32f;
    constexpr float deck = 0.22f;
    constexpr float keel = -0.10f;
    const Vector3 bow{0.0f, deck + 0.04f, 0.55f};
    const Vector3 bowKeel{0.0f, keel, 0.45f};
    const Vector3 portFore{-halfWidth, deck, 0.18f}, starFore{halfWidth, deck, 0.18f};
    const Vector3 portAft{-halfWidth * 0.9f, deck, -0.45f}, starAft{halfWidth * 0.9f, deck, -0.45f};
    const Vector3 portForeKeel{-halfWidth * 0.6f, keel, 0.15f};
    const Vector3 starForeKeel{halfWidth * 0.6f, keel, 0.15f};
    const Vector3 portAftKeel{-halfWidth * 0.55f, keel, -0.42f};
    const Vector3 starAftKeel{halfWidth * 0.55f, keel, -0.42f};

    const Rgba hullDark = colours.hull.Scaled(0.8f);
    mesh.Add(bow, portFore, portForeKeel, colours.hull);
    mesh.Add(bow, portForeKeel, bowKeel, hullDark);
    mesh.Add(bow, starFore, starForeKeel, colours.hull);
    mesh.Add(bow, starForeKeel, bowKeel, hullDark);
    mesh.AddQuad(portFore, portAft, portAftKeel, portForeKeel, colours.hull);
    mesh.AddQuad(starFore, starAft, starAftKeel, starForeKeel, colours.hull);
    mesh.AddQuad(portAft, starAft, starAftKeel, portAftKeel, hullDark);
    // A stripe along the gunwale.
    const Vector3 down{0.0f, -0.07f, 0.0f};
    mesh.AddQuad(portFore, portAft, portAft + down, portFore + down, colours.stripe);
    mesh.AddQuad(starFore, starAft, starAft + down, starFore + down, colours.stripe);
    // Deck.
    mesh.Add(bow, starFore, portFore, palette::Deck);
    mesh.AddQuad(portFore, starFore, starAft, portAft, palette::Deck);

    // The cabin grows with the level; higher levels get a funnel.
    const float cabinHeight = 0.18f + 0.04f * static_cast<float>(std::min(level, 5));
    const float cabinLength = 0.26f + 0.03f * static_cast<float>(std::min(level, 5));
    mesh.AddBox({-0.2f, deck, -0.36f}, {0.2f, deck + cabinHeight, -0.36f + cabinLength},
                colours.cabin, colours.hull.Scaled(1.1f));
    if (level >= 2) {
        const float top = deck + cabinHeight;
        mesh.AddBox({-0.06f, top, -0.30f}, {0.06f, top + 0.16f, -0.20f}, colours.stripe,
                    colours.stripe.Scaled(0.6f));
    }
    return mesh;
}

Mesh FishMesh(game::FishType type) {
    const FishColours colours = palette::ForFish(type);
    Mesh mesh;
    const Vector3 nose{0.0f, 0.0f, 0.5f};
    const Vector3 left{-0.22f, 0.0f, 0.06f}, right{0.22f, 0.0f, 0.06f};
    const Vector3 back{0.0f, 0.0f, -0.28f};
    const Vector3 ridge{0.0f, 0.10f, 0.08f};
    const Vector3 keel{0.0f, -0.09f, 0.08f};
    mesh.Add(nose, left, ridge, colours.body);
    mesh.Add(nose, ridge, right, colours.body.Scaled(0.9f));
    mesh.Add(left, back, ridge, colours.body.Scaled(0.85f));
    mesh.Add(ridge, back, right, colours.body.Scaled(0.75f));
    mesh.Add(nose, keel, left, colours.belly);
    mesh.Add(nose, right, keel, colours.belly);
    mesh.Add(left, keel, back, colours.belly.Scaled(0.9f));
    mesh.Add(keel, right, back, colours.belly.Scaled(0.9f));
    // Tail fin, spread flat so it shows from above, and a dorsal fin.
    mesh.Add(back, {-0.2f, 0.04f, -0.52f}, {0.2f, 0.04f, -0.52f}, colours.fin);
    mesh.Add(ridge, {0.0f, 0.22f, -0.06f}, {0.0f, 0.05f, -0.14f}, colours.fin);
    return mesh;
}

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
    return mesh;
}

}  // namespace shoal::frontend
