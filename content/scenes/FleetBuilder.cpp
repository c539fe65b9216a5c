/*
 * Turns a region's boat and lane data into one boat template per level and a lane creator that
 * holds the lane settings. BuildFleet first makes the smoke and money text that the levels share,
 * then runs a single BoatTemplateBuilder over the region's boats, which hangs effects, a landing
 * target, a money drawer and the fishing animators on each boat. The boat in progress is kept in
 * root_, and the private helpers attach their parts below it. The lake has to be built first,
 * because the boats' catches point at its fish templates.
 */
#include "content/scenes/FleetBuilder.h"

#include <string>

#include "content/scenes/SceneKit.h"
#include "engine/fx/Animator.h"
#include "engine/fx/LineRenderer.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/physics/LayerMask.h"
#include "engine/ui/Text.h"
#include "game/boats/Boat.h"
#include "game/boats/BoatEllipseMoverCreator.h"
#include "game/boats/BoatFishNetAnimator.h"
#include "game/boats/BoatFisher.h"
#include "game/boats/BoatFishing.h"
#include "game/boats/BoatSpawnFishNetAnimator.h"
#include "game/boats/FinishingZone.h"
#include "game/boats/FishingLine.h"
#include "game/boats/ManFishing.h"
#include "game/fishing/FishModel.h"
#include "game/fishing/FishTarget.h"
#include "game/fishing/MoneyDrawer.h"

namespace shoal::content {
namespace {

// Where the parts of a boat sit on it (the boat's own units, before its scale).
constexpr engine::Vector3 FishTargetSpot{0.0f, 0.6f, 0.0f};
// The boat's confetti bursts from here as well, so moving this moves both.
constexpr engine::Vector3 MoneyTextSpot{0.0f, 2.5f, 0.0f};
constexpr engine::Vector3 RodTip{0.0f, 1.5f, 0.0f};
constexpr engine::Vector3 LineLandingCentre{1.5f, -0.8f, 0.0f};
// Along x, by an animator's place in the boat's list, for nets as well as rods: entry 0 stands at
// 0, entry 1 at 0.6, entry 2 at 1.2.
constexpr float RodSpacing = 0.6f;
constexpr float NetPointSpacing = 0.4f;
constexpr int BoatTextSize = 36;

// The parent need not be the boat's root: the landing effect hangs under the fish target, and the
// spot is relative to whichever parent is given.
engine::ParticleEffect& Effect(engine::Runtime& runtime, std::string name, engine::GameObject& boat,
                               engine::Vector3 spot, float seconds) {
    auto& effect =
        TemplateChild(runtime, std::move(name), boat, spot).AddComponent<engine::ParticleEffect>();
    effect.duration = seconds;
    return effect;
}

// Shared by the boats of every level: the smoke puff and the rising money text.
struct BoatParts {
    engine::ParticleEffect* smoke = nullptr;
    engine::Text* moneyText = nullptr;
};

// Both parts are templates of their own and not children of a boat; the boats of every level keep
// pointers to the same two.
BoatParts BuildSharedParts(engine::Runtime& runtime, const RegionData& region) {
    BoatParts parts;
    engine::GameObject& smoke = runtime.CreateTemplate("Smoke");
    parts.smoke = &smoke.AddComponent<engine::ParticleEffect>();
    parts.smoke->duration = region.effects.smoke;
    parts.smoke->playOnEnable = true;

    // A world text on the layer that never blocks the rod.
    engine::GameObject& text = runtime.CreateTemplate("Boat money text");
    text.SetLayer(engine::LayerMask::NotReflection);
    parts.moneyText = &text.AddComponent<engine::Text>();
    parts.moneyText->raycastTarget = false;
    parts.moneyText->fontSize = BoatTextSize;
    return parts;
}

// Keeps references to all it is given, so the runtime, region, lake and shared parts must outlive
// it. One instance serves all levels in turn, since Build starts a new root each time.
class BoatTemplateBuilder {
  public:
    BoatTemplateBuilder(engine::Runtime& runtime, const RegionData& region, const Lake& lake,
                        const BoatParts& parts)
        : runtime_(runtime), region_(region), lake_(lake), parts_(parts) {}

    // The level indexes the region's boats unchecked, so it must lie between 0 and their count
    // less one.
    game::Boat& Build(int level) {
        const BoatData& data = region_.boats[static_cast<std::size_t>(level)];
        root_ = &runtime_.CreateTemplate("Boat L" + std::to_string(level));
        root_->SetLayer(engine::LayerMask::Boat);
        // The children's spots scale too: at scale 2 the money text's 2.5 ends up 5 units above
        // the boat.
        root_->transform().SetLocalScale(engine::Vector3(data.scale));

        auto& boat = root_->AddComponent<game::Boat>();
        auto& fisher = root_->AddComponent<game::BoatFisher>();
        boat._distanceAngle = data.distanceAngle;
        boat._boatFisher = &fisher;
        boat._smoke = parts_.smoke;
        engine::ParticleEffect& confetti =
            Effect(runtime_, "Confetti", *root_, MoneyTextSpot, region_.effects.confetti);
        // Switching the object on is what starts the burst, which is why it is switched off below.
        confetti.playOnEnable = true;
        // Boat.Init shows it as the boat arrives.
        confetti.gameObject().SetActive(false);
        boat._confetti = &confetti;

        fisher._moneyPerSecond = data.moneyPerSecond;
        fisher._time = data.time;
        fisher._upgradeParticle =
            &Effect(runtime_, "Upgrade", *root_, engine::Vector3(0.0f), region_.effects.upgrade);
        // Has to be set before the animators are made, as they are handed this same target by
        // reference.
        fisher._fishTarget = &FishTarget();
        fisher._moneyDrawer = &MoneyDrawer();
        // Each fish named here must be among the region's fish, because FishOf gives null for a
        // kind it does not know.
        for (const CatchChanceData& chance : data.catches) {
            fisher._fishAll.push_back({lake_.FishOf(chance.fish), chance.weight});
        }
        for (std::size_t i = 0; i < data.animators.size(); ++i) {
            fisher._boatFishingAnimator.push_back(
                &Animator(data, data.animators[i], static_cast<int>(i), *fisher._fishTarget));
        }
        return boat;
    }

  private:
    // The landing effect is a child of the target at its origin, so it goes wherever the target
    // goes.
    game::FishTarget& FishTarget() {
        engine::GameObject& spot = TemplateChild(runtime_, "FishTarget", *root_, FishTargetSpot);
        auto& target = spot.AddComponent<game::FishTarget>();
        target._particleSystem =
            &Effect(runtime_, "Landing", spot, engine::Vector3(0.0f), region_.effects.landing);
        return target;
    }

    // The drawer is the boat's own, but its text template and motion settings are the same for
    // every level.
    game::MoneyDrawer& MoneyDrawer() {
        auto& drawer = TemplateChild(runtime_, "MoneyDrawer", *root_, MoneyTextSpot)
                           .AddComponent<game::MoneyDrawer>();
        const MoneyTextData& text = region_.boatMoneyText;
        drawer._prefabMoney = parts_.moneyText;
        drawer._heightFly = text.heightFly;
        drawer._time = text.time;
        drawer._height = text.height;
        drawer._percentHideTime = text.percentHideTime;
        return drawer;
    }

    // The two line kinds share LineAnimator and the two net kinds share NetAnimator; what sets a
    // kind apart is added here. Only the line kinds use the target.
    game::BoatFishingAnimator& Animator(const BoatData& data, BoatAnimatorKind kind, int index,
                                        game::FishTarget& target) {
        const engine::Vector3 spot{RodSpacing * static_cast<float>(index), 0.0f, 0.0f};
        switch (kind) {
            case BoatAnimatorKind::Line:
                return LineAnimator<game::BoatFishing>(data, index, spot, target);
            case BoatAnimatorKind::Figure: {
                auto& figure = LineAnimator<game::ManFishing>(data, index, spot, target);
                // A child of the rod and not of the boat, so its place is relative to the rod's
                // tip.
                figure._animator = &TemplateChild(runtime_, "Fisherman", figure.gameObject())
                                        .AddComponent<engine::Animator>();
                return figure;
            }
            case BoatAnimatorKind::Net: {
                auto& net = NetAnimator<game::BoatFishNetAnimator>(data, index, spot);
                // These points are bare places, while the fixed net below puts a fish model on
                // each of its own. A count of zero leaves the list empty.
                for (int point = 0; point < data.netFishCount; ++point) {
                    net._spawnFishPoint.push_back(&NetPoint(net.gameObject(), point).transform());
                }
                return net;
            }
            case BoatAnimatorKind::FixedNet: {
                auto& net = NetAnimator<game::BoatSpawnFishNetAnimator>(data, index, spot);
                for (int point = 0; point < data.netFishCount; ++point) {
                    engine::GameObject& fish = NetPoint(net.gameObject(), point);
                    // A boat with a fixed net needs at least one catch, since front() is undefined
                    // on an empty list. The first entry gives the kind for all the points,
                    // whatever the weights.
                    fish.AddComponent<game::FishModel>()._fishType = data.catches.front().fish;
                    // Shown only while the net is up.
                    fish.SetActive(false);
                    net._spawnFishPoint.push_back(&fish.transform());
                }
                return net;
            }
        }
        // A kind that no case names gets a plain rod, so every path returns an animator.
        return LineAnimator<game::BoatFishing>(data, index, spot, target);
    }

    // The rod's object stands at its tip, which is the line's first point, and carries the line
    // itself; its landing zone sits beside it on the boat. Both are direct children of the boat,
    // since the line looks up their world places every frame.
    template <class LineKind>
    LineKind& LineAnimator(const BoatData& data, int index, engine::Vector3 spot,
                           game::FishTarget& target) {
        engine::GameObject& rod =
            TemplateChild(runtime_, "Rod " + std::to_string(index), *root_, spot + RodTip);
        // A LineKind must offer _transformMover, _fishTarget and _fishingLine, which are filled
        // the same way for each. The flight settings are the region's, while the zone's length
        // below is the boat's.
        auto& animator = rod.AddComponent<LineKind>();
        animator._transformMover._time = region_.rod.flightTime;
        animator._transformMover._heightFlyFish = region_.rod.flightHeight;
        animator._fishTarget = &target;

        auto& renderer = rod.AddComponent<engine::LineRenderer>();
        // With points in the rod's own space, the tip is simply the origin.
        renderer.useWorldSpace = false;
        auto& line = rod.AddComponent<game::FishingLine>();
        line._lineRenderer = &renderer;
        // Placed from the boat's origin and not from the tip: for index 1 that is 0.6 + 1.5 = 2.1
        // along x and 0.8 below.
        auto& zone = TemplateChild(runtime_, "FishZone " + std::to_string(index), *root_,
                                   spot + LineLandingCentre)
                         .AddComponent<game::FinishingZone>();
        zone._fishZoneLenght = data.fishZoneLength;
        line._fishArea = &zone;
        animator._fishingLine = &line;
        return animator;
    }

    // The net stands at the plain spot, without the tip's offset, and its engine animator sits on
    // the net's own object, unlike the fisherman's.
    template <class NetKind>
    NetKind& NetAnimator(const BoatData& /*data*/, int index, engine::Vector3 spot) {
        engine::GameObject& net =
            TemplateChild(runtime_, "Net " + std::to_string(index), *root_, spot);
        auto& animator = net.AddComponent<NetKind>();
        animator._animator = &net.AddComponent<engine::Animator>();
        return animator;
    }

    // In the net's own space, so the points move with it: point 2 is at 0.8 along x and 0.3 up.
    engine::GameObject& NetPoint(engine::GameObject& net, int point) {
        return TemplateChild(runtime_, "FishPoint " + std::to_string(point), net,
                             {NetPointSpacing * static_cast<float>(point), 0.3f, 0.0f});
    }

    engine::Runtime& runtime_;
    const RegionData& region_;
    const Lake& lake_;
    const BoatParts& parts_;
    // The template being built; null until the first Build, so the helpers may run only from
    // there.
    engine::GameObject* root_ = nullptr;
};

}  // namespace

Fleet BuildFleet(engine::Runtime& runtime, const RegionData& region, const Lake& lake) {
    Fleet fleet;
    // The builder only refers to this local, and the boats copy the pointers out of it, so it may
    // end with the function.
    const BoatParts parts = BuildSharedParts(runtime, region);
    BoatTemplateBuilder builder(runtime, region, lake, parts);
    for (std::size_t level = 0; level < region.boats.size(); ++level) {
        fleet.boatTemplates.push_back(&builder.Build(static_cast<int>(level)));
    }

    fleet.lanes = &runtime.CreateObject("Lanes").AddComponent<game::BoatEllipseMoverCreator>();
    // Filled by position, so this order must follow the fields of the setting, with yLength before
    // xLength. The region's lanes must also be listed in boat level order, as the two are paired
    // by index.
    for (const LaneData& lane : region.lanes) {
        fleet.lanes->_settings.push_back({lane.length, lane.yLength, lane.xLength, lane.speed,
                                          lane.rotateLerp, lane.moveLerp, lane.startBoats});
    }
    return fleet;
}

}  // namespace shoal::content
