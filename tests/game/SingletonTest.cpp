/*
 * Checks which instance of a Singleton type remains when several are created. The first one to
 * appear holds the place, a later one removes its own object, and the place is free again once the
 * holder is destroyed with its scene. Soloist counts its set-up calls, which shows whether an
 * instance was accepted. The tests step the runtime before they look for objects that were loaded
 * or destroyed.
 */
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "game/session/Singleton.h"

namespace shoal::game {
namespace {

class Soloist : public Singleton<Soloist> {
    SHOAL_COMPONENT(Soloist)
  public:
    // Stays 0 on an instance that is turned away, and is 1 on the accepted one.
    int initialised = 0;

  protected:
    void InitSingleton() override { ++initialised; }
};

class SingletonTest : public testing::GameFixture {};

TEST_F(SingletonTest, SecondInstanceDestroysItsOwnObjectAndLeavesTheFirst) {
    auto& first = runtime->CreateObject("first").AddComponent<Soloist>();
    auto& second = runtime->CreateObject("second").AddComponent<Soloist>();
    // Read before the step, because the step destroys this object and the reference is no longer
    // valid afterwards.
    EXPECT_EQ(second.initialised, 0);
    runtime->Step(0.02f);
    EXPECT_EQ(Soloist::Instance(), &first);
    EXPECT_EQ(first.initialised, 1);
    EXPECT_EQ(runtime->Find("second"), nullptr);
    EXPECT_NE(runtime->Find("first"), nullptr);
}

TEST_F(SingletonTest, PersistentInstanceSurvivesSceneLoadsAndKeepsItsPlace) {
    runtime->scenes().SetBuildList(
        {{"Scenes/Startup.scene",
          [](engine::Runtime& rt) {
              // The flag is set while the startup scene is built, well before the load that would
              // otherwise destroy the object.
              rt.CreateObject("kept").AddComponent<Soloist>().persistAcrossScenes = true;
          }},
         {"Scenes/Lake1.scene",
          [](engine::Runtime& rt) { rt.CreateObject("again").AddComponent<Soloist>(); }}});
    runtime->Boot();
    Soloist* kept = Soloist::Instance();
    ASSERT_NE(kept, nullptr);
    runtime->scenes().LoadScene(1);
    runtime->Step(0.02f);
    runtime->Step(0.02f);
    EXPECT_EQ(Soloist::Instance(), kept);
    EXPECT_NE(runtime->Find("kept"), nullptr);
    EXPECT_EQ(runtime->Find("again"), nullptr);
}

TEST_F(SingletonTest, AfterTheWinnerIsDestroyedTheNextInstanceTakesItsPlace) {
    runtime->scenes().SetBuildList(
        {{"Scenes/Startup.scene", {}}, {"Scenes/Lake1.scene", [](engine::Runtime& rt) {
                                            rt.CreateObject("solo").AddComponent<Soloist>();
                                        }}});
    runtime->Boot();
    runtime->scenes().LoadScene(1);
    runtime->Step(0.02f);
    Soloist* firstVisit = Soloist::Instance();
    ASSERT_NE(firstVisit, nullptr);
    // Loading the same scene again destroys the first visit's Soloist, which is not persistent, so
    // the new one must not be taken for a duplicate. Comparing its address with firstVisit would
    // prove little, since a new object may reuse freed memory; the checks below look at the object
    // and its count instead.
    runtime->scenes().LoadScene(1);
    runtime->Step(0.02f);
    ASSERT_NE(Soloist::Instance(), nullptr);
    EXPECT_NE(runtime->Find("solo"), nullptr) << "the region's own instance lives on reentry";
    EXPECT_EQ(Soloist::Instance()->initialised, 1);
}

}  // namespace
}  // namespace shoal::game
