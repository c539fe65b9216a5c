/*
 * Tests the reuse of game objects through a pool. Bind makes the pool listen for an object's
 * dispose event; when it is raised, the object is switched off, moved under the pool's own parent
 * and queued, and Get later hands out the oldest one. PoolComponent adds copying from a template
 * when nothing is queued, and takes objects back through Return.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "GameFixture.h"
#include "game/fishing/Pool.h"
#include "game/fishing/PoolComponent.h"

namespace shoal::game {
namespace {

class Swimmer : public engine::Component, public IPoolable<Swimmer> {
    SHOAL_COMPONENT(Swimmer)
  public:
    engine::Event<Swimmer&>& OnDispose() override { return onDispose; }
    // Raises the dispose event, which is how a bound object asks to go back to its pool.
    void End() { onDispose.Raise(*this); }
    engine::Event<Swimmer&> onDispose;
};

class PoolTest : public testing::GameFixture {
  protected:
    // These initialisers use the runtime, which exists already because the base fixture is
    // constructed first.
    engine::GameObject& poolCase = runtime->CreateObject("pool");
    engine::GameObject& lake = runtime->CreateObject("lake");

    Swimmer& NewSwimmer(Pool<Swimmer>& pool) {
        auto& swimmer = runtime->CreateObject("fish", &lake.transform()).AddComponent<Swimmer>();
        // Without this binding, End would have no listener and the object would never reach the
        // queue.
        pool.Bind(swimmer);
        return swimmer;
    }
};

TEST_F(PoolTest, ReturnsQueueOnceAndAreReusedOldestFirst) {
    Pool<Swimmer> pool(poolCase.transform());
    int returns = 0;
    auto subscription = pool.OnPrefabReturn.Subscribe([&] { ++returns; });
    Swimmer& first = NewSwimmer(pool);
    Swimmer& second = NewSwimmer(pool);
    first.End();
    // Queued twice, the same object could be handed to two users at once.
    first.End();  // not bound any more: ignored
    second.End();
    EXPECT_EQ(pool.Count(), 2);
    EXPECT_EQ(returns, 2);
    EXPECT_FALSE(first.gameObject().activeSelf());
    EXPECT_EQ(first.transform().parent(), &poolCase.transform());

    Swimmer& reused = pool.Get({1, 2, 3}, engine::math::Identity(), &lake.transform());
    EXPECT_EQ(&reused, &first);
    // Active in the hierarchy also requires active parents, so this checks the move out of the
    // pool's parent as well as the switch itself.
    EXPECT_TRUE(reused.gameObject().activeInHierarchy());
    EXPECT_EQ(reused.transform().position(), engine::Vector3(1, 2, 3));
    EXPECT_EQ(reused.transform().parent(), &lake.transform());
    EXPECT_EQ(pool.Count(), 1);
    EXPECT_TRUE(pool.IsContain());
    // A null parent is accepted, and the second object follows the first in the order of return.
    EXPECT_EQ(&pool.Get({}, engine::math::Identity(), nullptr), &second);
    EXPECT_FALSE(pool.IsContain());
    pool.OnPrefabReturn.Unsubscribe(subscription);
}

TEST_F(PoolTest, GetFromAnEmptyPoolFails) {
    Pool<Swimmer> pool(poolCase.transform());
    try {
        pool.Get({}, engine::math::Identity(), nullptr);
        // Reached only if Get returns normally, so a missing exception fails the test.
        FAIL();
    } catch (const std::invalid_argument& error) {
        EXPECT_EQ(std::string(error.what()), "T not contain is Pool Pool<Swimmer>");
    }
}

TEST_F(PoolTest, PoolComponentMakesCopiesWhenEmptyAndReusesReturnedOnes) {
    engine::GameObject& prefab = runtime->CreateTemplate("splash");
    Swimmer& original = prefab.AddComponent<Swimmer>();
    PoolComponent<Swimmer> pool(original, poolCase.transform());
    Swimmer& made = pool.Get({0, 1, 0}, engine::math::Identity(), &lake.transform());
    EXPECT_NE(&made, &original);
    EXPECT_TRUE(made.gameObject().activeInHierarchy());
    EXPECT_EQ(made.transform().position(), engine::Vector3(0, 1, 0));
    // The count covers waiting objects, not those handed out, so a fresh copy leaves it at 0.
    EXPECT_EQ(pool.Count(), 0);
    pool.Return(made);
    EXPECT_FALSE(made.gameObject().activeSelf());
    EXPECT_EQ(pool.Count(), 1);
    // Getting the same address back shows that no second copy was made, and the position is set
    // anew on reuse.
    EXPECT_EQ(&pool.Get({5, 0, 0}, engine::math::Identity(), &lake.transform()), &made);
    EXPECT_EQ(made.transform().position(), engine::Vector3(5, 0, 0));
}

}  // namespace
}  // namespace shoal::game
