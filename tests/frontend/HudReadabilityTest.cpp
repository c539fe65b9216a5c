/*
 * Measures whether the HUD can be read on a busy lake, then checks that its parts do not overlap
 * and that crowded money texts are spread out. The fixture seeds a rich region, plays it for 400
 * frames and refreshes the layout. Draw notes each text's colour, box and size, then saves one
 * picture with the texts and one without. EdgeContrast compares the two to find the letters and
 * what surrounds them. Draw leaves the texts switched off, so it serves once per fixture.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "Picture.h"
#include "bench/game/RichestRegion.h"
#include "content/scenes/GameScenes.h"
#include "engine/camera/Screen.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/storage/InMemoryPreferenceStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "frontend/FontLocator.h"
#include "frontend/Screenshot.h"
#include "frontend/SdlLibraries.h"
#include "frontend/TextStagger.h"
#include "frontend/Viewport.h"
#include "game/session/IncomeDisplay.h"
#include "platform/Platform.h"

namespace shoal::frontend {
namespace {

using testing::Picture;

constexpr int Width = 540;
constexpr int Height = 960;
// The WCAG minimum for text of normal size, on the scale of 1 to 21 that Contrast returns.
constexpr double ContrastWanted = 4.5;
// Counted in pixels of the 540 by 960 picture, not in font units: at a scale of 0.5 a text needs a
// font size of 32.
constexpr float SmallestTextPixels = 16.0f;

// Relative luminance from sRGB: each channel is made linear, then weighted by how bright the eye
// finds it. The weights add up to 1, so black gives 0 and white gives 1.
double Luminance(SDL_Color pixel) {
    auto linear = [](Uint8 channel) {
        const double c = channel / 255.0;
        // Channel values up to 10 (10 / 255 = 0.039) take the straight part of the curve, 11 and
        // above the power part.
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(pixel.r) + 0.7152 * linear(pixel.g) + 0.0722 * linear(pixel.b);
}

// The order of the colours does not matter. The 0.05 keeps the divisor above zero: equal colours
// give 1, black and white give 1.05 / 0.05 = 21.
double Contrast(SDL_Color a, SDL_Color b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The largest difference in one channel, not a sum: (10, 20, 30) and (10, 70, 35) are 50 apart.
// Uint8 values are promoted to int, so the subtraction may go below zero before abs.
int Distance(SDL_Color a, SDL_Color b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

struct HudText {
    std::string text;
    SDL_Color colour;
    SDL_Rect box;  // picture pixels, y down
    float pixelSize;
    // Under the grey shade of a button out of reach, which the contrast rule leaves out as it
    // does any inactive control.
    bool inactive;
};

// A region full of boats, as its reference picture shows it, drawn twice at the phone's size:
// with its HUD texts and without them, which shows what lies behind each.
class HudReadabilityTest : public ::testing::TestWithParam<const char*> {
  protected:
    HudReadabilityTest() {
        engine::Log::SetConsoleLevel(engine::LogType::Exception);
        // The store has to be filled before the first step, so that the game starts from the
        // seeded region.
        bench::SeedRichestRegion(prefs, bench::LoadRegion(GetParam()));
        platform::Platform::Install({&prefs, nullptr, nullptr, nullptr});
        runtime.scenes().SetBuildList(content::GameBuildList());
        auto& screen = runtime.Facility<engine::ScreenState>();
        screen.width = viewport.screenWidth;
        screen.height = viewport.screenHeight;
        for (int i = 0; i < 400; ++i) {
            runtime.Step(1.0f / 60.0f);
        }
        // The overlap test reads boxes without drawing anything, so the canvases are brought up to
        // date here.
        runtime.Facility<engine::UiSystem>().RefreshCanvases();
    }
    ~HudReadabilityTest() override {
        runtime.Shutdown();
        platform::Platform::Clear();
        engine::Log::SetConsoleLevel(engine::LogType::Info);
        // Setting the variable to anything, even to nothing, keeps the pictures for a look.
        // Removing a file that was never written is no error, which matters for the test that does
        // not draw.
        if (std::getenv("SHOAL_KEEP") == nullptr) {
            std::filesystem::remove(withTexts);
            std::filesystem::remove(withoutTexts);
        }
    }

    std::vector<engine::Text*> ScreenTexts() {
        std::vector<engine::Text*> texts;
        for (engine::Text* text : runtime.FindObjectsOfType<engine::Text>()) {
            // Leaves out hidden and empty texts, those without a canvas, and those still fading,
            // whose faint colour would spoil the measurement.
            if (text->isActiveAndEnabled() && text->canvas() != nullptr && !text->text.empty() &&
                text->EffectiveAlpha() > 0.9f) {
                texts.push_back(text);
            }
        }
        return texts;
    }

    // The element's rectangle in the picture's pixels: the screen is the phone's 1920 high,
    // scaled into the picture, with y down.
    SDL_Rect PixelBox(const engine::GameObject& object) const {
        engine::Vector3 corners[4];
        object.GetComponent<engine::RectTransform>()->GetWorldCorners(corners);
        const float s = viewport.scale;
        const auto at = [](float v) { return static_cast<int>(std::lround(v)); };
        // Corner 2 is the top right, so its y gives the top row. At scale 0.5 on a screen 1920
        // high, a box from y 1700 to 1800 starts on row 60 and is 50 pixels high.
        return {viewport.left + at(corners[0].x * s),
                at((static_cast<float>(viewport.screenHeight) - corners[2].y) * s),
                at((corners[2].x - corners[0].x) * s), at((corners[2].y - corners[0].y) * s)};
    }

    // Looks for the shade by object name among the children of the text's own parent, not further
    // up, and returns its alpha. Without an active one the result is 0, which leaves the text's
    // colour as it is.
    static float ShadeOver(const engine::Text& text) {
        const engine::Transform* parent = text.transform().parent();
        if (parent == nullptr) {
            return 0.0f;
        }
        for (const engine::Transform* sibling : parent->children()) {
            const auto* shade = sibling->gameObject().GetComponent<engine::Image>();
            if (sibling->gameObject().name() == "Blackout" && shade != nullptr &&
                shade->isActiveAndEnabled()) {
                return shade->color.a;
            }
        }
        return 0.0f;
    }

    std::vector<HudText> Draw() {
        std::vector<HudText> hud;
        for (engine::Text* text : ScreenTexts()) {
            const auto* rect = text->gameObject().GetComponent<engine::RectTransform>();
            const SDL_Rect box = PixelBox(text->gameObject());
            // Taken from the box as drawn, so scaling by parent objects counts too: a rectangle 80
            // high that covers 40 pixels gives 0.5, and font size 36 becomes 18 pixels. A
            // rectangle without height would divide by zero, so it falls back to the viewport's
            // scale.
            const float scale = rect->height() > 0.0f ? box.h / rect->height() : viewport.scale;
            // A button out of reach dims its labels under its grey shade: they are measured
            // as drawn.
            const float dim = 1.0f - ShadeOver(*text);
            // Treats the shade as black laid over the text: under an alpha of 0.5 a white channel
            // becomes 128.
            const auto c = [dim](float v) {
                return static_cast<Uint8>(std::lround(v * dim * 255.0f));
            };
            hud.push_back({text->text,
                           {c(text->color.r), c(text->color.g), c(text->color.b), 255},
                           box,
                           static_cast<float>(text->fontSize) * scale,
                           dim < 1.0f});
        }
        SdlLibraries libraries(0);
        const std::string font = FontLocator().Find().value_or("");
        // The caller takes an empty list as the sign to skip the test.
        if (font.empty()) {
            return {};
        }
        EXPECT_FALSE(
            SaveOffscreenPng(runtime, Width, Height, viewport, font, withTexts).has_value());
        // No frame is stepped between the two pictures, so the game stands at the same moment in
        // both and they can be compared pixel by pixel.
        for (engine::Text* text : ScreenTexts()) {
            text->SetEnabled(false);
        }
        EXPECT_FALSE(
            SaveOffscreenPng(runtime, Width, Height, viewport, font, withoutTexts).has_value());
        return hud;
    }

    // What the letters' edges stand against: from each pixel of a letter's body at its edge,
    // the strongest contrast within three pixels outward (its outline, or what lies behind).
    // The worst tenth of those edges, so a few soft corners do not decide.
    static double EdgeContrast(const HudText& text, const Picture& drawn, const Picture& behind) {
        std::vector<double> edges;
        // Clipped to the picture, since a box may hang over its border.
        const int x0 = std::max(0, text.box.x), y0 = std::max(0, text.box.y);
        const int x1 = std::min(drawn.width(), text.box.x + text.box.w);
        const int y1 = std::min(drawn.height(), text.box.y + text.box.h);
        // A letter's pixel is close to the text's colour and also differs from the picture without
        // texts. The second condition keeps scenery of the same colour from being taken for a
        // letter.
        const auto body = [&](int x, int y) {
            return Distance(drawn.At(x, y), text.colour) < 48 &&
                   Distance(drawn.At(x, y), behind.At(x, y)) > 48;
        };
        constexpr int Steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                if (!body(x, y)) {
                    continue;
                }
                for (const auto& step : Steps) {
                    const int nx = x + step[0], ny = y + step[1];
                    // Only a step that leaves the letter and stays in the picture is an edge. One
                    // pixel can add up to four edges, one for each direction.
                    if (nx < 0 || ny < 0 || nx >= drawn.width() || ny >= drawn.height() ||
                        body(nx, ny)) {
                        continue;
                    }
                    // Across the soft edge: the rim (or what lies behind) within three pixels.
                    double best = 1.0;
                    // The first pixel outward is often a blend of letter and surroundings, so
                    // judging by it alone would understate the contrast.
                    for (int walked = 1; walked <= 3; ++walked) {
                        const int fx = x + step[0] * walked, fy = y + step[1] * walked;
                        if (fx < 0 || fy < 0 || fx >= drawn.width() || fy >= drawn.height()) {
                            break;
                        }
                        best = std::max(best, Contrast(text.colour, drawn.At(fx, fy)));
                    }
                    edges.push_back(best);
                }
            }
        }
        // A text that left no visible letter gets 0 and so fails the wanted contrast instead of
        // slipping through.
        if (edges.empty()) {
            return 0.0;
        }
        std::sort(edges.begin(), edges.end());
        // Of 57 edges this takes index 5, the sixth worst; with fewer than ten it is the very
        // worst.
        return edges[edges.size() / 10];
    }

    engine::InMemoryPreferenceStore prefs;
    // The fixed seed makes the random part of play repeat from run to run.
    engine::Runtime runtime{engine::RuntimeSettings{.seed = 7}};
    const Viewport viewport = Viewport::Fit(Width, Height);
    // The process id keeps test processes running side by side from overwriting each other's
    // pictures. Both paths below are built from this stem, so it must come first.
    const std::string stem =
        (std::filesystem::temp_directory_path() / ("shoal-hud-" + std::to_string(::getpid())))
            .string();
    const std::filesystem::path withTexts = stem + "-texts.png";
    const std::filesystem::path withoutTexts = stem + "-behind.png";
};

TEST_P(HudReadabilityTest, EveryHudTextIsLargeEnoughAndStandsOutFromWhatIsBehindIt) {
    const std::vector<HudText> hud = Draw();
    if (hud.empty()) {
        GTEST_SKIP() << "no TrueType font: " << FontLocator().DescribeSearch();
    }
    const Picture drawn(withTexts);
    const Picture behind(withoutTexts);
    ASSERT_TRUE(drawn.IsLoaded() && behind.IsLoaded());
    for (const HudText& text : hud) {
        // Size is required of every text, shaded ones included; only the contrast check lets those
        // off.
        EXPECT_GE(text.pixelSize, SmallestTextPixels) << '"' << text.text << '"';
        if (text.inactive) {
            continue;
        }
        EXPECT_GE(EdgeContrast(text, drawn, behind), ContrastWanted)
            << '"' << text.text << '"' << " at " << text.box.x << "," << text.box.y << " "
            << text.box.w << "x" << text.box.h << " colour " << int(text.colour.r) << ","
            << int(text.colour.g) << "," << int(text.colour.b);
    }
}

TEST_P(HudReadabilityTest, TheWalletCoversNoIncomeAndTheIncomesNoButton) {
    const SDL_Rect wallet = PixelBox(*runtime.Find("Wallet"));
    std::vector<SDL_Rect> others{wallet, PixelBox(*runtime.Find("Timer"))};
    for (const char* button : {"RegionButton", "ReturnButton"}) {
        // These buttons may be absent or switched off in a region, and then they take no room.
        if (const engine::GameObject* found = runtime.Find(button)) {
            if (found->activeInHierarchy()) {
                others.push_back(PixelBox(*found));
            }
        }
    }
    const auto rows = runtime.FindObjectsOfType<game::IncomeDisplay>();
    ASSERT_FALSE(rows.empty());
    for (const game::IncomeDisplay* row : rows) {
        const SDL_Rect box = PixelBox(row->gameObject());
        for (const SDL_Rect& other : others) {
            EXPECT_FALSE(SDL_HasIntersection(&box, &other))
                << row->gameObject().name() << " at " << box.x << "," << box.y;
        }
        // Each row joins the obstacles for the rows after it, so rows are checked against one
        // another too. Boxes that merely touch do not intersect.
        others.push_back(box);
    }
}

INSTANTIATE_TEST_SUITE_P(Lakes, HudReadabilityTest, ::testing::Values("Lake1", "Lake2", "Lake3"));

TEST(TextStaggerTest, OverlappingTextsStepAsideAndTheFirstKeepsItsPlace) {
    // A crowd of money texts over one boat, and one alone.
    std::vector<SDL_FRect> boxes;
    // The sixth box starts at (225, 515), still inside the first one's 90 by 30, so all six
    // overlap each other at the start.
    for (int i = 0; i < 6; ++i) {
        boxes.push_back({200.0f + 5.0f * i, 500.0f + 3.0f * i, 90.0f, 30.0f});
    }
    boxes.push_back({20.0f, 800.0f, 90.0f, 30.0f});
    std::vector<bool> shown;
    TextStagger::Stagger(boxes, shown);
    EXPECT_EQ(boxes[0].y, 500.0f);
    EXPECT_EQ(boxes.back().y, 800.0f);
    EXPECT_TRUE(shown[0] && shown.back());
    int drawn = 0;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        for (std::size_t j = 0; j < i; ++j) {
            EXPECT_FALSE(shown[i] && shown[j] && TextStagger::Overlap(boxes[i], boxes[j]))
                << i << " and " << j;
        }
        drawn += shown[i] ? 1 : 0;
    }
    // The first and the lone text are two of the four, so at least two of the other five must have
    // found a free place.
    EXPECT_GE(drawn, 4) << "most step aside rather than vanish";
}

TEST(TextStaggerTest, ATextWithNoFreePlaceBelowTheTopIsHidden) {
    std::vector<SDL_FRect> boxes{{100.0f, 10.0f, 90.0f, 30.0f}, {110.0f, 15.0f, 90.0f, 30.0f}};
    std::vector<bool> shown;
    // To stand clear above the first box the second would have to start at 10 - 30 = -20, past the
    // top edge, so it is hidden.
    TextStagger::Stagger(boxes, shown);
    EXPECT_TRUE(shown[0]);
    EXPECT_FALSE(shown[1]);
}

}  // namespace
}  // namespace shoal::frontend
