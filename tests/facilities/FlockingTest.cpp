/*
 * Runs schools of agents in a box-shaped area and checks where they swim, how fast, and whether
 * the result can be repeated. Several tests build two lakes from the same seed, step them in
 * lockstep and compare agents by index, varying just the neighbour search or the number of worker
 * threads. That works because both lakes create and spawn their agents in the same order, so the
 * pairing depends on that order staying equal.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/flocking/FlockAgent.h"
#include "engine/flocking/FlockingSystem.h"
#include "engine/flocking/SwimArea.h"

namespace shoal::engine {
namespace {

// One area with `count` agents spawned at random points inside it; a fixed seed.
struct Lake {
    // The area is sized before any agent is spawned, since the spawn points are drawn from it. Its
    // cells give 10 * 2 by 2 * 2 by 8 * 2, so the box runs from (-10, -3, -8) to (10, 1, 8).
    explicit Lake(int count, NeighbourSearch search = NeighbourSearch::Grid)
        : runtime(RuntimeSettings{.seed = 7}) {
        GameObject& areaObject = runtime.CreateObject("area");
        areaObject.transform().SetPosition({-10.0f, -3.0f, -8.0f});
        area = &areaObject.AddComponent<SwimArea>();
        area->cellSize = 2.0f;
        area->cellCountX = 10;
        area->cellCountY = 2;
        area->cellCountZ = 8;
        area->neighbourSearch = search;
        for (int i = 0; i < count; ++i) {
            // The fish hang under the area's object, which is not at the origin, so their local
            // and world positions differ.
            GameObject& fish = runtime.CreateObject("fish", &areaObject.transform());
            auto& agent = fish.AddComponent<FlockAgent>();
            agent.Spawn(*area, area->RandomPosition(), false);
            agents.push_back(&agent);
        }
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            runtime.Step(1.0f / 30.0f);
        }
    }

    Runtime runtime;
    SwimArea* area = nullptr;
    std::vector<FlockAgent*> agents;
};

TEST(SwimAreaTest, TheTransformIsTheMinimumCornerAndRandomPointsLieInside) {
    Lake lake(0);
    EXPECT_EQ(lake.area->Minimum(), Vector3(-10.0f, -3.0f, -8.0f));
    EXPECT_EQ(lake.area->Extent(), Vector3(20.0f, 4.0f, 16.0f));
    for (int i = 0; i < 200; ++i) {
        EXPECT_TRUE(lake.area->Contains(lake.area->RandomPosition()));
    }
}

TEST(FlockingTest, AgentsStayInsideTheAreaOverManyFrames) {
    Lake lake(200);
    for (int second = 0; second < 20; ++second) {
        // Thirty frames of 1/30 second make one second. Containment is checked once per second, 20
        // times in all.
        lake.Frames(30);
        for (FlockAgent* agent : lake.agents) {
            ASSERT_TRUE(lake.area->Contains(agent->transform().position())) << second;
        }
    }
}

TEST(FlockingTest, AgentsMoveWithinTheSpeedLimitsAndFaceTheirHeading) {
    Lake lake(40);
    std::vector<Vector3> before;
    for (FlockAgent* agent : lake.agents) {
        before.push_back(agent->transform().position());
    }
    lake.Frames(1);
    const FlockSettings& settings = lake.area->settings;
    for (std::size_t i = 0; i < lake.agents.size(); ++i) {
        FlockAgent& agent = *lake.agents[i];
        float speed = glm::length(agent.velocity());
        EXPECT_GE(speed, settings.minSpeed - 1e-4f);
        EXPECT_LE(speed, settings.maxSpeed + 1e-4f);
        EXPECT_GT(glm::length(agent.transform().position() - before[i]), 0.0f);
        // Dividing by the speed gives a unit heading, so a dot product of 1 means the agent faces
        // exactly along its velocity. The minimum speed checked above has to be positive for this
        // division to be meaningful.
        EXPECT_NEAR(glm::dot(agent.transform().forward(), agent.velocity() / speed), 1.0f, 1e-4f);
    }
}

TEST(FlockingTest, TheGridSteersExactlyAsEveryPairDoes) {
    Lake grid(60, NeighbourSearch::Grid);
    Lake allPairs(60, NeighbourSearch::AllPairs);
    // Rounding differences feed into the next frame's positions and can grow, so a much longer run
    // might exceed the tolerance without any error in the grid.
    for (int frame = 0; frame < 5; ++frame) {
        grid.Frames(1);
        allPairs.Frames(1);
        for (std::size_t i = 0; i < grid.agents.size(); ++i) {
            Vector3 a = grid.agents[i]->velocity();
            Vector3 b = allPairs.agents[i]->velocity();
            // Sums visit neighbours in another order; only rounding may differ.
            ASSERT_NEAR(glm::length(a - b), 0.0f, 1e-3f) << "agent " << i << " frame " << frame;
        }
    }
}

TEST(FlockingTest, TheSameSeedAndFramesSwimTheSame) {
    Lake first(80);
    Lake second(80);
    first.Frames(90);
    second.Frames(90);
    for (std::size_t i = 0; i < first.agents.size(); ++i) {
        // The comparison is exact, with no tolerance: equal seeds and frames must repeat every
        // rounding too.
        ASSERT_EQ(first.agents[i]->transform().position(),
                  second.agents[i]->transform().position());
    }
}

TEST(FlockingTest, WorkerThreadsSwimExactlyAsTheCallingThreadAlone) {
    // Large enough to be shared out, in a box large enough to hold it.
    auto bigLake = [](int workers) {
        // The lake starts empty so that the area can be enlarged to 80 by 4 by 80 before any spawn
        // point is drawn. Holding it by pointer keeps the runtime at one address when the lambda
        // returns.
        auto lake = std::make_unique<Lake>(0);
        lake->area->cellCountX = 40;
        lake->area->cellCountZ = 40;
        lake->runtime.Facility<FlockingSystem>().SetWorkerThreads(workers);
        // The count is tied to the population's own constant, so the test stays above it if that
        // value is changed.
        for (std::size_t i = 0; i < FlockPopulation::kSharedOutAgents + 500; ++i) {
            GameObject& fish =
                lake->runtime.CreateObject("fish", &lake->area->gameObject().transform());
            auto& agent = fish.AddComponent<FlockAgent>();
            agent.Spawn(*lake->area, lake->area->RandomPosition(), false);
            lake->agents.push_back(&agent);
        }
        return lake;
    };
    auto alone = bigLake(0);
    auto shared = bigLake(3);
    for (int frame = 0; frame < 20; ++frame) {
        alone->Frames(1);
        shared->Frames(1);
        for (std::size_t i = 0; i < alone->agents.size(); ++i) {
            // Exact equality means that splitting the work may not alter even the rounding of an
            // agent's sums.
            ASSERT_EQ(alone->agents[i]->transform().position(),
                      shared->agents[i]->transform().position())
                << "agent " << i << " frame " << frame;
            ASSERT_EQ(alone->agents[i]->velocity(), shared->agents[i]->velocity());
        }
    }
}

TEST(FlockingTest, AnAgentPutAwayLeavesItsAreaUntilItIsSpawnedAgain) {
    Lake lake(3);
    FlockAgent& agent = *lake.agents[1];
    // Deactivating the object is enough to leave the area; no separate call removes the agent.
    agent.gameObject().SetActive(false);
    EXPECT_EQ(lake.area->agentCount(), 2);
    EXPECT_EQ(agent.area(), nullptr);
    Vector3 parked = agent.transform().position();
    lake.Frames(10);
    EXPECT_EQ(agent.transform().position(), parked);
    agent.gameObject().SetActive(true);
    // Activation comes first, then Spawn puts the agent back into the area.
    agent.Spawn(*lake.area, lake.area->Center(), false);
    EXPECT_EQ(lake.area->agentCount(), 3);
    // Were the point stored as a local position, the parent's offset of (-10, -3, -8) would be
    // added to it and this would fail.
    EXPECT_EQ(agent.transform().position(), lake.area->Center()) << "a world point";
    lake.Frames(10);
    for (FlockAgent* member : lake.agents) {
        EXPECT_TRUE(lake.area->Contains(member->transform().position()));
    }
}

}  // namespace
}  // namespace shoal::engine
