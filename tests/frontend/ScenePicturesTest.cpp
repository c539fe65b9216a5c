#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "Picture.h"
#include "bench/game/RichestRegion.h"
#include "content/scenes/GameScenes.h"
#include "engine/camera/Screen.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/storage/InMemoryPreferenceStore.h"
#include "frontend/FontLocator.h"
#include "frontend/Screenshot.h"
#include "frontend/SdlLibraries.h"
#include "platform/Platform.h"

namespace shoal::frontend {
namespace {

using testing::Picture;

// A scene as players see it, compared with its reference picture. With SHOAL_UPDATE_PICTURES
// set (`./shoal pictures`) the references, and the larger copies in docs/pictures, are drawn
// anew instead: on purpose, after a change to the look.
struct SceneCase {
    const char* name;
    // None: a first launch.
    const char* filledRegion;
    int frames;
};

constexpr int ReferenceWidth = 270;
constexpr int ReferenceHeight = 480;
constexpr int DocsWidth = 540;
constexpr int DocsHeight = 960;
// Channels may drift by a few steps between drivers; a changed picture moves many by far more.
constexpr int ChannelTolerance = 40;
constexpr double ChangedShareAllowed = 0.02;

std::filesystem::path PicturesFolder() {
    return std::filesystem::path(SHOAL_SOURCE_DIR) / "tests/frontend/pictures";
}

class ScenePicturesTest : public ::testing::TestWithParam<SceneCase> {
  protected:
    ScenePicturesTest() { engine::Log::SetConsoleLevel(engine::LogType::Exception); }
    ~ScenePicturesTest() override {
        engine::Log::SetConsoleLevel(engine::LogType::Info);
        std::filesystem::remove(file);
    }

    // Plays the case from its save and draws its last frame at the given size.
    void Draw(const SceneCase& scene, int width, int height, const std::filesystem::path& out) {
        engine::InMemoryPreferenceStore prefs;
        if (scene.filledRegion != nullptr) {
            bench::SeedRichestRegion(prefs, bench::LoadRegion(scene.filledRegion));
        }
        platform::Platform::Install({&prefs, nullptr, nullptr, nullptr});
        {
            engine::Runtime runtime(engine::RuntimeSettings{.seed = 7});
            runtime.scenes().SetBuildList(content::GameBuildList());
            const Viewport viewport = Viewport::Fit(width, height);
            auto& screen = runtime.Facility<engine::ScreenState>();
            screen.width = viewport.screenWidth;
            screen.height = viewport.screenHeight;
            for (int i = 0; i < scene.frames; ++i) {
                runtime.Step(1.0f / 60.0f);
            }
            SdlLibraries libraries(0);
            auto error = SaveOffscreenPng(runtime, width, height, viewport,
                                          FontLocator().Find().value_or(""), out);
            EXPECT_FALSE(error.has_value()) << *error;
            runtime.Shutdown();
        }
        platform::Platform::Clear();
    }

    std::filesystem::path file = std::filesystem::temp_directory_path() /
                                 ("shoal-scene-" + std::to_string(::getpid()) + ".png");
};

TEST_P(ScenePicturesTest, LooksAsItsReferencePicture) {
    const SceneCase& scene = GetParam();
    const auto reference = PicturesFolder() / (std::string(scene.name) + ".png");
    if (std::getenv("SHOAL_UPDATE_PICTURES") != nullptr) {
        Draw(scene, ReferenceWidth, ReferenceHeight, reference);
        Draw(scene, DocsWidth, DocsHeight,
             std::filesystem::path(SHOAL_SOURCE_DIR) / "docs/pictures" /
                 (std::string(scene.name) + ".png"));
        GTEST_SKIP() << "drew the reference anew";
    }
    Draw(scene, ReferenceWidth, ReferenceHeight, file);
    Picture drawn(file);
    Picture expected(reference);
    ASSERT_TRUE(expected.IsLoaded()) << reference << ": run ./shoal pictures to draw it";
    ASSERT_TRUE(drawn.IsLoaded());
    ASSERT_EQ(drawn.width(), expected.width());
    ASSERT_EQ(drawn.height(), expected.height());
    int changed = 0;
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            const SDL_Color a = drawn.At(x, y);
            const SDL_Color b = expected.At(x, y);
            const int most =
                std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
            changed += most > ChannelTolerance ? 1 : 0;
        }
    }
    const double share = static_cast<double>(changed) / (drawn.width() * drawn.height());
    EXPECT_LE(share, ChangedShareAllowed) << "the picture differs from " << reference;
}

INSTANTIATE_TEST_SUITE_P(Scenes, ScenePicturesTest,
                         ::testing::Values(SceneCase{"first-launch", nullptr, 90},
                                           SceneCase{"busy-lake1", "Lake1", 400},
                                           SceneCase{"lake2", "Lake2", 400},
                                           SceneCase{"lake3", "Lake3", 400}),
                         [](const ::testing::TestParamInfo<SceneCase>& info) {
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

}  // namespace
}  // namespace shoal::frontend
