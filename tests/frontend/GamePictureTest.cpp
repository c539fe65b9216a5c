/*
 * Plays the real game without a window, saves one frame as a PNG and judges that picture by the
 * colours inside chosen rectangles. PlayAndDraw does the work: it sizes the screen, steps the
 * frames, writes the file and reads it back. The tests then ask the same live runtime where an
 * element lies and look at those pixels. The viewport that PlayAndDraw sets is what turns element
 * corners into picture pixels, so the area helpers mean nothing before it has run.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "Picture.h"
#include "content/scenes/GameScenes.h"
#include "engine/camera/Screen.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/storage/InMemoryPreferenceStore.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frontend/FontLocator.h"
#include "frontend/Screenshot.h"
#include "frontend/SdlLibraries.h"
#include "game/presentation/StudyBoatSeller.h"
#include "game/session/CustomPrefs.h"
#include "game/session/MoneyDisplay.h"
#include "platform/Platform.h"
#include "tests/support/TempFolder.h"

namespace shoal::frontend {
namespace {

using testing::IsTextColour;
using testing::IsWater;
using testing::Picture;

// The game on an empty store, drawn offscreen after some frames; unless a test wants the
// first-launch tutorial, the player has been through it.
class GamePictureTest : public ::testing::Test {
  protected:
    GamePictureTest() {
        engine::Log::SetConsoleLevel(engine::LogType::Exception);
        // The value 1 marks the tutorial as done. The first-launch test deletes this same key
        // before any frame runs, so both places must build it alike.
        prefs.SetInt(
            std::string(game::CustomPrefs::BoolPrefix) + game::StudyBoatSeller::IsStudyBoatSeller,
            1);
        platform::Platform::Install({&prefs, nullptr, nullptr, nullptr});
        runtime->scenes().SetBuildList(content::GameBuildList());
    }
    ~GamePictureTest() override {
        // The runtime goes first, while the platform and its store are still installed. Left to
        // member destruction it would go only after this body, with the platform already cleared.
        runtime.reset();
        platform::Platform::Clear();
        engine::Log::SetConsoleLevel(engine::LogType::Info);
    }

    // Texts cannot be drawn without a font; the picture is the texts' test, so it is skipped.
    void SetUp() override {
        font = FontLocator().Find();
        if (!font) {
            GTEST_SKIP() << FontLocator().DescribeSearch();
        }
    }

    // May be called again within a test: the same game plays on from where it stood, and the
    // viewport and the picture file are replaced.
    Picture PlayAndDraw(int width, int height, int frames) {
        viewport = Viewport::Fit(width, height);
        // Layout works in the viewport's screen units, not in picture pixels; viewport.scale leads
        // from one to the other.
        auto& screen = runtime->Facility<engine::ScreenState>();
        screen.width = viewport.screenWidth;
        screen.height = viewport.screenHeight;
        for (int i = 0; i < frames; ++i) {
            // The step is fixed, so 90 frames are 1.5 seconds of game time on a machine of any
            // speed.
            runtime->Step(1.0f / 60.0f);
        }
        SdlLibraries libraries(0);
        auto error = SaveOffscreenPng(*runtime, width, height, viewport, *font, file);
        // An ASSERT cannot stand in a method that returns a value, so callers check IsLoaded
        // themselves. The message is evaluated only on failure, when the error holds a value.
        EXPECT_FALSE(error.has_value()) << *error;
        return Picture(file);
    }

    // Where the wallet's amount is drawn, in picture pixels (top-left origin).
    SDL_Rect WalletTextArea() const {
        return AreaOf(*runtime->FindObjectOfType<game::MoneyDisplay>()->_text);
    }

    // Corners 0, 1 and 2 are bottom left, top left and top right, with y up, while picture rows
    // count down. On a screen 1920 high at scale 0.25, a top edge at y 1800 lands on row (1920 -
    // 1800) * 0.25 = 30.
    SDL_Rect AreaOf(const engine::Component& element) const {
        auto* rect = element.gameObject().GetComponent<engine::RectTransform>();
        engine::Vector3 corners[4];
        rect->GetWorldCorners(corners);
        const float s = viewport.scale;
        const auto top = static_cast<float>(viewport.screenHeight) - corners[1].y;
        return {viewport.left + static_cast<int>(corners[0].x * s), static_cast<int>(top * s),
                static_cast<int>((corners[2].x - corners[0].x) * s),
                static_cast<int>((corners[1].y - corners[0].y) * s)};
    }

    std::string WalletText() const {
        return runtime->FindObjectOfType<game::MoneyDisplay>()->_text->text;
    }

    Viewport viewport;
    engine::InMemoryPreferenceStore prefs;
    std::unique_ptr<engine::Runtime> runtime = std::make_unique<engine::Runtime>();
    std::optional<std::filesystem::path> font;
    shoal::testing::TempFolder folder;
    // Built from the folder's path, so it must stay declared after the folder.
    const std::filesystem::path file = folder.Path() / "picture.png";
};

TEST_F(GamePictureTest, ShowsTheLakeUnderTheWalletAndItsAmount) {
    constexpr int width = 270;
    constexpr int height = 480;
    Picture picture = PlayAndDraw(width, height, 90);
    ASSERT_TRUE(picture.IsLoaded());
    ASSERT_EQ(picture.width(), width);

    // The middle of the screen looks down at the lake.
    const SDL_Rect lake{width / 8, height * 3 / 8, width * 3 / 4, height / 4};
    // The rectangle is 202 by 120 pixels from (33, 180), so more than 14544 of its 24240 pixels
    // must be water.
    EXPECT_GT(picture.Fraction(lake, IsWater), 0.6);

    ASSERT_EQ(WalletText(), "40");
    const SDL_Rect wallet = WalletTextArea();
    ASSERT_GT(wallet.w, 0);
    EXPECT_LT(wallet.y, height / 6) << "the wallet sits at the top";
    EXPECT_GE(picture.Count(wallet, IsTextColour), 12) << "the amount is drawn in the wallet";
    // Also the control for the count above: the lake itself holds no pixel that passes for text.
    EXPECT_EQ(picture.Count(lake, IsTextColour), 0) << "no text over the open lake";
}

TEST_F(GamePictureTest, AFirstLaunchDimsTheLakeUnderThePurchaseHintWithTheBoatsPrice) {
    prefs.DeleteKey(std::string(game::CustomPrefs::BoolPrefix) +
                    game::StudyBoatSeller::IsStudyBoatSeller);
    Picture picture = PlayAndDraw(270, 480, 90);
    ASSERT_TRUE(picture.IsLoaded());
    auto* tutorial = runtime->FindObjectOfType<game::StudyBoatSeller>();
    ASSERT_NE(tutorial, nullptr);
    ASSERT_TRUE(tutorial->IsShowingPurchaseHint());
    EXPECT_FALSE(tutorial->_textPrice->text.empty());
    EXPECT_GE(picture.Count(AreaOf(*tutorial->_textPrice), IsTextColour), 12)
        << "the price shows on the hint";
    EXPECT_LT(picture.Fraction({0, 0, 270, 480}, IsWater), 0.1) << "the lake lies in the shade";
}

TEST_F(GamePictureTest, AResizedScreenKeepsTheWalletAtTheTopInTheSameProportion) {
    // Both sizes run on one runtime, so the second pass is a true resize of a game already under
    // way.
    for (auto [width, height] : {std::pair{270, 480}, std::pair{480, 480}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        Picture picture = PlayAndDraw(width, height, 30);
        ASSERT_TRUE(picture.IsLoaded());
        const SDL_Rect wallet = WalletTextArea();
        const int centre = wallet.x + wallet.w / 2;
        EXPECT_NEAR(centre, width / 2, 2) << "the wallet hangs from the top centre";
        EXPECT_LT(wallet.y, height / 6);
        EXPECT_GE(picture.Count(wallet, IsTextColour), 12);
    }
}

TEST_F(GamePictureTest, AWideWindowShowsThePhonesScreenBetweenPlainBars) {
    constexpr int width = 480;
    constexpr int height = 270;
    Picture picture = PlayAndDraw(width, height, 30);
    ASSERT_TRUE(picture.IsLoaded());
    // Without bars the rectangles below would be empty and prove nothing.
    ASSERT_GT(viewport.left, 0);
    const SDL_Color bar = picture.At(0, 0);
    const auto isBar = [bar](SDL_Color pixel) {
        return pixel.r == bar.r && pixel.g == bar.g && pixel.b == bar.b;
    };
    // The bar colour is sampled from the corner, not fixed here; one differing pixel in either bar
    // fails the exact 1.0.
    EXPECT_EQ(picture.Fraction({0, 0, viewport.left, height}, isBar), 1.0) << "the left bar";
    EXPECT_EQ(picture.Fraction({width - viewport.left, 0, viewport.left, height}, isBar), 1.0)
        << "the right bar";
    const SDL_Rect lake{viewport.left, height * 3 / 8, viewport.pictureWidth, height / 4};
    EXPECT_GT(picture.Fraction(lake, IsWater), 0.6) << "the lake between them";
    const SDL_Rect wallet = WalletTextArea();
    EXPECT_NEAR(wallet.x + wallet.w / 2, width / 2, 2);
    EXPECT_GE(picture.Count(wallet, IsTextColour), 12);
}

}  // namespace
}  // namespace shoal::frontend
