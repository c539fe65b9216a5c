/*
 * Checks how a lake's look is read from JSON and what scenery is built from it. Packaged lakes
 * must load without a log line and differ from one another, damaged values must fall back to
 * defaults with one line each, and the built mesh must leave the boats' lanes free. LogLines
 * gathers what is logged while it lives, so it has to be created before the loading it watches.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "bench/game/RichestRegion.h"
#include "content/scenes/GameScenes.h"
#include "frontend/LakeArt.h"
#include "frontend/Scenery.h"
#include "tests/support/LogLines.h"

namespace shoal::frontend {
namespace {

using shoal::testing::LogLines;

// Straight-line distance over red, green and blue; alpha does not count.
float Distance(const Rgba& a, const Rgba& b) {
    return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) +
                     (a.b - b.b) * (a.b - b.b));
}

LakeArt Packaged(const char* region) {
    return LoadLakeArt(LakeArtFolder() / (std::string(region) + ".json"));
}

TEST(LakeArtTest, EveryLakeReadsWithoutAComplaintAndLooksItsOwn) {
    LogLines log;
    std::vector<LakeArt> lakes;
    for (const char* region : content::RegionNames) {
        lakes.push_back(Packaged(region));
    }
    // The message reads the first line only when the check fails, and then there is one.
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
    for (std::size_t i = 0; i < lakes.size(); ++i) {
        // Starting at i + 1 compares each pair once and never a lake with itself.
        for (std::size_t j = i + 1; j < lakes.size(); ++j) {
            const LakeArt& a = lakes[i];
            const LakeArt& b = lakes[j];
            // The two distances are added, so one colour may be nearly shared if the other makes
            // up for it: 0.05 + 0.12 passes.
            EXPECT_GT(Distance(a.waterShallow, b.waterShallow) + Distance(a.waterDeep, b.waterDeep),
                      0.15f)
                << content::RegionNames[i] << " and " << content::RegionNames[j] << "'s water";
            EXPECT_GT(Distance(a.grass, b.grass) + Distance(a.sand, b.sand), 0.15f)
                << content::RegionNames[i] << " and " << content::RegionNames[j] << "'s shore";
            EXPECT_TRUE(a.tree != b.tree || a.islands.size() != b.islands.size())
                << content::RegionNames[i] << " and " << content::RegionNames[j] << "'s plants";
        }
    }
}

// Each document holds one damaged value beside a good sky colour. The name becomes part of the
// test's name, where GoogleTest allows only letters, digits and underscores.
struct BadValue {
    const char* name;
    const char* document;
    const char* logged;  // a part of the one line that says what is wrong
};

class LakeArtBadValueTest : public ::testing::TestWithParam<BadValue> {};

// Each damaged value is logged once with its place, and that value alone keeps its default.
TEST_P(LakeArtBadValueTest, IsLoggedWithItsPlaceAndKeepsTheDefault) {
    LogLines log;
    const LakeArt art = ParseLakeArt(nlohmann::json::parse(GetParam().document), "Lake9.json");
    const LakeArt defaults;

    // An ASSERT, because the next lines index the first entry.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("Lake9.json"), std::string::npos) << log.lines[0];
    EXPECT_NE(log.lines[0].find(GetParam().logged), std::string::npos) << log.lines[0];
    // All these fields are checked in every case, not just the damaged one, so an error that
    // spills over to a neighbour shows up.
    EXPECT_EQ(Distance(art.waterShallow, defaults.waterShallow), 0.0f);
    EXPECT_EQ(art.shoreMargin, defaults.shoreMargin);
    EXPECT_EQ(art.tree, defaults.tree);
    EXPECT_EQ(art.shoreTrees, defaults.shoreTrees);
    EXPECT_TRUE(art.islands.empty());
    // The sky is given well in every case and is taken.
    EXPECT_NEAR(art.skyTop.r, 1.0f, 1e-6f);
}

// The cases cover wrong types, malformed colours, numbers out of range and an unknown name. The
// expected place is a dotted path, with an index for list items. A shore that is no object is
// reported once as a whole, not once for each field in it.
INSTANTIATE_TEST_SUITE_P(
    Values, LakeArtBadValueTest,
    ::testing::Values(
        BadValue{"ColourNotHex", R"({"sky": {"top": "#ff0000"}, "water": {"shallow": "teal"}})",
                 "water.shallow"},
        BadValue{"ColourTooShort", R"({"sky": {"top": "#ff0000"}, "water": {"shallow": "#12345"}})",
                 "water.shallow"},
        BadValue{"ColourBadDigit",
                 R"({"sky": {"top": "#ff0000"}, "water": {"shallow": "#12345g"}})",
                 "water.shallow"},
        BadValue{"MarginInsideTheLanes", R"({"sky": {"top": "#ff0000"}, "shore": {"margin": 0.5}})",
                 "shore.margin"},
        BadValue{"MarginNotANumber", R"({"sky": {"top": "#ff0000"}, "shore": {"margin": "wide"}})",
                 "shore.margin"},
        BadValue{"UnknownTree", R"({"sky": {"top": "#ff0000"}, "plants": {"tree": "oak"}})",
                 "plants.tree"},
        BadValue{"NegativeCount", R"({"sky": {"top": "#ff0000"}, "shore": {"trees": -3}})",
                 "shore.trees"},
        BadValue{"HugeCount", R"({"sky": {"top": "#ff0000"}, "shore": {"trees": 100000000}})",
                 "shore.trees"},
        BadValue{"ShoreNotAnObject", R"({"sky": {"top": "#ff0000"}, "shore": [1, 2]})", "shore"},
        BadValue{"IslandsNotAList", R"({"sky": {"top": "#ff0000"}, "islands": {"angle": 3}})",
                 "islands"},
        BadValue{"IslandNotAnObject", R"({"sky": {"top": "#ff0000"}, "islands": [7]})",
                 "islands[0]"}),
    [](const ::testing::TestParamInfo<BadValue>& info) { return std::string(info.param.name); });

TEST(LakeArtTest, AMissingOrDamagedFileGivesTheBuiltInLookWithOneLine) {
    const std::filesystem::path missing = std::filesystem::temp_directory_path() / "no-such-lake";
    LogLines log;
    const LakeArt art = LoadLakeArt(missing / "Lake9.json");
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(Distance(art.waterDeep, LakeArt{}.waterDeep), 0.0f);

    LakeArtBook book(missing);
    book.For("Lake9");
    book.For("Lake9");
    // One line came from the direct load above and one from the first For; the second For adds
    // none.
    EXPECT_EQ(log.lines.size(), 2u) << "a book reads each region once";
    // A name that is no plain region name gets a complaint of its own, which makes three.
    book.For("../Lake9");
    EXPECT_EQ(log.lines.size(), 3u);
    EXPECT_NE(log.lines.back().find("not a region"), std::string::npos) << log.lines.back();
}

// Whatever stands above the water stays off the boats' lanes: inside the innermost lane (an
// island in the middle) or beyond the outermost one.
TEST(LakeArtTest, TheSceneryLeavesTheLanesOpen) {
    for (const char* name : content::RegionNames) {
        const content::RegionData region = bench::LoadRegion(name);
        const LakeArt art = Packaged(name);
        ASSERT_FALSE(region.lanes.empty());
        // Relies on the lanes being listed from the innermost to the outermost.
        const content::LaneData& inner = region.lanes.front();
        const content::LaneData& outer = region.lanes.back();
        const glm::vec2 outerRadii{outer.xLength * outer.length, outer.yLength * outer.length};
        const glm::vec2 innerRadii{inner.xLength * inner.length, inner.yLength * inner.length};
        // A boat (three units long at scale 1) reaches this far to each side of its lane.
        auto reach = [&](std::size_t lane) { return region.boats.at(lane).scale * 3.0f * 0.6f; };
        // The scenery is built around the outermost lane's ellipse, widened by the lake's own
        // shore margin.
        const LitMesh scenery = BuildScenery(art, glm::vec3(0.0f), outerRadii * art.shoreMargin);
        ASSERT_FALSE(scenery.empty()) << name;
        for (const std::uint32_t index : scenery.indices) {
            ASSERT_LT(index, scenery.vertices.size()) << name;
        }
        int onLanes = 0;
        for (const LitVertex& vertex : scenery.vertices) {
            // Comparisons with NaN are false, so a broken vertex would pass the lane count below
            // unnoticed; it is caught here first.
            ASSERT_TRUE(std::isfinite(vertex.position.x) && std::isfinite(vertex.position.y) &&
                        std::isfinite(vertex.position.z) && std::isfinite(vertex.normal.y))
                << name;
            // Vertices this low lie flat at the water's level and may cross the lanes.
            if (vertex.position.y <= 0.05f) {
                continue;
            }
            const glm::vec2 at{vertex.position.x, vertex.position.z};
            // Dividing by the radii turns the ellipse into a unit circle: with radii (10, 5) the
            // point (6, 4) becomes (0.6, 0.8), of length 1, exactly on the edge. The inner ellipse
            // is shrunk and the outer one widened by a boat's reach, 1.8 units at scale 1, so the
            // band between them is all the water boats sweep.
            const float fromInner = glm::length(at / (innerRadii - reach(0)));
            const float fromOuter = glm::length(at / (outerRadii + reach(region.lanes.size() - 1)));
            onLanes += fromInner > 1.0f && fromOuter < 1.0f ? 1 : 0;
        }
        EXPECT_EQ(onLanes, 0) << name << ": scenery stands on the lanes";
    }
}

}  // namespace
}  // namespace shoal::frontend
