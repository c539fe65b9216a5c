/*
 * Checks how boats are made, placed round elliptical lanes, counted, saved and removed. The
 * fixture builds one boat template per lane, gives the templates to a BoatFactory and lets
 * BoatEllipseMoverCreator turn the lane settings into movers, whose boatEllipseCase holds that
 * lane's boats. BuildLanes has to run before LaneCase, which reads those movers, and a saved count
 * has to be in prefs before BuildLanes. Positions mean something only once a frame has been
 * stepped.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "BoatBuilders.h"
#include "game/boats/BoatEllipseMoverCreator.h"
#include "game/boats/BoatFactory.h"

namespace shoal::game {
namespace {

using engine::Vector3;

class BoatFleetTest : public testing::LakeFixture {
  protected:
    void SetUp() override {
        StartRegion([](engine::Runtime&) {});
        brown = &testing::MakeFishTemplate(*runtime, FishType::Brown, 5,
                                           testing::MakeCatchModel(*runtime, FishType::Brown));
        brown->SaveOpenType();
        upgrades = testing::MakeBoatUpgrades(*runtime, 0, 0.3f, 0, 0.02f);
        centre = &runtime->CreateObject("lanes");
        creator = &centre->AddComponent<BoatEllipseMoverCreator>();
    }

    // One template per lane, each boat taking `arc` degrees.
    void BuildLanes(std::vector<BoatEllipseSetting> settings, int arc = 60) {
        // The templates go in before factory.Init, which files them by level, and the creator
        // comes last because it makes the start boats through the factory. A lane's index is also
        // the level of its template.
        for (std::size_t lane = 0; lane < settings.size(); ++lane) {
            factory._boats.push_back(&testing::MakeBoatTemplate(*runtime, {{brown, 1.0f}},
                                                                testing::BoatLook::Plain, arc));
        }
        factory.Init(&testing::MakeFishSpawner(*runtime), upgrades.incomeBoost,
                     upgrades.fishSeller);
        creator->_settings = std::move(settings);
        creator->Init(&factory);
    }

    // The half axes are the length times each factor: 10 * 2 = 20 along x and 10 * 1 = 10 along z.
    // Speed is in radians per second, and the default of 0 keeps the slots still.
    static BoatEllipseSetting Lane(int startBoats, float speed = 0.0f) {
        BoatEllipseSetting setting;
        setting._length = 10.0f;
        setting._xLenght = 2.0f;
        setting._yLenght = 1.0f;
        setting._speed = speed;
        setting._speedMoveLerp = 1000.0f;  // boats sit on their slots after one frame
        setting._speedRotateLerp = 1000.0f;
        setting._startBoatCount = startBoats;
        return setting;
    }

    // Throws std::out_of_range for a lane that BuildLanes did not make.
    BoatEllipseCase& LaneCase(int number) {
        return creator->movers.at(static_cast<std::size_t>(number)).boatEllipseCase;
    }

    // Angle of a boat around the lanes' centre, in degrees.
    float AngleOf(const Boat& boat) const {
        // Lanes are twice as long along x as along z, so x is halved to get back the angle the
        // slot was computed from. The result lies between -180 and 180, so two readings can be
        // subtracted only if the boat has not crossed that seam between them.
        const Vector3 offset = boat.transform().position() - centre->transform().position();
        return std::atan2(offset.z, offset.x / 2.0f) * engine::math::Rad2Deg;
    }

    FishSwim* brown = nullptr;
    testing::BoatUpgrades upgrades;
    engine::GameObject* centre = nullptr;
    BoatEllipseMoverCreator* creator = nullptr;
    BoatFactory factory;
};

TEST_F(BoatFleetTest, AFirstStartMakesEachLanesStartBoatsAndSavesTheirCount) {
    BuildLanes({Lane(2), Lane(1), Lane(0)});
    EXPECT_EQ(LaneCase(0).boats.size(), 2u);
    EXPECT_EQ(LaneCase(1).boats.size(), 1u);
    EXPECT_EQ(prefs.GetInt("Lake1fksjfkhsasd3141k0", -1), 2);
    EXPECT_EQ(prefs.GetInt("Lake1fksjfkhsasd3141k1", -1), 1);
    EXPECT_EQ(LaneCase(1).boats[0]->transform().parent()->gameObject().name(), "BoatCase");
    EXPECT_EQ(factory.dictionaryBoat.at(1), factory._boats[1]);
}

// Seven boats of 60 degrees take 420, more than a full turn, so restoring a saved count does not
// go through the arc check. TryAdd does, and refuses the next boat.
TEST_F(BoatFleetTest, ASavedCountWinsOverTheStartCountEvenBeyondTheLanesRoom) {
    prefs.SetInt("Lake1fksjfkhsasd3141k0", 7);
    BuildLanes({Lane(1)});
    EXPECT_EQ(LaneCase(0).boats.size(), 7u);
    EXPECT_FALSE(LaneCase(0).TryAdd(factory._boats[0]));
}

// Arcs are in degrees. The pairs sit on either side of the limit: 90 + 60 + 210 = 360 fits, while
// 211 makes 361 and does not. An empty lane still refuses a single boat of 361.
struct ArcCase {
    std::vector<int> onLane;
    int candidate;
    bool fits;
};

TEST_F(BoatFleetTest, ALaneTakesABoatWhileTheArcsFitIn360Degrees) {
    const std::vector<ArcCase> cases{
        {{60, 60, 60, 60, 60}, 60, true},
        {{60, 60, 60, 60, 60, 60}, 60, false},
        {{90, 60}, 210, true},
        {{90, 60}, 211, false},
        {{}, 360, true},
        {{}, 361, false},
    };
    BuildLanes({Lane(0)});
    for (const ArcCase& c : cases) {
        // AddBoat saves the count under lane 0's key, and a saved count wins over the start count.
        // Without the delete, a later case would begin with the boats of the one before.
        prefs.DeleteKey("Lake1fksjfkhsasd3141k0");
        BoatEllipseCase lane(&factory, 0, 0);
        for (int arc : c.onLane) {
            Boat* boat = factory.CreateBoat(0);
            boat->_distanceAngle = arc;
            lane.AddBoat(boat);
        }
        // The template itself serves as the candidate, since TryAdd only answers whether it would
        // fit. Later clones may carry the changed arc, which does no harm because the loop above
        // sets the arc of each boat it adds.
        Boat& candidate = *factory._boats[0];
        candidate._distanceAngle = c.candidate;
        EXPECT_EQ(lane.TryAdd(&candidate), c.fits) << c.onLane.size() << " boats, " << c.candidate;
    }
}

TEST_F(BoatFleetTest, AddingABoatSavesTheCountAndAnnouncesTheLane) {
    BuildLanes({Lane(0), Lane(0)});
    std::vector<int> announced;
    auto subscription =
        LaneCase(1).OnAddBoat.Subscribe([&](int lane) { announced.push_back(lane); });
    // CreateBoat alone does not put a boat on a lane; AddBoat does that, and also saves the count
    // and sends the lane's index. The listener holds a reference to a local vector, so it is
    // removed before the test ends.
    LaneCase(1).AddBoat(factory.CreateBoat(1));
    LaneCase(1).OnAddBoat.Unsubscribe(subscription);
    EXPECT_EQ(announced, std::vector<int>{1});
    EXPECT_EQ(prefs.GetInt("Lake1fksjfkhsasd3141k1", -1), 1);
}

TEST_F(BoatFleetTest, RemovingThreeTakesTheOldestAndLeavesSmokeThatClearsAway) {
    BuildLanes({Lane(5)});
    // A copy, not a reference, because Remove changes the lane's own vector. Boats are kept in the
    // order they were added, so removing three of five leaves entries 3 and 4.
    std::vector<Boat*> before = LaneCase(0).boats;
    LaneCase(0).Remove(3);
    EXPECT_EQ(LaneCase(0).boats, (std::vector<Boat*>{before[3], before[4]}));
    EXPECT_EQ(prefs.GetInt("Lake1fksjfkhsasd3141k0", -1), 2);
    Frames(1);
    // Counts boats in the whole runtime, so it also shows that the removed ones are gone as
    // objects and not just off the list. The template does not count among the two.
    const auto boatsLeft = runtime->FindObjectsOfType<Boat>();
    EXPECT_EQ(boatsLeft.size(), 2u);
    auto puffs = [this] {
        int count = 0;
        for (engine::ParticleEffect* effect :
             runtime->FindObjectsOfType<engine::ParticleEffect>()) {
            count += effect->gameObject().name() == "smoke" ? 1 : 0;
        }
        return count;
    };
    EXPECT_EQ(puffs(), 3);
    // 30 frames of 0.02 s make 0.6 s, just past the end of the puff.
    Frames(30);  // the puff's 0.5 s
    EXPECT_EQ(puffs(), 0);
}

// The centre is moved off the origin to show that slots are relative to it. With arcs of 60 the
// angles are -60, -120 and -180 degrees, so the first boat sits near (13, 0, -4.66) and the third
// at (-17, 0, 4).
TEST_F(BoatFleetTest, BoatsSitAnArcApartOnAnEllipseWithTheLanesHalfAxes) {
    centre->transform().SetPosition(Vector3(3, 0, 4));
    BuildLanes({Lane(3)});
    Frames(1);
    const std::vector<Boat*>& boats = LaneCase(0).boats;
    for (std::size_t i = 0; i < boats.size(); ++i) {
        // The first boat sits at the phase (0) minus its own arc, each next one an arc lower.
        const float theta = -engine::math::Deg2Rad * 60.0f * static_cast<float>(i + 1);
        const Vector3 slot =
            Vector3(3, 0, 4) + Vector3(20.0f * std::cos(theta), 0.0f, 10.0f * std::sin(theta));
        EXPECT_NEAR(glm::distance(boats[i]->transform().position(), slot), 0.0f, 1e-3f) << i;
    }
}

// Direction alternates with the lane index, though both speeds are positive. The boats start near
// -60 degrees, so a turn of under 6 stays clear of the jump at 180 in AngleOf.
TEST_F(BoatFleetTest, NeighbouringLanesWithTheSameSpeedTurnOppositeWays) {
    BuildLanes({Lane(1, 0.5f), Lane(1, 0.5f)});
    Frames(1);
    const float lane0 = AngleOf(*LaneCase(0).boats[0]);
    const float lane1 = AngleOf(*LaneCase(1).boats[0]);
    Frames(10);  // 0.2 s at 0.5 rad/s: 5.7 degrees
    EXPECT_NEAR(AngleOf(*LaneCase(0).boats[0]) - lane0, 5.73f, 0.1f);
    EXPECT_NEAR(AngleOf(*LaneCase(1).boats[0]) - lane1, -5.73f, 0.1f);
}

TEST_F(BoatFleetTest, ANewBoatGlidesIntoItsSlotFacingIt) {
    BoatEllipseSetting slow = Lane(0);
    // A lerp speed of 1 covers 1 * 0.02 = 2% of the way in one frame. The boat starts at the
    // origin and the slot is about 13.2 away, so 98% of that, about 13.0, is left.
    slow._speedMoveLerp = 1.0f;
    BuildLanes({slow});
    Boat* boat = factory.CreateBoat(0);
    LaneCase(0).AddBoat(boat);
    const Vector3 slot(20.0f * std::cos(-engine::math::Deg2Rad * 60.0f), 0.0f,
                       10.0f * std::sin(-engine::math::Deg2Rad * 60.0f));
    Frames(1);
    EXPECT_NEAR(glm::distance(boat->transform().position(), slot), glm::length(slot) * 0.98f,
                1e-3f);
    EXPECT_GT(glm::dot(boat->transform().forward(), glm::normalize(slot)), 0.0f);
}

TEST_F(BoatFleetTest, ABoatIsMadeWithItsEffectsAndAnUnknownLevelIsRefused) {
    BuildLanes({Lane(0)});
    // The effect hangs inactive under the template, so cloning the template copies it too. The new
    // boat must point at its own copy, switched on, and not at the template's.
    engine::GameObject& confetti =
        runtime->CreateObject("confetti", &factory._boats[0]->transform());
    confetti.SetActive(false);
    factory._boats[0]->_confetti = &confetti.AddComponent<engine::ParticleEffect>();
    Boat* boat = factory.CreateBoat(0);
    EXPECT_NE(boat->_confetti, factory._boats[0]->_confetti);
    EXPECT_TRUE(boat->_confetti->gameObject().activeSelf());
    // Only level 0 has a template here.
    EXPECT_THROW(factory.CreateBoat(3), std::out_of_range);
}

}  // namespace
}  // namespace shoal::game
