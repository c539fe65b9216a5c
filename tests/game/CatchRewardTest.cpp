/*
 * Tests what a player sees after a catch: the model's flight onto its target, the money text and
 * the panel that presents a fish. The base fixture starts an empty region and adds one component
 * to run flights on; the two derived fixtures call its SetUp first, then build their own objects
 * in the same runtime. Time passes only as a test steps that runtime, 0.02 s per frame unless the
 * test picks its own step. Curves, durations and prices are set by hand, and the expected values
 * follow from them.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "FishingBuilders.h"
#include "engine/core/Random.h"
#include "engine/ui/Text.h"
#include "game/fishing/FishOpener.h"
#include "game/fishing/FishTarget.h"
#include "game/fishing/MoneyDrawer.h"
#include "game/fishing/TransformMover.h"

namespace shoal::game {
namespace {

using engine::Vector3;

// Runs flights the way the rod and the boats do: as routines of a component.
class Flyer : public engine::Component {
    SHOAL_COMPONENT(Flyer)
  public:
    TransformMover mover;
};

class CatchRewardTest : public testing::LakeFixture {
  protected:
    void SetUp() override {
        StartRegion([](engine::Runtime&) {});
        flyer = &runtime->CreateObject("flyer").AddComponent<Flyer>();
    }

    FishTarget& MakeTarget(Vector3 position) {
        engine::GameObject& boat = runtime->CreateObject("boat");
        boat.transform().SetPosition(position);
        return boat.AddComponent<FishTarget>();
    }

    engine::Transform& MakeModel(Vector3 position) {
        engine::GameObject& model = runtime->CreateObject("model");
        model.transform().SetPosition(position);
        return model.transform();
    }

    Flyer* flyer = nullptr;
};

// The flight goes from (0, 0, 0) to (10, 0, 4), so halfway is x = 5, z = 2, with the arc's height
// of 3 on top.
TEST_F(CatchRewardTest, AFlightArcsToItsPeakHalfwayAndEndsOnTheTarget) {
    engine::Transform& model = MakeModel(Vector3(0, 0, 0));
    FishTarget& target = MakeTarget(Vector3(10, 0, 4));
    engine::RoutineHandle flight = flyer->StartRoutine(flyer->mover.MoveTo(model, target));
    float peak = 0.0f;
    Vector3 atPeak{0.0f};
    // Each pass reads the model before it steps, so the facing check must already hold right after
    // StartRoutine, before any time has passed.
    while (!flight.IsDone()) {
        if (model.position().y > peak) {
            peak = model.position().y;
            atPeak = model.position();
        }
        EXPECT_LT(model.forward().x, 0.0f) << "faces back toward where it comes from";
        runtime->Step(0.01f);
    }
    EXPECT_NEAR(peak, 3.0f, 1e-3f);
    // The highest sample may miss the exact middle by a step. The two tolerances belong together,
    // since z is 0.4 of x: 0.11 off in x is 0.044 off in z.
    EXPECT_NEAR(atPeak.x, 5.0f, 0.11f);
    EXPECT_NEAR(atPeak.z, 2.0f, 0.05f);
    // Compared exactly, so the last step has to place the model on the target and not merely near
    // it; only the height may be off.
    EXPECT_EQ(model.position().x, 10.0f);
    EXPECT_EQ(model.position().z, 4.0f);
    EXPECT_NEAR(model.position().y, 0.0f, 0.1f) << "at most one frame past the end";
}

TEST_F(CatchRewardTest, AFlightFollowsAMovingTargetAndEndsEarlyWhenItIsRemoved) {
    engine::Transform& model = MakeModel(Vector3(0, 0, 0));
    FishTarget& target = MakeTarget(Vector3(10, 0, 0));
    engine::RoutineHandle flight = flyer->StartRoutine(flyer->mover.MoveTo(model, target));
    Frames(10);
    // The target jumps to the other side in mid-flight. A flight that had stored its end point
    // would go on toward x = 10.
    target.transform().SetPosition(Vector3(-10, 0, 0));
    Frames(10);
    EXPECT_LT(model.position().x, 0.0f) << "the target is read again every frame";
    runtime->Destroy(target.gameObject());
    Frames(1);
    // The frame before this lets the flight notice the removal; from here on the model must stay
    // where it is.
    const Vector3 left = model.position();
    Frames(2);
    EXPECT_TRUE(flight.IsDone());
    EXPECT_EQ(model.position(), left);
}

TEST_F(CatchRewardTest, ALandingPlaysTheTargetsEffect) {
    FishTarget& target = MakeTarget(Vector3(0));
    target.OnFishCatch();  // no effect: nothing to play
    engine::GameObject& effect = runtime->CreateObject("effect", &target.transform());
    target._particleSystem = &effect.AddComponent<engine::ParticleEffect>();
    target.OnFishCatch();
    EXPECT_EQ(target._particleSystem->playCount(), 1);
}

// Adds a main camera and a drawer with round numbers: a text lives 1.5 s and rises 2 units at an
// even speed.
class MoneyTextTest : public CatchRewardTest {
  protected:
    void SetUp() override {
        // Must run first, since it boots the runtime into the region where the objects below are
        // created.
        CatchRewardTest::SetUp();
        camera = &testing::MakeMainCamera(*runtime, Vector3(0, 0, -10));
        engine::GameObject& text = runtime->CreateTemplate("money text");
        text.SetLayer(engine::LayerMask::NotReflection);
        drawer = &runtime->CreateObject("money drawer").AddComponent<MoneyDrawer>();
        drawer->_prefabMoney = &text.AddComponent<engine::Text>();
        drawer->_heightFly = engine::AnimationCurve::Linear(0, 0, 1, 1);
        drawer->_time = 1.5f;
        drawer->_height = 2.0f;
        // A share of _time, not seconds: 0.6 of 1.5 s is 0.9 s opaque, which leaves 0.6 s for the
        // fade.
        drawer->_percentHideTime = 0.6f;
        Frames(1);
    }

    engine::Text& OnlyText() {
        // Inactive texts are included, so one resting in the pool is counted as well.
        auto texts = drawer->gameObject().GetComponentsInChildren<engine::Text>(true);
        EXPECT_EQ(texts.size(), 1u);
        return *texts.front();
    }

    engine::Camera* camera = nullptr;
    MoneyDrawer* drawer = nullptr;
};

TEST_F(MoneyTextTest, ATextStaysOpaqueThenFadesWhileItRisesTheWholeTime) {
    drawer->DrownAnimateOverlay(Vector3(3, 1, 5), 1350);
    engine::Text& text = OnlyText();
    EXPECT_EQ(text.text, "1.4k$");
    Frames(44);  // 0.88 s
    EXPECT_EQ(text.alpha(), 1.0f);
    // The rise does not wait for the fade: 0.88 s of 1.5 s is 0.587 of the way, so y is 1 + 2 *
    // 0.587 = 2.17.
    EXPECT_NEAR(text.transform().position().y, 1.0f + 2.0f * 0.88f / 1.5f, 0.05f);
    Frames(16);  // 1.2 s: half way through the fade
    EXPECT_GT(text.alpha(), 0.2f);
    EXPECT_LT(text.alpha(), 0.8f);
    EXPECT_TRUE(text.gameObject().activeSelf());
    Frames(17);  // 1.54 s
    EXPECT_FALSE(text.gameObject().activeSelf()) << "back in the pool once faded";
    EXPECT_NEAR(text.transform().position().y, 3.0f, 1e-3f);
    Frames(2);
    EXPECT_EQ(text.alpha(), 1.0f) << "opaque again for its next use";
    drawer->DrownAnimateOverlay(Vector3(0), 5);
    // The same address shows that the pooled text was taken again instead of a new one being
    // created.
    EXPECT_EQ(&OnlyText(), &text);
}

TEST_F(MoneyTextTest, AWorldTextTurnsTowardTheCamera) {
    drawer->DrownAnimateOverlay(Vector3(10, 0, 0), 33);
    Frames(5);
    // Roughly (0.71, 0, 0.71). An unturned text faces +z and would reach a dot product of only
    // 0.71, so passing 0.9 proves that it turned.
    const Vector3 away =
        glm::normalize(OnlyText().transform().position() - camera->transform().position());
    EXPECT_GT(glm::dot(OnlyText().transform().forward(), away), 0.9f);
}

TEST_F(MoneyTextTest, AScreenTextStandsOverTheCatchPoint) {
    drawer->DrawAnimateToScreenPoint(Vector3(0, 0, 0), 33);
    const Vector3 screen = camera->WorldToScreenPoint(Vector3(0));
    EXPECT_EQ(OnlyText().text, "33$");
    EXPECT_NEAR(OnlyText().transform().position().x, screen.x, 1e-3f);
    EXPECT_NEAR(OnlyText().transform().position().y, screen.y, 1e-3f);
}

class FishPanelTest : public CatchRewardTest {
  protected:
    void SetUp() override {
        CatchRewardTest::SetUp();
        // The opener sits on an object of its own, so hiding the panel root does not deactivate
        // it.
        engine::GameObject& host = runtime->CreateObject("fish opener");
        opener = &host.AddComponent<FishOpener>();
        root = &runtime->CreateObject("panel");
        opener->_root = root;
        opener->_fishNameDisplay =
            &runtime->CreateObject("name", &root->transform()).AddComponent<engine::Text>();
        opener->_price =
            &runtime->CreateObject("price", &root->transform()).AddComponent<engine::Text>();
        // The order matters: Shows() uses the enum value as an index into _fishModels.
        for (FishType type : {FishType::Brown, FishType::Clown}) {
            engine::GameObject& display = runtime->CreateObject("display", &root->transform());
            FishModel& model = display.AddComponent<FishModel>();
            model._fishType = type;
            display.SetActive(false);
            opener->_fishModels.push_back(&model);
        }
        root->SetActive(false);
        brown = &testing::MakeFishTemplate(*runtime, FishType::Brown, 1500,
                                           testing::MakeCatchModel(*runtime, FishType::Brown));
        clown = &testing::MakeFishTemplate(*runtime, FishType::Clown, 8,
                                           testing::MakeCatchModel(*runtime, FishType::Clown));
    }

    // Both must be active, because a display can be switched on itself while the root above it is
    // hidden.
    bool Shows(FishType type) const {
        const FishModel* model = opener->_fishModels[static_cast<std::size_t>(type)];
        return root->activeSelf() && model->gameObject().activeSelf();
    }

    FishOpener* opener = nullptr;
    engine::GameObject* root = nullptr;
    FishSwim* brown = nullptr;
    FishSwim* clown = nullptr;
};

TEST_F(FishPanelTest, PanelsAskedForInOneFrameShowOneAfterTheOther) {
    // Both requests come before any frame runs, so the second has to wait until a tap has closed
    // the first panel.
    opener->OpenFish(*brown);
    opener->OpenFish(*clown);
    Frames(3);
    EXPECT_TRUE(Shows(FishType::Brown));
    EXPECT_FALSE(Shows(FishType::Clown));
    EXPECT_EQ(opener->_fishNameDisplay->text, "Brown");
    EXPECT_EQ(opener->_price->text, "+1.5k$");
    opener->Click();
    Frames(3);
    EXPECT_FALSE(Shows(FishType::Brown));
    EXPECT_TRUE(Shows(FishType::Clown));
    EXPECT_EQ(opener->_fishNameDisplay->text, "Clown");
    EXPECT_EQ(opener->_price->text, "+8$");
    opener->Click();
    Frames(3);
    EXPECT_FALSE(root->activeSelf());
    EXPECT_FALSE(Shows(FishType::Clown));
}

TEST_F(FishPanelTest, ATapWhileNoPanelShowsClosesTheNextPanelAtItsFirstCheck) {
    opener->Click();
    Frames(2);
    opener->OpenFish(*clown);
    // No frame has run since OpenFish, so the panel appears within that call. The earlier tap is
    // still remembered and closes it without another one.
    EXPECT_TRUE(Shows(FishType::Clown));
    Frames(2);
    EXPECT_FALSE(root->activeSelf());
}

}  // namespace
}  // namespace shoal::game
