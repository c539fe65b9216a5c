/*
 * Reads the running game's objects and rebuilds the whole picture of the lake from them each
 * frame. Draw picks the region's art, describes the view and water, and then lets one pen collect
 * fish, lanes, boats, lines and effects, while world texts go to a separate screen batch. The view
 * has to be described before the pen places instances, because their level of detail is worked out
 * from it. Boat and fish meshes and the scenery are built on first need and kept, and the draw
 * list holds their addresses, so this object must outlive the use of the list.
 */
#include "frontend/WorldRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/camera/Camera.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/fx/Animator.h"
#include "engine/fx/LineRenderer.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/fx/TrailRenderer.h"
#include "engine/physics/WaterPlane.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "frontend/Projector.h"
#include "frontend/Scenery.h"
#include "frontend/ScreenBatch.h"
#include "frontend/TextPainter.h"
#include "frontend/TextStagger.h"
#include "frontend/WorldPen.h"
#include "game/boats/Boat.h"
#include "game/boats/BoatEllipseMoverCreator.h"
#include "game/boats/BoatFishNetAnimator.h"
#include "game/boats/BoatFishing.h"
#include "game/boats/FishingLine.h"
#include "game/boats/ManFishing.h"
#include "game/fishing/FishModel.h"
#include "game/fishing/FishSwim.h"
#include "game/presentation/StudyFishing.h"
#include "game/session/Level.h"

namespace shoal::frontend {
namespace {

using engine::Vector3;

constexpr float Pi = std::numbers::pi_v<float>;
// World lengths of the shapes at scale 1.
constexpr float BoatLength = 3.0f;
constexpr float FishLength = 1.6f;
constexpr float CatchLength = 1.6f;
constexpr float NetSize = 1.6f;
// World height of one unit of a world text's font size.
constexpr float WorldTextUnit = 0.03f;
// Marks on the water float this much above its rest height, clear of the waves.
constexpr float LiftOverWater = 0.12f;
// A fish's tail: beats per second of game time and the swing at the tail, as a share of length.
constexpr float TailBeatsPerSecond = 2.2f;
constexpr float TailSwing = 0.09f;
const engine::Vector3 SunDirection = glm::normalize(engine::Vector3(-0.45f, 1.0f, -0.35f));

bool IsFinite(engine::Quaternion q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

// Builds a matrix that scales first, then turns, then moves. Meshes are one unit long, so `length`
// times the object's own scale is the size in the world.
glm::mat4 Placement(const engine::Transform& transform, float length, bool flipped = false) {
    engine::Quaternion rotation = transform.rotation();
    // One bad component would spread through the matrix and lose the whole shape, so such a
    // rotation is replaced by none at all.
    if (!IsFinite(rotation)) {
        rotation = engine::math::Identity();
    }
    if (flipped) {
        // Multiplying on the right turns the mesh about its own up axis, before the object's
        // rotation applies.
        rotation = rotation * engine::math::AngleAxis(180.0f, engine::axis::Up);
    }
    glm::mat4 model = glm::translate(glm::mat4(1.0f), transform.position());
    model *= glm::mat4_cast(rotation);
    return glm::scale(model, transform.lossyScale() * length);
}

// A stable pseudo-random fraction for index i and salt, so decorations do not flicker.
float Hash(std::uint32_t i, std::uint32_t salt) {
    // Unsigned arithmetic wraps, which the mixing relies on. The added 1 keeps index 0 with salt 0
    // from staying zero through every step.
    std::uint32_t x = i * 747796405u + salt * 2891336453u + 1u;
    x ^= x >> 16;
    x *= 0x7feb352du;
    x ^= x >> 15;
    x *= 0x846ca68bu;
    x ^= x >> 16;
    // The low 24 bits fit a float exactly, so the result lies from 0 up to but not including 1.
    return static_cast<float>(x & 0xffffffu) / static_cast<float>(0x1000000u);
}

// `part` is lower case; compared in place, as this runs for every effect of every frame.
bool NameHas(const engine::GameObject& object, std::string_view part) {
    const std::string& name = object.name();
    // Only the name's letters are lowered, so a capital in `part` would never match. The cast is
    // needed because tolower is undefined for negative characters.
    const auto at = std::search(
        name.begin(), name.end(), part.begin(), part.end(),
        [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
    return at != name.end();
}

bool UnderCanvas(engine::Runtime& runtime, const engine::GameObject& object) {
    // The walk starts at the object itself, so a canvas on the object counts as well as one on a
    // parent.
    for (const engine::Transform* node = &object.transform(); node != nullptr;
         node = node->parent()) {
        for (const auto& component : node->gameObject().components()) {
            if (runtime.AsListed<engine::Canvas>(*component) != nullptr) {
                return true;
            }
        }
    }
    return false;
}

// The region's lanes, even while a tutorial hides them.
game::BoatEllipseMoverCreator* LanesOf(engine::Runtime& runtime) {
    const auto levels = runtime.ListOf<game::Level>();
    // Only the first level listed is asked. The result is null when no level exists, and callers
    // test for that.
    return levels.empty() ? nullptr : levels.front()->_ellipseMoverCreator;
}

// The height of the water as the player sees it: where the boats float.
float SurfaceHeight(engine::Runtime& runtime) {
    // The lanes win over the water plane because boats are placed by them; the plane serves when
    // there are no lanes, and 0 when there is neither.
    if (auto* lanes = LanesOf(runtime)) {
        return lanes->transform().position().y;
    }
    if (const auto waters = runtime.ListOf<engine::WaterPlane>(); !waters.empty()) {
        return waters.front()->transform().position().y + waters.front()->height;
    }
    return 0.0f;
}

glm::vec4 Vec(const Rgba& colour) {
    return {colour.r, colour.g, colour.b, colour.a};
}

// Half the lake's extent along x and z: its outermost lane and a margin of open water.
glm::vec2 ShoreRadii(game::BoatEllipseMoverCreator* lanes, float margin) {
    // Thirty units is the least extent on either axis, also without lanes.
    glm::vec2 radii{30.0f, 30.0f};
    if (lanes != nullptr) {
        for (const game::BoatEllipseSetting& lane : lanes->Settings()) {
            // The larger value is taken for each axis by itself, so x and z may come from
            // different lanes. A lane of 1.5 by 1 with length 30 and a margin of 1.2 reaches 54 by
            // 36.
            radii =
                glm::max(radii, glm::vec2(lane._xLenght, lane._yLenght) * lane._length * margin);
        }
    }
    return radii;
}

// Moves a point along the camera's view ray onto the water surface, so an effect placed above
// the water stays under the finger yet lies on the water.
Vector3 OntoSurface(const Projector& projector, Vector3 point, float surface) {
    const Vector3 eye = projector.CameraPosition();
    // A point close to the surface barely shifts on screen, so it is simply dropped straight down.
    // A point level with the eye must be too, since its ray never meets the water and the division
    // below would fail.
    if (std::abs(point.y - surface) < 0.5f || std::abs(point.y - eye.y) < 1e-4f) {
        return {point.x, surface, point.z};
    }
    // Solves for the height along the ray: with the eye at 20, the point at 5 and the water at 0,
    // t is -20 / -15, so the ray runs on a third further.
    const float t = (surface - eye.y) / (point.y - eye.y);
    // The water would be met behind the eye, so the point is dropped straight down instead.
    if (t <= 0.0f) {
        return {point.x, surface, point.z};
    }
    return eye + (point - eye) * t;
}

// Pieces thrown up and out, falling back with a flutter, fading as the burst ends. `scale`
// spreads the burst; `seconds` is how long it has flown.
void DrawConfetti(WorldPen& pen, Vector3 at, float scale, float p, float seconds) {
    constexpr std::uint32_t pieces = 72;
    constexpr float gravity = 2.6f;
    // Full strength until p reaches 0.7, then a straight fall to nothing at 1; at 0.85 half is
    // left.
    const float fade = 1.0f - std::clamp((p - 0.7f) / 0.3f, 0.0f, 1.0f);
    for (std::uint32_t i = 0; i < pieces; ++i) {
        // Each trait has its own salt, so direction, reach and height do not go together. The same
        // piece gets the same values every frame, and the burst needs no stored state.
        const float angle = 2.0f * Pi * Hash(i, 11);
        const float out = (1.0f + Hash(i, 12) * 2.2f) * scale;
        const float up = (2.0f + Hash(i, 13) * 2.0f) * scale;
        // Air slows the throw, so the pieces hang before they drift down.
        const float flown = 1.0f - std::exp(-2.2f * seconds);
        const float flutter = std::sin(seconds * (5.0f + 4.0f * Hash(i, 14)) + 6.0f * Hash(i, 15));
        // The throw levels off as `flown` nears 1 (0.89 after one second), while the fall grows
        // with the square of time, so gravity wins in the end.
        const Vector3 piece =
            at + Vector3(std::cos(angle), 0.0f, std::sin(angle)) * out * flown +
            Vector3(flutter * 0.15f * scale,
                    up * flown - gravity * 0.12f * scale * seconds * seconds, 0.0f);
        // The flutter also swings the size between half and full, as if the piece were turning
        // over.
        const float size = (0.04f + 0.04f * Hash(i, 16)) * scale * (0.75f + 0.25f * flutter);
        pen.Billboard(piece, size, palette::ConfettiPiece(static_cast<int>(i)).WithAlpha(fade));
    }
}

// Whether a ball round `centre` may show on the screen; what cannot is left out of the frame,
// so the GPU (a software one above all) shades none of its corners.
bool InView(const Projector& projector, Vector3 centre, float radius) {
    // The ball is tested in view space, where z is the distance ahead of the camera.
    const Vector3 view = projector.ToView(centre);
    const float near = projector.nearPlane();
    if (view.z + radius < near) {
        return false;
    }
    // A ball that crosses the near plane has no dependable place in pixels, so it is kept without
    // further tests.
    if (view.z - radius < near) {
        return true;
    }
    const SDL_FPoint at = projector.ViewToPixels(view);
    // The scale is taken at the ball's nearest depth, where it looks largest, so the test errs
    // towards keeping a shape.
    const float reach = radius * projector.PixelsPerUnit(view.z - radius);
    return at.x + reach > 0.0f && at.x - reach < static_cast<float>(projector.width()) &&
           at.y + reach > 0.0f && at.y - reach < static_cast<float>(projector.height());
}

// Soft puffs rising from a funnel's top and drifting aft, each growing and thinning as it goes.
// `size` is the boat's length.
void DrawFunnelSmoke(WorldPen& pen, Vector3 top, Vector3 aft, float size, double time) {
    constexpr int puffs = 4;
    constexpr double secondsPerPuff = 0.7;
    for (int i = 0; i < puffs; ++i) {
        // The puffs are spaced a quarter of the 2.8 second cycle apart, so one starts every 0.7
        // seconds. The sum stays in double until the fraction is taken, which keeps the motion
        // smooth at large times.
        const double age = time / (secondsPerPuff * puffs) + static_cast<double>(i) / puffs;
        const auto p = static_cast<float>(age - std::floor(age));
        const Vector3 at = top + Vector3(0.0f, p * 0.35f * size, 0.0f) + aft * (p * 0.3f * size);
        // A puff fades in over the first sixth of its life and is gone at the end, so its jump
        // back to the funnel is not seen.
        const float alpha = 0.7f * (1.0f - p) * std::clamp(p * 6.0f, 0.0f, 1.0f);
        pen.Billboard(at, (0.06f + 0.13f * p) * size, palette::Smoke.Scaled(1.3f).WithAlpha(alpha));
    }
}

// Draws a level circle as a chain of straight ribbons. The loop runs up to and including
// `segments`, where the angle is a full turn, so the last ribbon closes the ring.
void Ring(WorldPen& pen, Vector3 centre, float radius, float width, const Rgba& colour,
          int segments = 18) {
    Vector3 previous = centre + Vector3(radius, 0.0f, 0.0f);
    for (int i = 1; i <= segments; ++i) {
        const float angle = 2.0f * Pi * static_cast<float>(i) / static_cast<float>(segments);
        const Vector3 next =
            centre + Vector3(std::cos(angle) * radius, 0.0f, std::sin(angle) * radius);
        pen.Segment(previous, next, width, colour);
        previous = next;
    }
}

}  // namespace

WorldRenderer::WorldRenderer(TextPainter& text) : text_(text) {}

const LakeArt& WorldRenderer::ArtOf(engine::Runtime& runtime) {
    return artBook_.For(runtime.scenes().activeScene().name);
}

void WorldRenderer::PlaceScenery(engine::Runtime& runtime, const LakeArt& art, glm::vec3 centre,
                                 glm::vec2 shoreRadii, DrawList& list) {
    const std::string& region = runtime.scenes().activeScene().name;
    // Building is costly next to comparing, so the mesh is rebuilt only when one of its inputs
    // changes. The art is not compared because the region's name already picks it. Revision 0
    // means that nothing has been built yet.
    if (scenery_.revision == 0 || scenery_.region != region || scenery_.centre != centre ||
        scenery_.shoreRadii != shoreRadii) {
        scenery_.mesh = BuildScenery(art, centre, shoreRadii);
        scenery_.region = region;
        scenery_.centre = centre;
        scenery_.shoreRadii = shoreRadii;
        // The mesh keeps its address across rebuilds, so the revision is what tells a new shape
        // from the old one.
        ++scenery_.revision;
    }
    list.scenery = &scenery_.mesh;
    list.sceneryRevision = scenery_.revision;
}

// Builds a level's mesh on first request and hands back the kept one afterwards. The pen groups
// copies by address, so boats of one level share a batch.
const Mesh& WorldRenderer::BoatMeshOf(int level) {
    auto it = boatMeshes_.find(level);
    if (it == boatMeshes_.end()) {
        it = boatMeshes_.emplace(level, BoatMesh(level)).first;
    }
    return it->second;
}

// Kept in the same way as the boats' meshes, with one entry for each type of fish.
const Mesh& WorldRenderer::FishMeshOf(game::FishType type) {
    auto it = fishMeshes_.find(type);
    if (it == fishMeshes_.end()) {
        it = fishMeshes_.emplace(type, FishMesh(type)).first;
    }
    return it->second;
}

void WorldRenderer::Draw(engine::Runtime& runtime, const engine::Camera& camera, int width,
                         int height, DrawList& list, ScreenBatch& texts) {
    const Projector projector(camera, width, height);
    const float surface = SurfaceHeight(runtime);
    const double time = runtime.time().time;
    // Set before anything else reads it: both DescribeView and DrawFish go through this pointer.
    art_ = &ArtOf(runtime);
    // Must come before the drawing calls, since Instance measures a copy's size on screen with the
    // view projection stored here.
    DescribeView(projector, camera, runtime, surface, list);
    WorldPen pen(list, projector.CameraPosition(), projector.Right(), projector.Up());

    DrawFish(pen, runtime, projector, surface, time);
    DrawLanes(pen, runtime, surface);
    DrawTutorialMarks(pen, runtime, surface, time);
    DrawBoats(pen, runtime, projector);
    DrawFishermen(pen, runtime);
    DrawNets(pen, runtime);
    DrawCatchModels(pen, runtime);
    DrawLines(pen, runtime);
    DrawEffects(pen, runtime, projector, surface);
    DrawTrails(pen, runtime, projector, time);
    DrawWorldTexts(runtime, projector, texts);
}

void WorldRenderer::DescribeView(const Projector& projector, const engine::Camera& camera,
                                 engine::Runtime& runtime, float surface, DrawList& list) {
    WorldView& view = list.view;
    view.visible = true;
    view.viewProjection = projector.ViewProjection(camera.farClipPlane);
    view.eye = projector.CameraPosition();
    view.sun = SunDirection;
    const LakeArt& art = *art_;
    view.skyTop = Vec(art.skyTop);
    view.skyHorizon = Vec(art.skyHorizon);
    view.fog = Vec(art.skyHorizon);
    view.time = static_cast<float>(runtime.time().time);
    game::BoatEllipseMoverCreator* lanes = LanesOf(runtime);
    WaterLook& water = list.water;
    water.visible = true;
    // Without lanes the lake is centred on the world's origin.
    water.centre = lanes != nullptr ? lanes->transform().position() : Vector3(0.0f, surface, 0.0f);
    water.centre.y = surface;
    water.shoreRadii = ShoreRadii(lanes, art.shoreMargin);
    water.shallow = Vec(art.waterShallow);
    water.deep = Vec(art.waterDeep);
    water.waveHeight = art.waveHeight;
    list.clear = Vec(art.waterDeep);
    // The shore is built round the lanes. Without them the list's scenery fields stay as the
    // caller passed them.
    if (lanes != nullptr) {
        PlaceScenery(runtime, art, water.centre, water.shoreRadii, list);
    }
}

void WorldRenderer::DrawLanes(WorldPen& pen, engine::Runtime& runtime, float surface) {
    for (auto* lanes : runtime.ListOf<game::BoatEllipseMoverCreator>()) {
        const Vector3 centre = lanes->transform().position();
        for (const game::BoatEllipseSetting& lane : lanes->Settings()) {
            const float rx = lane._xLenght * lane._length;
            const float rz = lane._yLenght * lane._length;
            constexpr int dashes = 72;
            // The ellipse is cut into 72 steps of 5 degrees and every second one is skipped, which
            // leaves 36 dashes with gaps as long as themselves.
            for (int i = 0; i < dashes; i += 2) {
                const float a0 = 2.0f * Pi * static_cast<float>(i) / dashes;
                const float a1 = 2.0f * Pi * static_cast<float>(i + 1) / dashes;
                const Vector3 p0(centre.x + std::cos(a0) * rx, surface,
                                 centre.z + std::sin(a0) * rz);
                const Vector3 p1(centre.x + std::cos(a1) * rx, surface,
                                 centre.z + std::sin(a1) * rz);
                pen.Segment(p0 + Vector3(0.0f, LiftOverWater, 0.0f),
                            p1 + Vector3(0.0f, LiftOverWater, 0.0f), 0.12f, palette::Lane);
            }
        }
    }
}

void WorldRenderer::DrawTutorialMarks(WorldPen& pen, engine::Runtime& runtime, float surface,
                                      double time) {
    // Runs from 0 to 1 and back about every 1.26 seconds. It widens the ring from 1.3 to 1.6 while
    // its opacity goes from 0.5 to 0.9.
    const float pulse = 0.5f + 0.5f * std::sin(static_cast<float>(time) * 5.0f);
    for (game::StudyFishing* tutorial : runtime.ListOf<game::StudyFishing>()) {
        if (tutorial->IsFullFishDispose()) {
            continue;
        }
        for (const game::FishSwim* fish : tutorial->SpawnedFish()) {
            if (fish->gameObject().activeInHierarchy()) {
                const Vector3 at = fish->transform().position();
                // Only the fish's x and z are used, so the ring stays on the surface however deep
                // the fish swims.
                Ring(pen, {at.x, surface + LiftOverWater, at.z}, 1.3f + 0.3f * pulse, 0.14f,
                     palette::Spark.WithAlpha(0.5f + 0.4f * pulse), 24);
            }
        }
    }
}

void WorldRenderer::DrawFish(WorldPen& pen, engine::Runtime& runtime, const Projector& projector,
                             float surface, double time) {
    std::uint32_t index = 0;
    for (game::FishSwim* fish : runtime.ListOf<game::FishSwim>()) {
        // Counted before any fish is skipped, so hiding one does not change the tail rhythm of
        // those after it.
        ++index;
        if (!fish->isActiveAndEnabled()) {
            continue;
        }
        const engine::Transform& place = fish->transform();
        // The radius is a whole length, twice what the body needs from its middle, which leaves
        // room for the swinging tail.
        if (!InView(projector, place.position(), place.lossyScale().x * FishLength)) {
            continue;
        }
        // Deeper fish take on more of the water's colour.
        const float below = surface - place.position().y;
        // Two units down gives 0.04 + 0.16, a fifth of the water's colour. The cap of 0.35 is
        // reached just short of four units, and a fish half a unit above the surface takes none.
        const float murk = std::clamp(0.04f + below * 0.08f, 0.0f, 0.35f);
        const Rgba tint = Rgba{1.0f, 1.0f, 1.0f, 1.0f}.Mixed(art_->waterShallow, murk);
        // The hash gives each fish its own starting point in the beat, so a shoal does not wag in
        // step.
        const float beat =
            static_cast<float>(time) * TailBeatsPerSecond * 2.0f * Pi + Hash(index, 9) * 2.0f * Pi;
        pen.Instance(FishMeshOf(fish->_fishType), Placement(place, FishLength), tint,
                     TailSwing * std::sin(beat));
    }
}

void WorldRenderer::DrawCatchModels(WorldPen& pen, engine::Runtime& runtime) {
    for (game::FishModel* model : runtime.ListOf<game::FishModel>()) {
        if (UnderCanvas(runtime, model->gameObject())) {
            continue;  // the new-fish panel draws its own model
        }
        // A flying model faces back where it came from; the fish leads with its head.
        pen.Instance(FishMeshOf(model->Type()), Placement(model->transform(), CatchLength, true),
                     {1.0f, 1.0f, 1.0f, 1.0f});
    }
}

// A boat's level is the number of the lane that holds it.
int LevelOf(const game::Boat& boat, game::BoatEllipseMoverCreator* lanes) {
    if (lanes != nullptr) {
        for (const game::BoatEllipseMover& mover : lanes->movers) {
            // Boats are compared by address, and the first lane that holds the boat decides.
            const auto& boats = mover.boatEllipseCase.boats;
            if (std::find(boats.begin(), boats.end(), &boat) != boats.end()) {
                return mover.boatEllipseCase.number;
            }
        }
    }
    // A boat outside every lane counts as level 0 and is drawn with that level's mesh.
    return 0;
}

void WorldRenderer::DrawBoats(WorldPen& pen, engine::Runtime& runtime, const Projector& projector) {
    game::BoatEllipseMoverCreator* lanes = LanesOf(runtime);
    std::uint32_t index = 0;
    for (game::Boat* boat : runtime.ListOf<game::Boat>()) {
        // Taken before the view test, so a boat's smoke keeps its rhythm when others leave the
        // screen.
        const std::uint32_t boatIndex = index++;
        const engine::Transform& place = boat->transform();
        // Only the x scale is read, so the wake, smoke and view test expect evenly scaled boats.
        const float size = place.lossyScale().x * BoatLength;
        const Vector3 at = place.position();
        // Its wake trails a length behind it, its mast stands about as high.
        if (!InView(projector, at, size * 1.5f)) {
            continue;
        }
        // Half a length behind the centre, which is the stern.
        const Vector3 back = -place.forward() * size * 0.5f;
        const Vector3 side = place.right() * size * 0.28f;
        // The wake fans out behind the stern.
        const Rgba wake = palette::Wave.WithAlpha(0.45f);
        const Vector3 lift(0.0f, LiftOverWater, 0.0f);
        // For a boat 3 long each arm starts 1.5 behind the centre and ends 3.3 behind it and 1.34
        // to one side.
        pen.Segment(at + back + lift, at + back * 2.2f + side * 1.6f + lift, 0.15f * size, wake);
        pen.Segment(at + back + lift, at + back * 2.2f - side * 1.6f + lift, 0.15f * size, wake);
        const int level = LevelOf(*boat, lanes);
        const glm::mat4 model = Placement(place, BoatLength);
        pen.Instance(BoatMeshOf(level), model, {1.0f, 1.0f, 1.0f, 1.0f});
        // The outlets are given in the mesh's own space, so the boat's matrix carries them into
        // the world. The hash shifts each boat's smoke by up to ten seconds, so the fleet does not
        // puff together.
        for (const Vector3& outlet : SmokeOutlets(level)) {
            DrawFunnelSmoke(pen, Vector3(model * glm::vec4(outlet, 1.0f)), -place.forward(), size,
                            runtime.time().time + Hash(boatIndex, 21) * 10.0);
        }
    }
}

void WorldRenderer::DrawFishermen(WorldPen& pen, engine::Runtime& runtime) {
    for (game::BoatFishing* fishing : runtime.ListOf<game::BoatFishing>()) {
        game::FishingLine* line = fishing->_fishingLine;
        // The line's position is the tip of the rod, so without a line there is nothing to draw
        // towards.
        if (line == nullptr) {
            continue;
        }
        const float scale = fishing->transform().lossyScale().y;
        const Vector3 foot = fishing->transform().position() + Vector3(0.0f, 0.25f * scale, 0.0f);
        const Vector3 tip = line->transform().position();
        // Used as it is when the entry has no animated figure; then only the rod appears.
        Vector3 hand = foot + Vector3(0.0f, 0.45f * scale, 0.0f);
        if (auto* figure = runtime.AsListed<game::ManFishing>(*fishing);
            figure != nullptr && figure->_animator != nullptr) {
            // The cast: the figure leans as the animation runs.
            const float lean = figure->_animator->GetFloat("FishAnimation");
            const Vector3 body = foot + Vector3(0.0f, 0.4f * scale, 0.0f);
            pen.Segment(foot, body, 0.22f * scale, {0.20f, 0.35f, 0.70f, 1.0f});
            pen.Billboard(body + Vector3(0.0f, 0.18f * scale, 0.0f), 0.13f * scale,
                          {0.98f, 0.80f, 0.62f, 1.0f});
            // At a full lean of 1 the hand has moved a tenth of the way from the body to the rod's
            // tip.
            hand = body + Vector3(0.0f, 0.05f, 0.0f) + (tip - body) * (0.1f * lean);
        }
        pen.Segment(hand, tip, 0.05f * scale, {0.35f, 0.22f, 0.10f, 1.0f});
    }
}

void WorldRenderer::DrawNets(WorldPen& pen, engine::Runtime& runtime) {
    for (auto* net : runtime.ListOf<game::BoatFishNetAnimator>()) {
        if (net->_animator == nullptr) {
            continue;
        }
        const float lift = net->_animator->GetFloat("FishAnimation");
        const engine::Transform& place = net->transform();
        // The animation value lifts the net from 0.4 below its resting place at 0 to 1.0 above it
        // at 1.
        const Vector3 at = place.position() + Vector3(0.0f, -0.4f + lift * 1.4f, 0.0f);
        // The object's rotation is left out, so the net hangs upright whichever way the boat
        // heads.
        glm::mat4 model = glm::translate(glm::mat4(1.0f), at);
        model = glm::scale(model, place.lossyScale() * NetSize);
        pen.Instance(netMesh_, model, {1.0f, 1.0f, 1.0f, 1.0f});
        // The rope's upper end is fixed, so it shortens from 1.6 to 0.2 as the net comes up.
        pen.Segment(place.position() + Vector3(0.0f, 1.2f, 0.0f), at, 0.04f, palette::Line);
    }
}

void WorldRenderer::DrawLines(WorldPen& pen, engine::Runtime& runtime) {
    for (engine::LineRenderer* line : runtime.ListOf<engine::LineRenderer>()) {
        if (!line->isActiveAndEnabled() || line->positionCount() < 2) {
            continue;
        }
        // The buffer is a member so that its memory is reused from line to line and frame to
        // frame; it has to be emptied for each line.
        std::vector<Vector3>& points = linePoints_;
        points.clear();
        for (const Vector3& point : line->positions()) {
            // Points stored in the object's own space are moved into the world first, because the
            // pen takes world positions only.
            points.push_back(line->useWorldSpace ? point : line->transform().TransformPoint(point));
        }
        // Thinner lines are widened to 0.04 so they do not vanish at a distance.
        const float width = std::max(line->width, 0.04f);
        for (std::size_t i = 1; i < points.size(); ++i) {
            pen.Segment(points[i - 1], points[i], width, palette::Line);
        }
        // The float sits at the line's last point. The count test above ensures there is one.
        pen.Billboard(points.back(), 0.14f, {0.95f, 0.20f, 0.20f, 1.0f});
    }
}

void WorldRenderer::DrawTrails(WorldPen& pen, engine::Runtime& runtime, const Projector& projector,
                               double time) {
    // The lift is included here, so every point below lands just clear of the waves.
    const float surface = SurfaceHeight(runtime) + LiftOverWater;
    for (engine::TrailRenderer* trail : runtime.ListOf<engine::TrailRenderer>()) {
        const auto& points = trail->points();
        for (std::size_t i = 1; i < points.size(); ++i) {
            // A stretch takes the fade of its later end, and one that has faded out is skipped.
            const float fade = trail->Fade(points[i]);
            if (fade <= 0.0f) {
                continue;
            }
            pen.Segment(OntoSurface(projector, points[i - 1].position, surface),
                        OntoSurface(projector, points[i].position, surface), 0.45f,
                        palette::Trail.WithAlpha(palette::Trail.a * fade));
        }
        // The ring marks the newest point only while it is under 0.15 seconds old, so it goes soon
        // after recording stops.
        if (!points.empty() && time - points.back().recordedAt < 0.15) {
            const Vector3 lure = OntoSurface(projector, points.back().position, surface);
            const float pulse = 0.5f + 0.5f * std::sin(static_cast<float>(time) * 12.0f);
            Ring(pen, lure, 0.7f + 0.15f * pulse, 0.12f, palette::Trail);
        }
    }
}

void WorldRenderer::DrawEffects(WorldPen& pen, engine::Runtime& runtime, const Projector& projector,
                                float surface) {
    // Changes the local copy only; it is the height at which splashes are laid.
    surface += LiftOverWater;
    for (engine::ParticleEffect* effect : runtime.ListOf<engine::ParticleEffect>()) {
        if (!effect->isPlaying()) {
            continue;
        }
        // The floor under the duration avoids a division by zero; an effect of no length counts as
        // finished almost at once.
        const float p =
            std::clamp(effect->elapsed() / std::max(effect->duration, 1e-3f), 0.0f, 1.0f);
        const float fade = 1.0f - p;
        const engine::GameObject& object = effect->gameObject();
        const Vector3 at = object.transform().position();
        const float scale = std::max(0.2f, object.transform().lossyScale().x);
        // The object's name picks the look, and the first match wins: a name with both "smoke" and
        // "confetti" in it gives smoke.
        if (NameHas(object, "smoke")) {
            for (std::uint32_t i = 0; i < 6; ++i) {
                const float angle = 2.0f * Pi * static_cast<float>(i) / 6.0f + Hash(i, 7);
                // The puffs move out from 0.3 to 1.5 and climb by 1.5 over the effect's life, all
                // times the scale.
                const Vector3 puff =
                    at +
                    Vector3(std::cos(angle), 0.0f, std::sin(angle)) * (0.3f + p * 1.2f) * scale +
                    Vector3(0.0f, p * 1.5f * scale, 0.0f);
                pen.Billboard(puff, (0.35f + 0.5f * p) * scale,
                              palette::Smoke.WithAlpha(palette::Smoke.a * fade));
            }
        } else if (NameHas(object, "confetti")) {
            // Confetti takes the elapsed time as well as the share, because its fall runs in
            // seconds while its fade follows the effect's length.
            DrawConfetti(pen, at, scale, p, effect->elapsed());
        } else if (NameHas(object, "upgrade")) {
            for (std::uint32_t i = 0; i < 10; ++i) {
                // The added turn of 3 radians winds the sparks round the object as they climb.
                const float angle = 2.0f * Pi * static_cast<float>(i) / 10.0f + p * 3.0f;
                const Vector3 spark =
                    at + Vector3(std::cos(angle), 0.0f, std::sin(angle)) * 0.9f * scale +
                    Vector3(0.0f, p * 2.5f * scale, 0.0f);
                pen.Billboard(spark, 0.12f * scale, palette::Spark.WithAlpha(fade));
            }
        } else if (NameHas(object, "landing")) {
            for (std::uint32_t i = 0; i < 8; ++i) {
                const float angle = 2.0f * Pi * static_cast<float>(i) / 8.0f;
                // The height is part of the spread, so the drops rise only from 0.04 to 0.2 and
                // stay low. The scale has no part in this look.
                pen.Billboard(
                    at + Vector3(std::cos(angle), 0.2f, std::sin(angle)) * (0.2f + p * 0.8f), 0.08f,
                    palette::Splash.WithAlpha(fade));
            }
        } else {
            // Any other name gives a splash. It alone is moved onto the water along the view ray,
            // since the rest stay where the object is.
            const Vector3 centre = OntoSurface(projector, at, surface);
            Ring(pen, centre, (0.3f + p * 1.6f) * scale, 0.14f,
                 palette::Splash.WithAlpha(palette::Splash.a * fade));
            for (std::uint32_t i = 0; i < 8; ++i) {
                const float angle = 2.0f * Pi * static_cast<float>(i) / 8.0f + Hash(i, 5);
                // The term 4p(1 - p) is 0 at both ends and 1 halfway, so each drop leaps 1.5 high
                // and lands as the effect ends.
                const Vector3 drop =
                    centre + Vector3(std::cos(angle), 0.0f, std::sin(angle)) * (0.3f + p * 1.1f) +
                    Vector3(0.0f, 4.0f * p * (1.0f - p) * 1.5f, 0.0f);
                pen.Billboard(drop, 0.1f, palette::Splash.WithAlpha(fade));
            }
        }
    }
}

void WorldRenderer::DrawWorldTexts(engine::Runtime& runtime, const Projector& projector,
                                   ScreenBatch& texts) {
    std::vector<PlacedText>& placed = placedTexts_;
    placed.clear();
    for (engine::Text* text : runtime.ListOf<engine::Text>()) {
        // Texts under a canvas are left out, as this pass places texts by their position in the
        // world.
        if (!text->isActiveAndEnabled() || text->text.empty() || text->canvas() != nullptr) {
            continue;
        }
        const Vector3 view = projector.ToView(text->transform().position());
        // A text before the near plane would be projected wrongly or from behind the camera.
        if (view.z < projector.nearPlane()) {
            continue;
        }
        placed.push_back({text, view.z, projector.ViewToPixels(view)});
    }
    // Nearest first: the nearer texts keep their places, the farther ones step aside.
    std::sort(placed.begin(), placed.end(),
              [](const PlacedText& a, const PlacedText& b) { return a.depth < b.depth; });
    // Sizes, boxes and the shown marks run parallel to `placed`: entry i of each belongs to the
    // same text, so the order must not change from here on.
    sizes_.clear();
    boxes_.clear();
    const auto w = static_cast<float>(projector.width());
    const auto h = static_cast<float>(projector.height());
    for (const PlacedText& item : placed) {
        // Font size 20 at scale 1 is 0.6 units high; at 40 pixels a unit that makes 24 pixels.
        const float pixels = static_cast<float>(item.text->fontSize) * WorldTextUnit *
                             item.text->transform().lossyScale().y *
                             projector.PixelsPerUnit(item.depth);
        // Far texts stay readable and near ones do not fill the screen.
        const float size = std::clamp(pixels, 10.0f, 90.0f);
        // A text rising near the edge slides inside it, so no digit is cut off.
        const float half = text_.Width(item.text->text, size) * 0.5f + size * 0.2f;
        // A text wider than the screen is centred, because clamp needs its lower limit not to
        // exceed the upper one.
        const float x = half * 2.0f < w ? std::clamp(item.at.x, half, w - half) : w * 0.5f;
        // The limits keep their order while the screen is at least 1.2 times the text's size high,
        // 108 pixels for the largest.
        const float y = std::clamp(item.at.y, size * 0.6f, h - size * 0.6f);
        sizes_.push_back(size);
        boxes_.push_back({x - half, y - size * 0.6f, half * 2.0f, size * 1.2f});
    }
    // Needs the boxes of all texts, so it runs between the two loops. The drawing below takes its
    // places from `boxes_`, not from the projected points.
    TextStagger::Stagger(boxes_, shown_);
    // Drawn far to near, so a near text lies over a far one's outline.
    for (std::size_t i = placed.size(); i-- > 0;) {
        if (!shown_[i]) {
            continue;
        }
        Rgba colour = Rgba::From(placed[i].text->color);
        // Replaces the colour's own alpha with the effective one.
        colour.a = placed[i].text->EffectiveAlpha();
        const SDL_FRect& box = boxes_[i];
        // Only the middle of the box matters: the text is anchored to the centre of this small
        // square and spreads evenly from it.
        const SDL_FRect centre{box.x + box.w * 0.5f - 1.0f, box.y + box.h * 0.5f - 1.0f, 2.0f,
                               2.0f};
        text_.Draw(texts, placed[i].text->text, sizes_[i], colour, centre,
                   engine::TextAnchor::MiddleCenter, true);
    }
}

}  // namespace shoal::frontend
