/*
 * Runs the play program as a child process and judges it by its exit code, its output and the
 * picture it writes. SetUp puts a save into the temporary folder that Play then names as the data
 * folder.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "Picture.h"
#include "engine/storage/SqlitePreferenceStore.h"
#include "frontend/FontLocator.h"
#include "game/presentation/StudyBoatSeller.h"
#include "game/session/CustomPrefs.h"
#include "tests/support/TempFolder.h"

namespace shoal::frontend {
namespace {

using testing::IsTextColour;
using testing::IsWater;
using testing::Picture;

// shoal_play where no display exists, as a script would run it, on a fresh data folder.
class PlayModesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A player who has been through the tutorial, so the lake shows unshaded.
        engine::SqlitePreferenceStore store(folder / "data");
        store.SetInt(
            std::string(game::CustomPrefs::BoolPrefix) + game::StudyBoatSeller::IsStudyBoatSeller,
            1);
    }
    int Play(const std::string& arguments) {
        // The display variables are removed for the child only, so a desktop gives the same
        // result. Each call overwrites out.txt.
        std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY " + std::string(SHOAL_PLAY) + " " +
                              arguments + " --data-dir '" + (folder / "data").string() + "' >'" +
                              (folder / "out.txt").string() + "' 2>&1";
        int status = std::system(command.c_str());
        // std::system returns a wait status, from which the exit code must be taken; -1 means the
        // shell did not exit normally.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    shoal::testing::TempFolder temp;
    // Refers into temp, which must therefore be declared first.
    const std::filesystem::path& folder = temp.Path();
};

TEST_F(PlayModesTest, DrawsTheLakeAndTheWalletIntoThePicture) {
    if (!FontLocator().Find()) {
        GTEST_SKIP() << "the picture's texts need a font: " << FontLocator().DescribeSearch();
    }
    const auto file = folder / "frame.png";
    ASSERT_EQ(Play("--screenshot '" + file.string() + "' --frames 60 --size 270x480"), 0);
    Picture picture(file);
    ASSERT_TRUE(picture.IsLoaded());
    ASSERT_EQ(picture.width(), 270);
    ASSERT_EQ(picture.height(), 480);
    // The area has 25200 pixels, so more than 15120 must be water.
    EXPECT_GT(picture.Fraction({30, 180, 210, 120}, IsWater), 0.6) << "the lake fills the middle";
    // The wallet hangs from the top centre of the screen.
    EXPECT_GE(picture.Count({85, 0, 100, 50}, IsTextColour), 12) << "the wallet's amount shows";
}

TEST_F(PlayModesTest, WithoutADisplayThePlayRunsHeadless) {
    ASSERT_EQ(Play("--frames 30"), 0);
    std::ifstream out(folder / "out.txt");
    const std::string text((std::istreambuf_iterator<char>(out)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("playing headless"), std::string::npos);
    EXPECT_NE(text.find("played 30 frames"), std::string::npos);
}

TEST_F(PlayModesTest, RefusesASizeItCannotRead) {
    // A bad argument ends with 2, unlike the 1 of a picture that cannot be written, and must leave
    // no file behind.
    EXPECT_EQ(Play("--screenshot '" + (folder / "x.png").string() + "' --size big"), 2);
    EXPECT_FALSE(std::filesystem::exists(folder / "x.png"));
}

TEST_F(PlayModesTest, ReportsAPictureItCannotWrite) {
    // Nothing creates the folder "missing", so the file cannot be opened.
    EXPECT_EQ(Play("--screenshot '" + (folder / "missing" / "x.png").string() + "' --frames 2"), 1);
}

}  // namespace
}  // namespace shoal::frontend
