#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Picture.h"
#include "bench/game/RichestRegion.h"
#include "content/scenes/GameScenes.h"
#include "engine/camera/Screen.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/storage/InMemoryPreferenceStore.h"
#include "frontend/FontLocator.h"
#include "frontend/LakeArt.h"
#include "frontend/Screenshot.h"
#include "frontend/SdlLibraries.h"
#include "game/boats/BoatEllipseCase.h"
#include "game/boats/BoatMerger.h"
#include "game/fishing/AgentAdder.h"
#include "game/presentation/Celebration.h"
#include "game/presentation/StudyBoatSeller.h"
#include "game/session/CustomPrefs.h"
#include "game/session/Level.h"
#include "game/session/Money.h"
#include "game/shop/RegionSeller.h"
#include "platform/Platform.h"

namespace shoal::frontend {
namespace {

using testing::Picture;

// A scene as players see it, compared with its reference picture. With SHOAL_UPDATE_PICTURES
// set (`./shoal pictures`) the references, and the larger copies in docs/pictures, are drawn
// anew instead: on purpose, after a change to the look.
struct SceneCase {
    const char* name;
    // The save the scene starts from; none: a first launch.
    void (*seed)(engine::InMemoryPreferenceStore& prefs);
    int frames;
    // What the player does after those frames, and the frames drawn after it.
    void (*act)(engine::Runtime& runtime) = nullptr;
    int framesAfter = 0;
};

template <const char* Region>
void Filled(engine::InMemoryPreferenceStore& prefs) {
    bench::SeedRichestRegion(prefs, bench::LoadRegion(Region));
}
constexpr char Lake1[] = "Lake1";
constexpr char Lake2[] = "Lake2";
constexpr char Lake3[] = "Lake3";

// A player some minutes into the first lake, past the tutorial, with the region button earned.
void EarlyLake1(engine::InMemoryPreferenceStore& prefs, int innerBoats, int secondBoats) {
    prefs.SetInt(
        std::string(game::CustomPrefs::BoolPrefix) + game::StudyBoatSeller::IsStudyBoatSeller, 1);
    prefs.SetFloat(game::Money::SaveKey, 20000.0f);
    prefs.SetFloat(game::RegionSeller::CurrentTime, game::RegionSeller::TimeBeforeShow + 1.0f);
    prefs.SetInt(std::string(game::AgentAdder::AgentPopulation) + "Lake1", 2);
    prefs.SetInt("FishSellerLake1", 2);
    prefs.SetInt(std::string("Lake1") + game::BoatEllipseCase::BoatCountSaveKey + "0", innerBoats);
    prefs.SetInt(std::string("Lake1") + game::BoatEllipseCase::BoatCountSaveKey + "1", secondBoats);
    prefs.SetInt("CurrentCameraLake1", 1);
}

// The player arrives in `Region` with nothing bought there yet; its opening was celebrated.
template <const char* Region>
void FirstVisit(engine::InMemoryPreferenceStore& prefs) {
    const std::string bools = game::CustomPrefs::BoolPrefix;
    prefs.SetInt(bools + game::StudyBoatSeller::IsStudyBoatSeller, 1);
    prefs.SetString(game::Level::LastLevelKey, Region);
    for (const char* opened : content::RegionNames) {
        prefs.SetInt(bools + opened, 1);
    }
    prefs.SetInt(bools + game::Celebration::RegionOpeningKey + Region, 1);
}

// Three boats of the second level wait to merge into the third, a level not seen before.
void ReadyToMerge(engine::InMemoryPreferenceStore& prefs) {
    EarlyLake1(prefs, 2, 3);
}
void Merge(engine::Runtime& runtime) {
    runtime.FindObjectOfType<game::BoatMerger>()->OnPointerClick();
}

void ReadyForLake2(engine::InMemoryPreferenceStore& prefs) {
    EarlyLake1(prefs, 5, 2);
}
void BuyLake2(engine::Runtime& runtime) {
    runtime.FindObjectOfType<game::RegionSeller>()->OnPointerClick();
}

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
        if (scene.seed != nullptr) {
            scene.seed(prefs);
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
            if (scene.act != nullptr) {
                scene.act(runtime);
                for (int i = 0; i < scene.framesAfter; ++i) {
                    runtime.Step(1.0f / 60.0f);
                }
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

// How near a drawn pixel is to a colour of the art, by its hue and saturation more than by its
// brightness, which the light changes.
float Nearness(SDL_Color pixel, const Rgba& colour) {
    const glm::vec3 drawn{pixel.r / 255.0f, pixel.g / 255.0f, pixel.b / 255.0f};
    const glm::vec3 art{colour.r, colour.g, colour.b};
    const float drawnSum = drawn.r + drawn.g + drawn.b + 1e-3f;
    const float artSum = art.r + art.g + art.b + 1e-3f;
    return glm::length(drawn / drawnSum - art / artSum) + 0.15f * std::abs(drawnSum - artSum);
}

// Of the lakes' palettes, the index of the one nearest to most pixels of `area`, and the votes.
std::vector<int> Votes(const Picture& picture, SDL_Rect area,
                       const std::vector<std::vector<Rgba>>& palettes) {
    std::vector<int> votes(palettes.size(), 0);
    for (int y = area.y; y < area.y + area.h; ++y) {
        for (int x = area.x; x < area.x + area.w; ++x) {
            const SDL_Color pixel = picture.At(x, y);
            std::size_t best = 0;
            float nearest = 1e9f;
            for (std::size_t lake = 0; lake < palettes.size(); ++lake) {
                for (const Rgba& colour : palettes[lake]) {
                    if (const float d = Nearness(pixel, colour); d < nearest) {
                        nearest = d;
                        best = lake;
                    }
                }
            }
            ++votes[best];
        }
    }
    return votes;
}

// Each lake its own colours, nearer than any other lake's: its water in the open water beside
// the middle island on a first visit, its shore in the land above the full lake.
TEST_F(ScenePicturesTest, EachLakeShowsItsOwnPaletteWhereItShould) {
    std::vector<std::vector<Rgba>> water;
    std::vector<std::vector<Rgba>> shore;
    for (const char* region : content::RegionNames) {
        const LakeArt art = LoadLakeArt(LakeArtFolder() / (std::string(region) + ".json"));
        water.push_back(
            {art.waterShallow, art.waterDeep, art.waterShallow.Mixed(art.waterDeep, 0.5f)});
        shore.push_back({art.sand, art.grass, art.hill, art.foliage, art.rock});
    }
    struct Look {
        SceneCase scene;
        const char* what;
        // In the 270 x 480 picture.
        SDL_Rect area;
        const std::vector<std::vector<Rgba>>* palettes;
        std::size_t lake;
    };
    const SDL_Rect openWater{10, 200, 70, 90};
    const SDL_Rect landBetweenButtons{100, 75, 90, 50};
    const Look looks[] = {
        {{"Lake1", FirstVisit<Lake1>, 30}, "water", openWater, &water, 0},
        {{"Lake2", FirstVisit<Lake2>, 30}, "water", openWater, &water, 1},
        {{"Lake3", FirstVisit<Lake3>, 30}, "water", openWater, &water, 2},
        {{"Lake1", Filled<Lake1>, 60}, "shore", landBetweenButtons, &shore, 0},
        {{"Lake2", Filled<Lake2>, 60}, "shore", landBetweenButtons, &shore, 1},
        {{"Lake3", Filled<Lake3>, 60}, "shore", landBetweenButtons, &shore, 2},
    };
    for (const Look& look : looks) {
        SCOPED_TRACE(std::string(look.scene.name) + "'s " + look.what);
        Draw(look.scene, ReferenceWidth, ReferenceHeight, file);
        Picture picture(file);
        ASSERT_TRUE(picture.IsLoaded());
        const std::vector<int> votes = Votes(picture, look.area, *look.palettes);
        for (std::size_t other = 0; other < votes.size(); ++other) {
            if (other != look.lake) {
                EXPECT_GT(votes[look.lake], 2 * votes[other])
                    << votes[look.lake] << " pixels near its own colours, " << votes[other]
                    << " near " << content::RegionNames[other] << "'s";
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Scenes, ScenePicturesTest,
                         ::testing::Values(SceneCase{"first-launch", nullptr, 90},
                                           SceneCase{"busy-lake1", Filled<Lake1>, 400},
                                           SceneCase{"merge", ReadyToMerge, 120, Merge, 24},
                                           SceneCase{"lake-purchase", ReadyForLake2, 60, BuyLake2,
                                                     40},
                                           SceneCase{"lake2", Filled<Lake2>, 400},
                                           SceneCase{"lake3", Filled<Lake3>, 400}),
                         [](const ::testing::TestParamInfo<SceneCase>& info) {
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

}  // namespace
}  // namespace shoal::frontend
