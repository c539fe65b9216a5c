/*
 * Plays the packaged game to check when the celebration appears and when it stays quiet. A merge
 * into a boat level not seen before and the first opening of the next region set it off; a
 * repeated merge, boats restored at launch and a return trip do not. The highest lane index seen
 * is kept in the store under BoatLevelKey, so it carries over from one launch to the next. The
 * fixture fills the store before launching, and the tests then act through taps and fixed frames.
 */
#include "tests/integration/GameSession.h"

#include "engine/camera/Camera.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/boats/BoatEllipseMoverCreator.h"
#include "game/boats/BoatMerger.h"
#include "game/boats/BoatSeller.h"
#include "game/presentation/Celebration.h"
#include "game/session/Money.h"
#include "game/shop/RegionReturner.h"
#include "game/shop/RegionSeller.h"

namespace shoal::integration {
namespace {

// A player with money to spare who has earned the region button.
class CelebrationTest : public GameSession {
  protected:
    void SetUp() override {
        // Both values must be in the store before Launch, because the region is built from what it
        // finds there. Four times the region's price leaves enough for boats as well as the region
        // itself.
        prefs.SetFloat(game::Money::SaveKey, Lake1().regionPrice * 4.0f);
        prefs.SetFloat(game::RegionSeller::CurrentTime, game::RegionSeller::TimeBeforeShow + 1.0f);
        Launch();
    }

    game::Celebration& Celebration() { return Find<game::Celebration>(); }

    void BuyThreeBoatsAndMerge() {
        for (int i = 0; i < 3; ++i) {
            Tap(Find<game::BoatSeller>().gameObject());
        }
        game::BoatMerger& merger = Find<game::BoatMerger>();
        // A failed ASSERT returns from this helper but not from the test that called it, so
        // callers that depend on the merge check the lane count themselves.
        ASSERT_TRUE(merger._root->activeSelf());
        Tap(*merger._root);
    }

    // The burst flies where the player looks, however new the region's cameras are.
    void ExpectConfettiInView() {
        const engine::ParticleEffect& confetti = *Celebration()._confetti;
        EXPECT_TRUE(confetti.isPlaying());
        const engine::Camera& camera = *engine::Camera::Main();
        const engine::Vector3 seen = camera.WorldToScreenPoint(confetti.transform().position());
        // The depth has to be checked along with x and y, since a point behind a camera can still
        // project to coordinates inside the screen.
        EXPECT_GT(seen.z, 0.0f) << "in front of the camera";
        EXPECT_GT(seen.x, 0.0f);
        EXPECT_LT(seen.x, static_cast<float>(camera.pixelWidth()));
        EXPECT_GT(seen.y, 0.0f);
        EXPECT_LT(seen.y, static_cast<float>(camera.pixelHeight()));
        // Spread to fill the view from the camera's height, not from where it stood before.
        const float height = camera.transform().position().y -
                             Find<game::BoatEllipseMoverCreator>().transform().position().y;
        EXPECT_GT(confetti.transform().lossyScale().x, height * 0.2f);
    }

    // Lanes count from 0 while the banner counts levels from 1, so lane 1 holds the level 2 boats.
    // A lane that does not exist throws.
    std::size_t BoatsOnLane(std::size_t lane) {
        return Find<game::BoatEllipseMoverCreator>().Lanes().at(lane)->boats.size();
    }
};

TEST_F(CelebrationTest, TheFirstRegionOnItsFirstLaunchIsNoNews) {
    EXPECT_FALSE(Celebration().IsCelebrating());
    EXPECT_FALSE(Celebration()._banner->activeSelf());
}

TEST_F(CelebrationTest, TheFirstMergeIntoANewLevelCelebratesItOnce) {
    BuyThreeBoatsAndMerge();
    ASSERT_EQ(BoatsOnLane(1), 1u);
    EXPECT_TRUE(Celebration().IsCelebrating());
    EXPECT_TRUE(Celebration()._banner->activeInHierarchy());
    EXPECT_EQ(Celebration()._bannerText->text, "New boat: level 2!");
    Frames(1);
    ExpectConfettiInView();
    // The store keeps the lane index, 1, for what the banner calls level 2; the fallback of -1
    // tells a missing key from a saved 0.
    EXPECT_EQ(prefs.GetInt(game::Celebration::BoatLevelKey, -1), 1);

    // It ends by itself in a few seconds.
    Seconds(Celebration()._showSeconds + 0.1);
    EXPECT_FALSE(Celebration().IsCelebrating());
    EXPECT_FALSE(Celebration()._banner->activeSelf());

    // The first merge emptied lane 0, so three more purchases allow a second merge into the same
    // lane, which now holds two boats.
    BuyThreeBoatsAndMerge();
    ASSERT_EQ(BoatsOnLane(1), 2u);
    EXPECT_FALSE(Celebration().IsCelebrating()) << "level 2 has been seen";

    // Remembered across launches.
    Launch();
    EXPECT_FALSE(Celebration().IsCelebrating());
    EXPECT_EQ(prefs.GetInt(game::Celebration::BoatLevelKey, -1), 1);
}

TEST_F(CelebrationTest, BoatsAlreadyOnTheWaterAtLaunchAreNoNews) {
    // One boat saved on lane 2, the third lane. The fixture has already launched once, so a new
    // launch is needed to put it on the water.
    prefs.SetInt("Lake1fksjfkhsasd3141k2", 1);
    Launch();

    EXPECT_FALSE(Celebration().IsCelebrating());
    // The launch itself raises the remembered index to 2 without a show. The merge that follows
    // reaches lane 1, and 1 is below 2, so it stays quiet too.
    EXPECT_EQ(prefs.GetInt(game::Celebration::BoatLevelKey, -1), 2);
    BuyThreeBoatsAndMerge();
    EXPECT_FALSE(Celebration().IsCelebrating()) << "a merge into level 2 is below what was seen";
}

TEST_F(CelebrationTest, BuyingTheNextRegionCelebratesItsOpeningOnce) {
    Tap(*Find<game::RegionSeller>()._root);
    // Tap runs one frame to deliver the touch; these two give the next region time to be built and
    // start.
    Frames(2);
    ASSERT_EQ(Region(), "Lake2");
    EXPECT_TRUE(Celebration().IsCelebrating());
    EXPECT_EQ(Celebration()._bannerText->text, "Lake2 is open!");
    ExpectConfettiInView();

    Tap(Find<game::RegionReturner>().gameObject());
    Frames(2);
    ASSERT_EQ(Region(), "Lake1");
    Tap(*Find<game::RegionSeller>()._root);
    Frames(2);
    ASSERT_EQ(Region(), "Lake2");
    EXPECT_FALSE(Celebration().IsCelebrating()) << "a return trip is no opening";
}

TEST_F(CelebrationTest, TheBannerLetsTapsThroughAndTheGameGoesOn) {
    BuyThreeBoatsAndMerge();
    ASSERT_TRUE(Celebration().IsCelebrating());
    const engine::Vector2 middle = apps::AutoPlayer::ScreenCentreOf(*Celebration()._banner);
    // Looks at what a touch in the middle of the banner would hit: neither the banner nor a direct
    // child of it may be among the results, or it would block the game beneath.
    for (const engine::UiRaycastResult& hit : engine::UiEvents::RaycastAll(middle)) {
        EXPECT_NE(hit.gameObject, Celebration()._banner);
        EXPECT_NE(hit.gameObject->transform().parent(), &Celebration()._banner->transform());
    }
    // A boat bought in the middle of the show.
    Tap(Find<game::BoatSeller>().gameObject());
    // The merge left lane 0 empty, so the single boat there is the one bought during the show.
    EXPECT_EQ(BoatsOnLane(0), 1u);
}

}  // namespace
}  // namespace shoal::integration
