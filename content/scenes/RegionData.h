#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Math.h"
#include "game/fishing/FishType.h"

namespace shoal::content {

// The tuning of one region, as read from content/regions/<Name>.json. Every member starts at the
// value a region gets when its file leaves it out (or gives something unusable), so a damaged
// file still yields a playable lake.

struct FishKindData {
    game::FishType type = game::FishType::Brown;
    int price = 1;
    float colliderRadius = 0.6f;
};

struct FishGroupData {
    // The size of the group a lake gets when its file names none of its own.
    static constexpr int FallbackCount = 30;

    game::FishType fish = game::FishType::Brown;
    int count = 0;
};

struct CatchChanceData {
    game::FishType fish = game::FishType::Brown;
    float weight = 1.0f;
};

// How a boat shows its fishing: a line, a figure casting a line, a net that fills with catch
// models, or a net with fixed fish.
enum class BoatAnimatorKind { Line, Figure, Net, FixedNet };

struct BoatData {
    int distanceAngle = 60;
    float moneyPerSecond = 1.0f;
    float time = 5.0f;
    float scale = 1.0f;
    std::vector<BoatAnimatorKind> animators{BoatAnimatorKind::Line};
    std::vector<CatchChanceData> catches;
    int netFishCount = 3;
    float fishZoneLength = 7.0f;
};

struct LaneData {
    float length = 10.0f;
    float xLength = 1.6f;
    float yLength = 1.0f;
    float speed = 0.1f;
    float rotateLerp = 4.0f;
    float moveLerp = 2.0f;
    int startBoats = 0;
};

struct CameraData {
    float angle = 55.0f;
    float angleRotation = 180.0f;
    float distance = 30.0f;
    float multiplierX = 1.0f;
    float multiplierZ = 1.0f;
    bool fixY = true;
    int rootHeight = 1920;
};

struct ButtonPriceData {
    float startPrice = 35.0f;
    float priceIncrease = 15.0f;
};

struct LakeData {
    // Height of the water collider. It lies under the swimming fish, so a touch ray meets a fish
    // before the water.
    float waterHeight = -2.5f;
    float swimCellSize = 2.0f;
    // Height of the swim area's lowest corner and its cell count upward.
    float swimHeight = -1.6f;
    int swimCellsY = 1;
    int offsetX = 9;
    int offsetZ = 9;
    float minSpeed = 0.8f;
    float maxSpeed = 2.2f;
};

struct RespawnData {
    float percentPerSecond = 0.1f;
    // Rate factor by the missing fraction of the population.
    engine::AnimationCurve curve = engine::AnimationCurve::Linear(0.0f, 0.3f, 1.0f, 1.0f);
};

struct MoneyTextData {
    float time = 1.5f;
    float height = 2.0f;
    float percentHideTime = 0.6f;
    engine::AnimationCurve heightFly = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
};

struct RodData {
    float radius = 0.5f;
    float heightTrail = 7.0f;
    engine::Vector3 drawOffset{0.0f, 1.0f, 0.0f};
    float flightTime = 1.0f;
    float flightHeight = 3.0f;
};

// How long the effects show, in seconds of game time.
struct EffectsData {
    float splash = 0.8f;
    float smoke = 1.0f;
    float confetti = 1.5f;
    float upgrade = 1.0f;
    float landing = 0.5f;
};

struct ViewData {
    float fieldOfView = 60.0f;
    // Seconds the main camera takes to move to a newly chosen camera.
    float blendTime = 0.75f;
};

struct RegionData {
    std::string name;
    // Price of the next region; 0 in the last region, which sells none.
    float regionPrice = 0.0f;
    LakeData lake;
    std::vector<FishKindData> fish;
    std::vector<FishGroupData> defaultGroups;
    std::vector<FishGroupData> purchasableGroups;
    RespawnData respawn;
    // One boat template per lane, index = lane = boat level.
    std::vector<BoatData> boats;
    std::vector<LaneData> lanes;
    // One camera per boat level, nearest first.
    std::vector<CameraData> cameras;
    ButtonPriceData boatSeller;
    ButtonPriceData boatMerger;
    ButtonPriceData fishSeller;
    ButtonPriceData incomeBoost;
    float fishAddByLevel = 0.3f;
    float speedByLevel = 0.02f;
    RodData rod;
    MoneyTextData playerMoneyText;
    MoneyTextData boatMoneyText;
    EffectsData effects;
    ViewData view;

    const FishKindData* FindFish(game::FishType type) const;
};

// Reads a region's file. A file that cannot be read or is not JSON is logged once and gives the
// built-in region. A value that is missing (unless the region may leave it out) or of the wrong
// kind is logged with the file and the place in it, and the region keeps its default.
RegionData LoadRegionData(const std::filesystem::path& file, std::string name);
// The same from a parsed document; `source` names it in log lines.
RegionData ParseRegionData(const nlohmann::json& document, std::string name,
                           std::string_view source);

}  // namespace shoal::content
