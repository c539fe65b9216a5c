/*
 * Checks how region files become tuning data, from the packaged files down to missing and broken
 * ones. Small JSON texts go through Parse, and whole files through LoadRegionData. In both cases
 * the reader never gives up: it logs a complaint naming the place and keeps a default, so a test
 * looks at the log and at the resulting data. The table of damaged values pairs each text with its
 * complaint and a check of what was kept. The last test boots the whole game on files cut off in
 * the middle.
 */
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "content/scenes/GameScenes.h"
#include "content/scenes/RegionData.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/storage/InMemoryPreferenceStore.h"
#include "game/session/Money.h"
#include "platform/Platform.h"
#include "tests/support/CaseName.h"
#include "tests/support/LogLines.h"
#include "tests/support/TempFolder.h"

namespace shoal::integration {
namespace {

using testing::LogLines;

// The text must be well-formed JSON, since json::parse throws on anything else; a file that is not
// JSON is tested through a real folder at the end. The names passed here are the ones that
// complaints begin with, as in "Lake1.json: regionPrice: ...".
content::RegionData Parse(const char* text) {
    return content::ParseRegionData(nlohmann::json::parse(text), "Lake1", "Lake1.json");
}

TEST(RegionTuningTest, EveryPackagedRegionReadsWithoutAComplaint) {
    for (const char* name : content::RegionNames) {
        // A new log for each region, so a complaint is charged to the file that caused it.
        LogLines log;
        content::RegionData region =
            content::LoadRegionData(content::RegionsFolder() / (std::string(name) + ".json"), name);
        // The message after << is evaluated only when the check fails, so front() is not called on
        // an empty list.
        EXPECT_TRUE(log.lines.empty()) << name << ": " << log.lines.front();
        EXPECT_GE(region.lanes.size(), 5u) << name;
        // Boats and cameras are matched to lanes by index, so the three lists must be equally
        // long.
        EXPECT_EQ(region.boats.size(), region.lanes.size()) << name;
        EXPECT_EQ(region.cameras.size(), region.lanes.size()) << name;
    }
}

TEST(RegionTuningTest, LaterRegionsPayMore) {
    std::vector<content::RegionData> regions;
    for (const char* name : content::RegionNames) {
        regions.push_back(content::LoadRegionData(
            content::RegionsFolder() / (std::string(name) + ".json"), name));
    }
    // Starts at 1 because each region is compared with the one before it, which makes the order of
    // RegionNames the order of play.
    for (std::size_t i = 1; i < regions.size(); ++i) {
        SCOPED_TRACE(regions[i].name);
        for (std::size_t level = 0; level < regions[i].boats.size(); ++level) {
            EXPECT_GT(regions[i].boats[level].moneyPerSecond,
                      regions[i - 1].boats[level].moneyPerSecond);
        }
        EXPECT_GT(regions[i].fish.front().price, regions[i - 1].fish.front().price);
    }
}

TEST(RegionTuningTest, AMissingFileGivesAPlayableRegionAndSaysSo) {
    LogLines log;
    content::RegionData region = content::LoadRegionData("/nonexistent/Lake9.json", "Lake9");

    EXPECT_TRUE(log.Mention("/nonexistent/Lake9.json: cannot be read"));
    // The per-value complaints contain ": missing;", so their absence shows that the unreadable
    // file is reported once and not again for each value.
    EXPECT_FALSE(log.Mention(": missing;")) << "one line says why; every value is a default";
    EXPECT_EQ(region.name, "Lake9");
    ASSERT_FALSE(region.fish.empty());
    ASSERT_FALSE(region.defaultGroups.empty()) << "a lake without fish could never pay a boat";
    // The default group must use a fish that the default fish list contains, or the lake would ask
    // for an unknown one.
    EXPECT_EQ(region.defaultGroups.front().fish, region.fish.front().type);
    ASSERT_EQ(region.lanes.size(), 1u);
    EXPECT_FALSE(region.boats.front().catches.empty());
}

// One damaged text, a part of the line it must log, and a check that the value fell back. The
// check may also confirm that sound values beside the damaged one were kept.
struct DamagedValue {
    const char* document;
    const char* complaint;
    std::function<bool(const content::RegionData&)> keptDefault;
};

class DamagedTuningTest : public ::testing::TestWithParam<DamagedValue> {};

TEST_P(DamagedTuningTest, IsReportedWithItsPlaceAndLeavesTheDefault) {
    LogLines log;
    content::RegionData region = Parse(GetParam().document);

    // Looks for one line among possibly many: these short texts leave out most of a region, and
    // the values left out are reported as well. On failure the whole log is printed.
    EXPECT_TRUE(log.Mention(GetParam().complaint)) << ::testing::PrintToString(log.lines);
    EXPECT_TRUE(GetParam().keptDefault(region));
}

// Expected values are read from default-constructed data, so a changed default needs no change in
// the table. At namespace scope the table's lambdas can use them without a capture.
const content::RegionData Defaults = content::RegionData{};
const content::BoatData DefaultBoat = content::BoatData{};

INSTANTIATE_TEST_SUITE_P(
    Values, DamagedTuningTest,
    ::testing::Values(
        DamagedValue{R"({"regionPrice": "lots"})", "Lake1.json: regionPrice: expected a number",
                     [](const content::RegionData& r) { return r.regionPrice == 0.0f; }},
        DamagedValue{R"({"regionPrice": -5})", "regionPrice: must not be negative",
                     [](const content::RegionData& r) { return r.regionPrice == 0.0f; }},
        // A price growth of 1 would divide the price formula by zero.
        DamagedValue{R"({"buttons": {"BoatSeller": {"startPrice": 10, "priceIncrease": 1}}})",
                     "buttons.BoatSeller.priceIncrease: must be above 0 and not 1",
                     [](const content::RegionData& r) {
                         // Only the bad value falls back. The start price of 10 from the same
                         // button is kept.
                         return r.boatSeller.priceIncrease == Defaults.boatSeller.priceIncrease &&
                                r.boatSeller.startPrice == 10.0f;
                     }},
        DamagedValue{R"({"levels": [{"boat": {"distanceAngle": 400}}]})",
                     "levels[0].boat.distanceAngle: must be from 1 to 360 degrees",
                     [](const content::RegionData& r) {
                         // 400 lies above the upper bound of 360, and it is replaced by the
                         // default rather than clamped to 360.
                         return r.boats.at(0).distanceAngle == DefaultBoat.distanceAngle;
                     }},
        DamagedValue{
            R"({"levels": [{"boat": {"time": 0}}]})", "levels[0].boat.time: must be above 0",
            [](const content::RegionData& r) { return r.boats.at(0).time == DefaultBoat.time; }},
        // A forgotten value is named with its place; the designer must be told.
        DamagedValue{R"({"levels": [{"boat": {"distanceAngle": 45}}]})",
                     "Lake1.json: levels[0].boat.time: missing; using the default",
                     [](const content::RegionData& r) {
                         // The angle of 45 was given and stays, while the missing time takes its
                         // default.
                         return r.boats.at(0).time == DefaultBoat.time &&
                                r.boats.at(0).distanceAngle == 45;
                     }},
        DamagedValue{R"({"regionPrice": 10})", "Lake1.json: lake: missing; using the default",
                     [](const content::RegionData& r) {
                         // The whole lake block is absent and is reported as one place; one value
                         // inside it stands for the rest.
                         return r.lake.swimCellSize == Defaults.lake.swimCellSize;
                     }},
        DamagedValue{R"({"levels": [{"boat": {"animators": ["figure"]}}]})",
                     "levels[0].boat.fishZoneLength: missing",
                     [](const content::RegionData& r) {
                         return r.boats.at(0).fishZoneLength == DefaultBoat.fishZoneLength;
                     }},
        DamagedValue{R"({"levels": {"lane": {}}})", "levels: expected a list",
                     [](const content::RegionData& r) { return r.lanes.size() == 1; }},
        DamagedValue{R"({"fish": [{"type": "Shark", "price": 3}, {"type": "Clown", "price": 2}]})",
                     "fish[0].type: no fish type is named Shark",
                     [](const content::RegionData& r) {
                         // The unknown fish is dropped and not replaced, so Clown moves from index
                         // 1 to index 0.
                         return r.fish.size() == 1 && r.fish[0].type == game::FishType::Clown;
                     }},
        DamagedValue{
            R"({"fish": [{"type": "Clown"}], "purchasableGroups": [{"fish": "Dory", "count": 5}]})",
            "purchasableGroups[0]: the fish Dory is not in the region's fish list",
            [](const content::RegionData& r) { return r.purchasableGroups.empty(); }},
        DamagedValue{
            R"({"respawn": {"curve": [[1, 0], [0, 1]]}})", "respawn.curve: expected a list",
            [](const content::RegionData& r) {
                // Keys are pairs of time and value, and these times run backwards from 1 to 0. Had
                // the curve been accepted, its value at time 0 would come from the file's key and
                // not from the default.
                return r.respawn.curve.Evaluate(0.0f) == Defaults.respawn.curve.Evaluate(0.0f);
            }},
        DamagedValue{
            R"({"fish": [{"type": "Brown"}, {"type": "Clown"}],
                         "defaultGroups": [{"fish": "Brown", "count": 10}],
                         "levels": [{"boat": {"catches": [{"fish": "Clown", "weight": 1}]}}]})",
            "levels[0].boat.catches: no fish of the default groups",
            [](const content::RegionData& r) { return r.boats.at(0).catches.size() == 1; }}),
    [](const auto& info) { return shoal::testing::CaseName(info.param.complaint); });

// A net has no landing zone and a rod no net fish; the last region sells no region after it.
TEST(RegionTuningTest, ValuesThatAPlaceDoesNotUseMayBeLeftOut) {
    // Each boat gives only the value its own animator uses. The value it does not use must go
    // unmentioned, while one that both need, such as time, is still reported.
    LogLines log;
    content::RegionData region = Parse(R"({"levels": [
        {"boat": {"animators": ["line"], "fishZoneLength": 5}},
        {"boat": {"animators": ["net"], "netFishCount": 2}}]})");

    EXPECT_FALSE(log.Mention("regionPrice")) << ::testing::PrintToString(log.lines);
    EXPECT_FALSE(log.Mention("levels[0].boat.netFishCount"));
    EXPECT_FALSE(log.Mention("levels[1].boat.fishZoneLength"));
    EXPECT_FALSE(log.Mention("camera.multiplierX"));
    EXPECT_TRUE(log.Mention("levels[1].boat.time: missing")) << "what they use is still asked for";
    EXPECT_EQ(region.boats.at(0).fishZoneLength, 5.0f);
    EXPECT_EQ(region.boats.at(1).netFishCount, 2);
}

TEST(RegionTuningTest, StraightCurveKeysGiveStraightSegments) {
    content::RegionData region = Parse(R"({"respawn": {"curve": [[0, 0.2], [0.5, 1], [1, 1]]}})");

    // A time of 0.25 is halfway between the keys at 0 and 0.5, so the value is halfway from 0.2 to
    // 1, which is 0.6. The next segment joins two keys of value 1 and stays flat.
    EXPECT_FLOAT_EQ(region.respawn.curve.Evaluate(0.25f), 0.6f);
    EXPECT_FLOAT_EQ(region.respawn.curve.Evaluate(0.75f), 1.0f);
}

// A region file that is not even JSON must still open a lake to play in.
TEST(RegionTuningTest, TheGameStartsInARegionWhoseFileIsDamaged) {
    shoal::testing::TempFolder folder;
    for (const char* name : content::RegionNames) {
        // The text stops after the colon, so it does not parse. The unnamed stream closes at the
        // end of the statement, so the file is complete on disk before the game reads it.
        std::ofstream(folder.Path() / (std::string(name) + ".json")) << "{ \"regionPrice\": ";
    }
    engine::InMemoryPreferenceStore prefs;
    platform::Platform::Install({&prefs, nullptr, nullptr, nullptr});
    LogLines log;
    {
        // The runtime has its own scope so that it is shut down and destroyed while the platform
        // and the preference store behind it are still there.
        engine::Runtime runtime;
        runtime.scenes().SetBuildList(content::GameBuildList(folder.Path()));
        runtime.Boot();
        // 100 steps of 0.02 make two seconds of play, enough to show that the default region runs
        // as well as loads.
        for (int frame = 0; frame < 100; ++frame) {
            runtime.Step(0.02f);
        }
        EXPECT_EQ(runtime.scenes().activeScene().name, "Lake1");
        EXPECT_EQ(game::Money::Value(), 40.0f);
        runtime.Shutdown();
    }
    // Cleared only after the runtime is gone, and before the preferences that it points to go out
    // of scope.
    platform::Platform::Clear();
    EXPECT_TRUE(log.Mention("Lake1.json: is not valid JSON"));
}

}  // namespace
}  // namespace shoal::integration
