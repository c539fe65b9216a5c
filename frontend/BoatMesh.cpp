/*
 * Builds the mesh of a boat in code. The level selects one of five builders; each lays down a hull
 * through AddHull and then stands boxes, quads and triangles on it in the boat's own space, using
 * the palette's colours for that level. The steamer's funnel constants are shared with
 * SmokeOutlets, so the smoke positions follow the drawn funnels.
 */
#include <algorithm>
#include <array>

#include "frontend/Mesh.h"

namespace shoal::frontend {
namespace {

using engine::Vector3;

// The shape of a hull in the boat's own space (+z to the bow, one unit long).
struct HullShape {
    // The builders fill these fields by position and all are floats, so reordering them would
    // compile and silently distort every hull.
    float halfWidth;
    float deck;  // height of the gunwale
    // A height like `deck`; the shapes here pass negative values, which puts the bottom below y =
    // 0.
    float keel;
    // `bow` and `stern` are z positions, not lengths: 0.5 and -0.42 make a hull 0.92 long.
    float bow;
    float stern;
};

// A hull with a pointed bow, a stripe along the gunwale and a deck (or, for an open boat, its
// floor) inside.
void AddHull(Mesh& mesh, const HullShape& shape, const BoatColours& colours) {
    const float w = shape.halfWidth;
    // The pointed part takes the front 0.37 of the hull; a bow at 0.5 puts its shoulders at z
    // 0.13.
    const float fore = shape.bow - 0.37f;
    const Vector3 bow{0.0f, shape.deck + 0.04f, shape.bow};
    const Vector3 bowKeel{0.0f, shape.keel, shape.bow - 0.1f};
    const Vector3 portFore{-w, shape.deck, fore}, starFore{w, shape.deck, fore};
    const Vector3 portAft{-w * 0.9f, shape.deck, shape.stern};
    const Vector3 starAft{w * 0.9f, shape.deck, shape.stern};
    // The bottom corners are drawn in so that the sides slope: a half width of 0.27 shrinks to
    // 0.162 here.
    const Vector3 portForeKeel{-w * 0.6f, shape.keel, fore - 0.03f};
    const Vector3 starForeKeel{w * 0.6f, shape.keel, fore - 0.03f};
    const Vector3 portAftKeel{-w * 0.55f, shape.keel, shape.stern + 0.03f};
    const Vector3 starAftKeel{w * 0.55f, shape.keel, shape.stern + 0.03f};

    const Rgba hullDark = colours.hull.Scaled(0.8f);
    mesh.Add(bow, portFore, portForeKeel, colours.hull);
    mesh.Add(bow, portForeKeel, bowKeel, hullDark);
    mesh.Add(bow, starFore, starForeKeel, colours.hull);
    mesh.Add(bow, starForeKeel, bowKeel, hullDark);
    mesh.AddQuad(portFore, portAft, portAftKeel, portForeKeel, colours.hull);
    mesh.AddQuad(starFore, starAft, starAftKeel, starForeKeel, colours.hull);
    mesh.AddQuad(portAft, starAft, starAftKeel, portAftKeel, hullDark);
    // The stripe hangs straight down from the gunwale while the side slopes inwards, so it stands
    // clear of the hull instead of sharing its plane.
    const Vector3 down{0.0f, -0.06f, 0.0f};
    mesh.AddQuad(portFore, portAft, portAft + down, portFore + down, colours.stripe);
    mesh.AddQuad(starFore, starAft, starAft + down, starFore + down, colours.stripe);
    mesh.Add(bow, portFore + down, starFore + down, colours.stripe);
    // The rim round the deck, so the hull's colour reads from above.
    const float rim = 0.05f;
    // Lifts the inner deck slightly above the hull-coloured faces drawn below it; in the same
    // plane the two would flicker.
    const Vector3 in{0.0f, 0.005f, 0.0f};
    const Vector3 portForeIn = portFore + Vector3(rim, 0.0f, 0.0f) + in;
    const Vector3 starForeIn = starFore - Vector3(rim, 0.0f, 0.0f) + in;
    const Vector3 portAftIn = portAft + Vector3(rim, 0.0f, rim) + in;
    const Vector3 starAftIn = starAft + Vector3(-rim, 0.0f, rim) + in;
    const Vector3 bowIn = bow + Vector3(0.0f, 0.0f, -rim * 2.0f) + in;
    mesh.Add(bow, starFore, portFore, colours.hull);
    mesh.AddQuad(portFore, starFore, starAft, portAft, colours.hull);
    mesh.Add(bowIn, starForeIn, portForeIn, colours.deck);
    mesh.AddQuad(portForeIn, starForeIn, starAftIn, portAftIn, colours.deck);
}

// A pole from `foot` `height` high with a pennant of `colour` at its top.
void AddFlag(Mesh& mesh, Vector3 foot, float height, const Rgba& colour, float size = 0.14f) {
    const Rgba pole{0.85f, 0.85f, 0.82f, 1.0f};
    mesh.AddBox(foot - Vector3(0.012f, 0.0f, 0.012f), foot + Vector3(0.012f, height, 0.012f), pole,
                pole);
    const Vector3 top = foot + Vector3(0.0f, height, 0.0f);
    // The pennant flies towards the stern: at size 0.14 its edge runs 0.084 down the pole, and the
    // tip lies 0.14 aft at half that drop.
    mesh.Add(top, top - Vector3(0.0f, size * 0.6f, 0.0f), top + Vector3(0.0f, -size * 0.3f, -size),
             colour);
}

void AddRowingBoat(Mesh& mesh, const BoatColours& colours) {
    AddHull(mesh, {0.27f, 0.15f, -0.08f, 0.5f, -0.42f}, colours);
    // The benches' tops at 0.16 only just clear the floor, which AddHull puts at 0.155 for this
    // shape; lower ones would disappear under it.
    for (float z : {0.12f, -0.2f}) {
        mesh.AddBox(Vector3(-0.24f, 0.12f, z - 0.04f), Vector3(0.24f, 0.16f, z + 0.04f),
                    colours.cabin, colours.cabin);
    }
    // Oars out to both sides, their blades painted.
    for (float sign : {-1.0f, 1.0f}) {
        const Vector3 grip{sign * 0.12f, 0.2f, -0.04f};
        const Vector3 blade{sign * 0.55f, 0.04f, -0.2f};
        mesh.AddQuad(grip, blade, blade + Vector3(0.0f, 0.0f, 0.03f),
                     grip + Vector3(0.0f, 0.0f, 0.03f), colours.stripe);
        mesh.AddBox(blade - Vector3(0.1f, 0.01f, 0.05f), blade + Vector3(0.1f, 0.01f, 0.07f),
                    colours.accent, colours.accent);
    }
}

void AddLaunch(Mesh& mesh, const BoatColours& colours) {
    AddHull(mesh, {0.3f, 0.2f, -0.1f, 0.55f, -0.45f}, colours);
    // Repeats the deck height passed to AddHull; the two must change together or the fittings
    // float or sink.
    const float deck = 0.2f;
    // The windscreen and its cockpit, the outboard motor at the stern.
    mesh.AddBox({-0.22f, deck, 0.02f}, {0.22f, deck + 0.12f, 0.2f}, colours.cabin, colours.cabin);
    // The pane rises from the front top edge of the box before it and leans aft, from z 0.2 to
    // 0.12.
    mesh.AddQuad({-0.2f, deck + 0.12f, 0.2f}, {0.2f, deck + 0.12f, 0.2f},
                 {0.2f, deck + 0.24f, 0.12f}, {-0.2f, deck + 0.24f, 0.12f},
                 {0.35f, 0.6f, 0.85f, 1.0f});
    // Reaches from z -0.55 to -0.43 and so overlaps the stern at -0.45 by 0.02, which keeps the
    // motor attached to the hull.
    mesh.AddBox({-0.08f, deck - 0.05f, -0.55f}, {0.08f, deck + 0.16f, -0.43f}, colours.accent,
                colours.accent.Scaled(1.4f));
    mesh.AddBox({-0.2f, deck, -0.3f}, {0.2f, deck + 0.06f, -0.1f}, colours.hull, colours.hull);
    AddFlag(mesh, {0.0f, deck, -0.42f}, 0.28f, {0.95f, 0.2f, 0.2f, 1.0f}, 0.1f);
}

void AddSailingBoat(Mesh& mesh, const BoatColours& colours) {
    AddHull(mesh, {0.27f, 0.2f, -0.12f, 0.6f, -0.45f}, colours);
    const float deck = 0.2f;
    mesh.AddBox({-0.15f, deck, -0.32f}, {0.15f, deck + 0.1f, -0.02f}, colours.cabin,
                colours.stripe.Mixed(colours.cabin, 0.6f));
    const Vector3 mast{0.0f, deck, 0.12f};
    constexpr float height = 1.15f;
    mesh.AddBox(mast - Vector3(0.02f, 0.0f, 0.02f), mast + Vector3(0.02f, height, 0.02f),
                colours.cabin, colours.cabin);
    // The mainsail swings out over one side on its boom; the jib runs to the bow.
    const Vector3 top = mast + Vector3(0.0f, height, 0.0f);
    // The foot of the sail lies 0.1 above the deck, level with the cabin roof it passes over.
    const Vector3 tack = mast + Vector3(0.0f, 0.1f, 0.0f);
    const Vector3 clew = mast + Vector3(0.22f, 0.1f, -0.52f);
    // The midpoint of the sail's rear edge, lowered by 0.15: top at y 1.35 and clew at 0.3 average
    // 0.825, which becomes 0.675. It splits the sail into two triangles of different colour that
    // share the edge from tack to middle.
    const Vector3 middle = (top + clew) * 0.5f + Vector3(0.0f, -0.15f, 0.0f);
    mesh.Add(top, tack, middle, colours.accent);
    mesh.Add(middle, tack, clew, colours.stripe);
    // The jib starts 0.15 below the masthead and ends at z 0.56, just short of the bow tip at 0.6.
    mesh.Add(top - Vector3(0.0f, 0.15f, 0.0f), mast + Vector3(0.0f, 0.1f, 0.0f),
             {0.0f, deck + 0.05f, 0.56f}, colours.accent.Scaled(0.95f));
    AddFlag(mesh, top, 0.08f, {0.95f, 0.2f, 0.2f, 1.0f}, 0.12f);
}

void AddTrawler(Mesh& mesh, const BoatColours& colours) {
    AddHull(mesh, {0.34f, 0.24f, -0.12f, 0.55f, -0.45f}, colours);
    const float deck = 0.24f;
    // The wheelhouse with its band of windows and a roof of the hull's colour.
    mesh.AddBox({-0.2f, deck, -0.12f}, {0.2f, deck + 0.24f, 0.14f}, colours.cabin,
                colours.hull.Scaled(1.1f));
    // Sticks out 0.005 past the wheelhouse at the sides and front, so the windows show there; its
    // rear face stays inside the house, leaving the back plain.
    mesh.AddBox({-0.205f, deck + 0.13f, -0.06f}, {0.205f, deck + 0.19f, 0.145f},
                {0.15f, 0.22f, 0.32f, 1.0f}, {0.15f, 0.22f, 0.32f, 1.0f});
    // The boom from the mast over the working deck, and the net drum at the stern.
    const Vector3 mast{0.0f, deck, 0.3f};
    mesh.AddBox(mast - Vector3(0.025f, 0.0f, 0.025f), mast + Vector3(0.025f, 0.6f, 0.025f),
                colours.stripe, colours.stripe);
    // A flat strip that falls from 0.55 to 0.25 above the deck on its way aft. Over the rear of
    // the wheelhouse it is still about 0.375 up, clear of the roof at 0.24.
    mesh.AddQuad(mast + Vector3(-0.02f, 0.55f, 0.0f), mast + Vector3(0.02f, 0.55f, 0.0f),
                 {0.02f, deck + 0.25f, -0.42f}, {-0.02f, deck + 0.25f, -0.42f},
                 colours.accent.Scaled(0.8f));
    mesh.AddBox({-0.22f, deck, -0.4f}, {0.22f, deck + 0.1f, -0.28f}, {0.25f, 0.25f, 0.28f, 1.0f},
                colours.accent);
    AddFlag(mesh, mast + Vector3(0.0f, 0.6f, 0.0f), 0.12f, colours.accent, 0.16f);
}

// A liner's colours run through the flags strung along it.
constexpr std::array<Rgba, 4> Bunting{{{0.95f, 0.25f, 0.2f, 1.0f},
                                       {1.0f, 0.85f, 0.2f, 1.0f},
                                       {0.25f, 0.7f, 0.35f, 1.0f},
                                       {0.25f, 0.5f, 0.95f, 1.0f}}};

constexpr float SteamerDeck = 0.26f;
// Measured from the deck: 0.26 + 0.46 puts the funnel tops at 0.72.
constexpr float FunnelTop = SteamerDeck + 0.46f;
constexpr std::array<float, 2> FunnelsAt{-0.16f, 0.0f};
// Both the upper bound of the clamp in BoatMesh and the first level with smoke. Raising it alone
// would still draw a steamer at level 4, but without outlets.
constexpr int FirstSteamerLevel = 4;

void AddSteamer(Mesh& mesh, const BoatColours& colours) {
    AddHull(mesh, {0.36f, SteamerDeck, -0.12f, 0.56f, -0.46f}, colours);
    const float deck = SteamerDeck;
    // Two tiers of decks, a bridge and two funnels.
    mesh.AddBox({-0.26f, deck, -0.36f}, {0.26f, deck + 0.14f, 0.2f}, colours.cabin, colours.deck);
    // Rests on the first tier's top at deck + 0.14; its own top at deck + 0.26 is where the
    // funnels start.
    mesh.AddBox({-0.2f, deck + 0.14f, -0.28f}, {0.2f, deck + 0.26f, 0.12f}, colours.cabin,
                colours.cabin);
    // Wider than the first tier by 0.005 on each side but shorter than it, so the dark band shows
    // only along the flanks.
    mesh.AddBox({-0.265f, deck + 0.06f, -0.34f}, {0.265f, deck + 0.09f, 0.18f},
                {0.15f, 0.22f, 0.32f, 1.0f}, {0.15f, 0.22f, 0.32f, 1.0f});
    for (float z : FunnelsAt) {
        mesh.AddBox({-0.06f, deck + 0.26f, z - 0.06f}, {0.06f, FunnelTop, z + 0.06f},
                    colours.accent, {0.1f, 0.1f, 0.12f, 1.0f});
        // The dark cap is 0.002 larger all round, so its sides do not coincide with the funnel's.
        mesh.AddBox({-0.062f, FunnelTop - 0.05f, z - 0.062f}, {0.062f, FunnelTop, z + 0.062f},
                    {0.1f, 0.1f, 0.12f, 1.0f}, {0.1f, 0.1f, 0.12f, 1.0f});
    }
    // Masts fore and aft with bunting between them.
    const Vector3 fore{0.0f, deck, 0.42f};
    const Vector3 aft{0.0f, deck + 0.26f, -0.34f};
    AddFlag(mesh, fore, 0.55f, Bunting[0]);
    AddFlag(mesh, aft, 0.4f, Bunting[3]);
    const Vector3 from = fore + Vector3(0.0f, 0.5f, 0.0f);
    const Vector3 to = aft + Vector3(0.0f, 0.36f, 0.0f);
    constexpr int pennants = 7;
    for (int i = 0; i < pennants; ++i) {
        // Centres each pennant in its own seventh of the line: the first sits at about 0.07 and
        // the last at 0.93, so none lands on a mast.
        const float t = (static_cast<float>(i) + 0.5f) / pennants;
        // The sag is a parabola, zero at both masts and deepest in the middle, at 0.12 * 0.25 =
        // 0.03.
        const Vector3 at = from + (to - from) * t - Vector3(0.0f, 0.12f * t * (1.0f - t), 0.0f);
        // Half a pennant's width: 0.05 of the line, so each covers 0.1 of a spacing of about 0.143
        // and gaps remain.
        const Vector3 step = (to - from) * (0.35f / pennants);
        mesh.Add(at - step, at + step, at + Vector3(0.0f, -0.07f, 0.0f),
                 Bunting[static_cast<std::size_t>(i) % Bunting.size()]);
    }
}

}  // namespace

Mesh BoatMesh(int level) {
    const BoatColours colours = palette::ForBoatLevel(level);
    Mesh mesh;
    // Negative levels draw the rowing boat and levels above 4 the steamer. The palette above
    // receives the level unclamped.
    switch (std::clamp(level, 0, FirstSteamerLevel)) {
        case 0:
            AddRowingBoat(mesh, colours);
            break;
        case 1:
            AddLaunch(mesh, colours);
            break;
        case 2:
            AddSailingBoat(mesh, colours);
            break;
        case 3:
            AddTrawler(mesh, colours);
            break;
        default:
            AddSteamer(mesh, colours);
            break;
    }
    mesh.Smooth();
    return mesh;
}

// The span views a static array, so it stays valid after the return; levels below the first
// steamer get an empty one. Points are in the boat's own space, one per funnel, and another entry
// in FunnelsAt needs another one here.
std::span<const engine::Vector3> SmokeOutlets(int level) {
    static constexpr std::array<Vector3, FunnelsAt.size()> funnelTops{
        {{0.0f, FunnelTop, FunnelsAt[0]}, {0.0f, FunnelTop, FunnelsAt[1]}}};
    if (level >= FirstSteamerLevel) {
        return funnelTops;
    }
    return {};
}

}  // namespace shoal::frontend
