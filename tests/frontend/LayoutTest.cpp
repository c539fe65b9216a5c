/*
 * Runs a whole region scene without a window and checks, rectangle against rectangle, that its UI
 * elements keep clear of each other. The fixture's constructor does the setup: it fills a save,
 * installs it, sets the screen size and plays half a second, so a test starts from a scene already
 * in motion. Tests then look elements up by name, turn their world corners into boxes and compare
 * those. A test that shows something later has to step the runtime and refresh the canvases again
 * before it measures.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bench/game/RichestRegion.h"
#include "content/scenes/GameScenes.h"
#include "engine/camera/Screen.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/storage/InMemoryPreferenceStore.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/presentation/StudyBoatSeller.h"
#include "game/session/CustomPrefs.h"
#include "platform/Platform.h"

namespace shoal::frontend {
namespace {

// Expects x0 <= x1 and y0 <= y1, with y growing upwards; Overlaps gives wrong answers for swapped
// corners.
struct Box {
    float x0, y0, x1, y1;
    bool Overlaps(const Box& other) const {
        // The comparisons are strict, so boxes that merely touch do not overlap: {0, 0, 10, 10}
        // and {10, 0, 20, 10} fail at 10 < 10.
        return x0 < other.x1 && other.x0 < x1 && y0 < other.y1 && other.y0 < y1;
    }
};

// The UI of a region laid out on a phone screen and on a landscape window, read as rectangles.
class LayoutTest : public ::testing::TestWithParam<std::pair<int, int>> {
  protected:
    LayoutTest() {
        engine::Log::SetConsoleLevel(engine::LogType::Exception);
        // The save has to be complete before the first step below, because the scene starts from
        // it.
        bench::SeedRichestRegion(prefs, bench::LoadRegion("Lake1"));
        // With the first-launch hints, which must make room for the rest.
        prefs.DeleteKey(std::string(game::CustomPrefs::BoolPrefix) +
                        game::StudyBoatSeller::IsStudyBoatSeller);
        // The platform gets the address of prefs, so the store must stay alive until Clear in the
        // destructor.
        platform::Platform::Install({&prefs, nullptr, nullptr, nullptr});
        runtime.scenes().SetBuildList(content::GameBuildList());
        auto& screen = runtime.Facility<engine::ScreenState>();
        // Set before the first step, so no frame runs at another size than the tested one.
        screen.width = GetParam().first;
        screen.height = GetParam().second;
        for (int i = 0; i < 30; ++i) {
            runtime.Step(1.0f / 60.0f);
        }
        // Boxes are read right after construction, so the canvases are brought up to date with the
        // last step here.
        runtime.Facility<engine::UiSystem>().RefreshCanvases();
    }
    ~LayoutTest() override {
        // The runtime shuts down while its store is still installed; only then is the platform
        // cleared. The members themselves are destroyed after this body.
        runtime.Shutdown();
        platform::Platform::Clear();
        engine::Log::SetConsoleLevel(engine::LogType::Info);
    }

    // The named element, searched below `root` (the whole scene when none).
    const engine::GameObject& Element(const std::string& name,
                                      const engine::GameObject* root = nullptr) {
        const engine::GameObject* found =
            root == nullptr ? runtime.Find(name) : FindBelow(*root, name);
        // A missing name fails the test without stopping it. RegionButton then stands in, because
        // a reference must be returned, so that element has to exist in the scene.
        EXPECT_NE(found, nullptr) << name;
        return found != nullptr ? *found : *runtime.Find("RegionButton");
    }

    // Depth first, and the first match wins; the root's own name is not compared. Searching below
    // one root tells apart names used twice, such as the Price of RegionButton and that of
    // MergeButton, and whether an element is active plays no part.
    static const engine::GameObject* FindBelow(const engine::GameObject& root,
                                               const std::string& name) {
        for (const engine::Transform* child : root.transform().children()) {
            if (child->gameObject().name() == name) {
                return &child->gameObject();
            }
            if (const engine::GameObject* deeper = FindBelow(child->gameObject(), name)) {
                return deeper;
            }
        }
        return nullptr;
    }

    static Box BoxOf(const engine::GameObject& object) {
        engine::Vector3 corners[4];
        // Corners 0 and 2 serve as the low and high ends of the box, which holds for rectangles
        // that are not rotated. The object must have a RectTransform.
        object.GetComponent<engine::RectTransform>()->GetWorldCorners(corners);
        return {corners[0].x, corners[0].y, corners[2].x, corners[2].y};
    }

    engine::InMemoryPreferenceStore prefs;
    // Declared after prefs and so destroyed before it. The fixed seed keeps the runs alike.
    engine::Runtime runtime{engine::RuntimeSettings{.seed = 3}};
};

TEST_P(LayoutTest, TheRegionPriceStandsBesideTheLockAndTheButtonSaysWhereItLeads) {
    const engine::GameObject& button = Element("RegionButton");
    const Box price = BoxOf(Element("Price", &button));
    EXPECT_FALSE(price.Overlaps(BoxOf(Element("Lock", &button))));
    const Box face = BoxOf(Element("Visible", &button));
    const Box badge = BoxOf(Element("AdBadge", &button));
    // Only the right and upper edges are compared, and equal edges pass.
    EXPECT_TRUE(badge.x1 <= face.x1 && badge.y1 <= face.y1) << "the badge keeps inside its corner";
    const auto* destination = Element("Destination", &button).GetComponent<engine::Text>();
    // The save is that of Lake1, so the button has to name the lake after it.
    EXPECT_NE(destination->text.find("Lake2"), std::string::npos);
}

TEST_P(LayoutTest, TheMergeButtonsIconLabelAndPriceDoNotOverlap) {
    const engine::GameObject& merge = Element("MergeButton");
    const Box icon = BoxOf(Element("Icon", &merge));
    const Box label = BoxOf(Element("Label", &merge));
    const Box price = BoxOf(Element("Price", &merge));
    EXPECT_FALSE(icon.Overlaps(label));
    EXPECT_FALSE(icon.Overlaps(price));
    EXPECT_FALSE(label.Overlaps(price));
}

TEST_P(LayoutTest, TheFishingHintCoversNoButton) {
    // Hidden until the purchase hint is tapped: looked for among the canvas's children.
    const engine::GameObject& canvas = Element("RegionButton").transform().parent()->gameObject();
    const Box hint = BoxOf(Element("StudyFishHint", &canvas));
    for (const char* name : {"RegionButton", "ReturnButton", "MergeButton", "BoatButton",
                             "FishButton", "BoostButton", "Incomes", "MuteButton", "RateUsButton",
                             "SlowerButton", "FasterButton", "FreeMoneyButton"}) {
        // A name the scene does not find is passed over, so the list may hold buttons that are not
        // there in this state.
        if (const engine::GameObject* button = runtime.Find(name)) {
            EXPECT_FALSE(hint.Overlaps(BoxOf(*button))) << name;
        }
    }
}

TEST_P(LayoutTest, TheSecondStepsHintsCoverNoButtonAndStayOnTheScreen) {
    // Hidden until due: looked for among the canvas's children.
    const engine::GameObject& canvas = Element("RegionButton").transform().parent()->gameObject();
    const Box screen = BoxOf(canvas);
    for (const char* name : {"StudyMergeHint", "StudyFishButtonHint", "StudyBoostHint"}) {
        // Where it rests once it has slid in, as it does after the first step, with the lake
        // no longer held still.
        runtime.SetTimeScale(1.0f);
        // Element hands out const references; the object itself belongs to the fixture's own
        // runtime, so it may be changed.
        const_cast<engine::GameObject&>(Element(name, &canvas)).SetActive(true);
        // One second of frames, the time given to the hint to slide in before it is measured.
        for (int i = 0; i < 60; ++i) {
            runtime.Step(1.0f / 60.0f);
        }
        runtime.Facility<engine::UiSystem>().RefreshCanvases();
        const Box hint = BoxOf(Element(name, &canvas));
        // Only the left and right edges are held to the screen here, not the upper and lower ones.
        EXPECT_TRUE(hint.x0 >= screen.x0 && hint.x1 <= screen.x1) << name;
        for (const char* button : {"MergeButton", "BoatButton", "FishButton", "BoostButton",
                                   "FreeMoneyButton", "RegionButton", "Incomes"}) {
            if (const engine::GameObject* found = runtime.Find(button)) {
                EXPECT_FALSE(hint.Overlaps(BoxOf(*found))) << name << " covers " << button;
            }
        }
    }
}

TEST_P(LayoutTest, TheMuteButtonCoversNothingElseOnTheScreen) {
    const Box mute = BoxOf(Element("MuteButton"));
    const engine::GameObject& canvas = Element("MuteButton").transform().parent()->gameObject();
    // Direct children of the canvas are compared by their own rectangles; what lies deeper inside
    // them is not measured.
    for (const engine::Transform* child : canvas.transform().children()) {
        const engine::GameObject& other = child->gameObject();
        const auto* rect = other.GetComponent<engine::RectTransform>();
        // Elements over the whole screen are the panels and covers that lie over everything.
        if (other.name() == "MuteButton" || rect == nullptr ||
            (rect->anchorMin == engine::Vector2(0.0f) &&
             rect->anchorMax == engine::Vector2(1.0f))) {
            continue;
        }
        EXPECT_FALSE(mute.Overlaps(BoxOf(other))) << other.name();
    }
    const Box screen = BoxOf(canvas);
    EXPECT_TRUE(mute.x0 >= screen.x0 && mute.x1 <= screen.x1 && mute.y0 >= screen.y0 &&
                mute.y1 <= screen.y1)
        << "on the screen";
}

INSTANTIATE_TEST_SUITE_P(Screens, LayoutTest,
                         ::testing::Values(std::pair{1080, 1920}, std::pair{2560, 1920}),
                         [](const ::testing::TestParamInfo<std::pair<int, int>>& info) {
                             // Gives names such as 1080x1920, since test names may not hold spaces
                             // or punctuation.
                             return std::to_string(info.param.first) + "x" +
                                    std::to_string(info.param.second);
                         });

}  // namespace
}  // namespace shoal::frontend
