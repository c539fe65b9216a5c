/*
 * Checks how the swim areas are sized and placed from the outermost lane that has a boat. Start
 * builds the boats' factory, then the lanes, then the positioner, and steps one frame, after which
 * the first sizing can be read. From there a test adds boats or asks for a lane by number and
 * reads the position and cell counts of both areas.
 */
#include <gtest/gtest.h>

#include "BoatBuilders.h"
#include "game/boats/BoatEllipseMoverCreator.h"
#include "game/boats/BoatFactory.h"
#include "game/fishing/SwimAreaPositioner.h"

namespace shoal::game {
namespace {

using engine::Vector3;

class SwimAreaPositionerTest : public testing::LakeFixture {
  protected:
    void SetUp() override {
        StartRegion([](engine::Runtime&) {});
        brown = &testing::MakeFishTemplate(*runtime, FishType::Brown, 5,
                                           testing::MakeCatchModel(*runtime, FishType::Brown));
        upgrades = testing::MakeBoatUpgrades(*runtime, 0, 0.3f, 0, 0.02f);
        creator = &runtime->CreateObject("lanes").AddComponent<BoatEllipseMoverCreator>();
        // The two areas differ in height and cell size, 1 against 2, so one lane must give two
        // different cell counts.
        near = &testing::MakeSwimArea(*runtime, Vector3(0, -3, 0), 1.0f, 4, 3, 4);
        deep = &testing::MakeSwimArea(*runtime, Vector3(5, -8, 5), 2.0f, 4, 5, 4);
    }

    // Lanes of growing length; boats on the lanes `occupied` says.
    void Start(std::vector<BoatEllipseSetting> settings) {
        // One boat template per lane, since AddBoat asks the factory for a boat by lane index.
        for (std::size_t lane = 0; lane < settings.size(); ++lane) {
            factory._boats.push_back(&testing::MakeBoatTemplate(*runtime, {{brown, 1.0f}}));
        }
        factory.Init(&testing::MakeFishSpawner(*runtime), upgrades.incomeBoost,
                     upgrades.fishSeller);
        // The lanes are moved away here, so the loop above has to read their number first.
        creator->_settings = std::move(settings);
        creator->Init(&factory);
        positioner = &runtime->CreateObject("sizer").AddComponent<SwimAreaPositioner>();
        positioner->_boatEllipseMoverCreator = creator;
        positioner->_swimAreas = {near, deep};
        Frames(1);
    }

    static BoatEllipseSetting Lane(float length, int boats = 0, float xLenght = 1.0f,
                                   float yLenght = 1.0f) {
        BoatEllipseSetting setting;
        setting._length = length;
        setting._xLenght = xLenght;
        setting._yLenght = yLenght;
        setting._startBoatCount = boats;
        return setting;
    }

    void AddBoat(int lane) {
        // No frame follows, so the areas have to react to the added boat itself. A lane without a
        // mover makes at() throw.
        creator->movers.at(static_cast<std::size_t>(lane))
            .boatEllipseCase.AddBoat(factory.CreateBoat(lane));
    }

    FishSwim* brown = nullptr;
    testing::BoatUpgrades upgrades;
    BoatEllipseMoverCreator* creator = nullptr;
    engine::SwimArea* near = nullptr;
    engine::SwimArea* deep = nullptr;
    SwimAreaPositioner* positioner = nullptr;
    BoatFactory factory;
};

TEST_F(SwimAreaPositionerTest, AreasSpanTheOutermostOccupiedLaneWithItsMarginAroundTheOrigin) {
    creator->transform().SetPosition(Vector3(50, 0, 50));  // the lanes' centre plays no part
    // Lane 2 is the longest but has no boat, so lane 1 decides.
    Start({Lane(10, 1), Lane(20, 1, 2.0f, 0.5f), Lane(30)});
    EXPECT_EQ(positioner->_currentNumber, 1);
    // X = 2 x (20 + 9) = 58, Z = 0.5 x (20 + 9) = 14.5
    EXPECT_EQ(near->transform().position(), Vector3(-58, -3, -14.5f));
    // The area spans both sides of the origin: 2 x 58 = 116 cells and 2 x 14.5 = 29 cells of size
    // 1.
    EXPECT_EQ(near->cellCountX, 116);
    EXPECT_EQ(near->cellCountZ, 29);
    EXPECT_EQ(near->cellCountY, 3) << "the depth stays";
    EXPECT_EQ(deep->transform().position(), Vector3(-58, -8, -14.5f));
    EXPECT_EQ(deep->cellCountX, 58);
    EXPECT_EQ(deep->cellCountZ, 14);  // 14.5 cells: halves go to the even neighbour
    EXPECT_EQ(deep->cellCountY, 5);
}

struct RoundingCase {
    float length;
    float halfAxisFactor;
    int cells;
};

TEST_F(SwimAreaPositionerTest, CellCountsRoundHalvesToTheEvenNeighbour) {
    // 2 x 0.25 x (length + 9) cells of size 1.
    const std::vector<RoundingCase> cases{
        {16, 0.25f, 12}, {18, 0.25f, 14}, {17, 0.25f, 13}, {1, 1.0f, 20}};
    // The first two lanes give 12.5 and 13.5 cells, which become 12 and 14, so neither rounding
    // down nor rounding up passes both. The other two give exactly 13 and 20.
    std::vector<BoatEllipseSetting> lanes;
    for (const RoundingCase& c : cases) {
        lanes.push_back(Lane(c.length, 0, c.halfAxisFactor, c.halfAxisFactor));
    }
    Start(lanes);
    for (std::size_t lane = 0; lane < cases.size(); ++lane) {
        // Lane 2 gives 13 cells after lane 1 gave 14: the lane number decides whether a call takes
        // effect, not the resulting size.
        positioner->TryChangePosition(static_cast<int>(lane));
        EXPECT_EQ(near->cellCountX, cases[lane].cells) << "lane " << lane;
        EXPECT_EQ(near->cellCountZ, cases[lane].cells) << "lane " << lane;
    }
}

TEST_F(SwimAreaPositionerTest, AreasOnlyGrowWithBoatsOnLanesFurtherOut) {
    Start({Lane(1), Lane(2), Lane(3), Lane(4, 1), Lane(5)});
    EXPECT_EQ(near->cellCountX, 26);  // 2 x (4 + 9)
    // Lane 2 lies inside the occupied lane 3, so nothing may change; the boat on lane 4 then gives
    // 2 x (5 + 9) = 28.
    AddBoat(2);
    EXPECT_EQ(positioner->_currentNumber, 3);
    EXPECT_EQ(near->cellCountX, 26);
    AddBoat(4);
    EXPECT_EQ(positioner->_currentNumber, 4);
    EXPECT_EQ(near->cellCountX, 28);
}

TEST_F(SwimAreaPositionerTest, WithoutBoatsTheAreasFitTheFirstLane) {
    Start({Lane(3), Lane(30)});
    EXPECT_EQ(positioner->_currentNumber, 0);
    // 2 x (3 + 9) = 24. A first boat on this same lane leaves the size as it is.
    EXPECT_EQ(near->cellCountX, 24);
    AddBoat(0);
    EXPECT_EQ(near->cellCountX, 24);
}

}  // namespace
}  // namespace shoal::game
