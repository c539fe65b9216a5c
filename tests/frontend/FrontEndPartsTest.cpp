/*
 * Checks the parts that lie between a desktop window and the game's own screen: reading a picture
 * size, fitting a phone-shaped screen into a window, turning pointer positions into screen pixels,
 * projecting world points, and finding a font. The geometry tests work on a screen 1920 pixels
 * high and compare against numbers worked out by hand or against another route to the same pixel.
 * Two directions of y meet here: window rows count downward, screen pixels upward. The font tests
 * change the process environment, so they clear their variable again.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/camera/Camera.h"
#include "engine/camera/Screen.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "frontend/FontLocator.h"
#include "frontend/PlayFrontEnd.h"
#include "frontend/PointerBridge.h"
#include "frontend/Projector.h"
#include "frontend/Viewport.h"
#include "tests/support/CaseName.h"
#include "tests/support/TempFolder.h"

namespace shoal::frontend {
namespace {

struct SizeCase {
    const char* text;
    // Empty when the text must be refused, whether it is malformed or a side is out of range, as
    // with 0x960 and 9000x10.
    std::optional<PictureSize> size;
};

class PictureSizeTest : public ::testing::TestWithParam<SizeCase> {};

TEST_P(PictureSizeTest, ReadsWidthByHeight) {
    auto parsed = ParsePictureSize(GetParam().text);
    // Stops the test on a mismatch, so the expected size below is read only when there is one.
    ASSERT_EQ(parsed.has_value(), GetParam().size.has_value());
    if (parsed) {
        EXPECT_EQ(parsed->width, GetParam().size->width);
        EXPECT_EQ(parsed->height, GetParam().size->height);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, PictureSizeTest,
    ::testing::Values(SizeCase{"540x960", PictureSize{540, 960}},
                      SizeCase{"1x1", PictureSize{1, 1}}, SizeCase{"0x960", std::nullopt},
                      SizeCase{"540", std::nullopt}, SizeCase{"540x", std::nullopt},
                      SizeCase{"540x960x2", std::nullopt}, SizeCase{"-5x10", std::nullopt},
                      SizeCase{"9000x10", std::nullopt}, SizeCase{"a x b", std::nullopt}),
    [](const auto& info) {
        // A leading minus would vanish from the name and leave it looking like a good size.
        const std::string text = info.param.text;
        // "-5x10" is passed on as "minus-5x10", which keeps the sign visible in the test's name.
        return shoal::testing::CaseName(text.starts_with('-') ? "minus" + text : text);
    });

TEST(ViewportTest, GivesTheGameAPhoneHighScreenOfTheWindowsShape) {
    // The scale is picture pixels per screen pixel, taken from the height: 960 / 1920 = 0.5, so a
    // width of 540 stands for 540 / 0.5 = 1080 screen pixels.
    const Viewport half = Viewport::Fit(540, 960);
    EXPECT_EQ(half.screenWidth, 1080);
    EXPECT_EQ(half.screenHeight, Viewport::PhoneHeight);
    EXPECT_FLOAT_EQ(half.scale, 0.5f);
    EXPECT_EQ(half.left, 0);
    EXPECT_EQ(half.pictureWidth, 540);
    // Here the scale is 1200 / 1920 = 0.625, and 500 / 0.625 = 800.
    const Viewport tall = Viewport::Fit(500, 1200);
    EXPECT_EQ(tall.screenWidth, 800) << "a taller phone shows a taller screen";
    EXPECT_EQ(tall.pictureWidth, 500);
}

TEST(ViewportTest, AWindowWiderThanAPhoneShowsThePhonesScreenBetweenBars) {
    for (auto [width, height] : {std::pair{960, 960}, std::pair{960, 540}, std::pair{1920, 1080}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        const Viewport wide = Viewport::Fit(width, height);
        EXPECT_EQ(wide.screenWidth, 1080) << "the widest screen the scenes are laid out for";
        EXPECT_EQ(wide.screenHeight, Viewport::PhoneHeight);
        // A 9:16 picture as high as the window. The tolerance of one pixel covers rounding: for a
        // height of 540 the exact width is 303.75, while the integer division gives 303.
        EXPECT_NEAR(wide.pictureWidth, height * 9 / 16, 1);
        EXPECT_NEAR(wide.left * 2 + wide.pictureWidth, width, 1) << "the picture in the middle";
    }
}

TEST(PointerBridgeTest, TurnsWindowPointsIntoScreenPixelsFromTheBottomLeft) {
    // A window of 540 x 960 points showing a screen of 1080 x 1920 pixels.
    const Viewport viewport = Viewport::Fit(540, 960);
    // A point stands for its middle: (0, 0) counts as (0.5, 0.5), which at two screen pixels a
    // point gives x = 1 and, measured from the bottom, y = 1920 - 1 = 1919.
    const engine::Vector2 topLeft = PointerBridge::ToScreen(0, 0, {540, 960}, viewport);
    EXPECT_NEAR(topLeft.x, 1.0f, 1e-4f);
    EXPECT_NEAR(topLeft.y, 1919.0f, 1e-4f);
    const engine::Vector2 bottomRight = PointerBridge::ToScreen(539, 959, {540, 960}, viewport);
    EXPECT_NEAR(bottomRight.x, 1079.0f, 1e-4f);
    EXPECT_NEAR(bottomRight.y, 1.0f, 1e-4f);
}

TEST(PointerBridgeTest, BesideAWideWindowsPictureAPointIsOffTheScreen) {
    // 960 x 540 points over twice as many pixels: the picture is 608 pixels wide from 656.
    const Viewport viewport = Viewport::Fit(1920, 1080);
    // The middle of point 480 is picture pixel 961, which is 305 past the left edge at 656;
    // divided by the scale of 1080 / 1920 = 0.5625 that is about 542, hence the tolerance of 4.
    const engine::Vector2 middle = PointerBridge::ToScreen(480, 270, {960, 540}, viewport);
    EXPECT_NEAR(middle.x, 540.0f, 4.0f);
    EXPECT_NEAR(middle.y, 960.0f, 4.0f);
    // Points over the bars are not clamped to the edge: 100 lands near -809 and 900 near 2036, so
    // a press there cannot pass for one on the screen's border.
    EXPECT_LT(PointerBridge::ToScreen(100, 270, {960, 540}, viewport).x, 0.0f);
    EXPECT_GT(PointerBridge::ToScreen(900, 270, {960, 540}, viewport).x, 1080.0f);
}

TEST(ProjectorTest, PutsWorldPointsWhereTheCameraSeesThem) {
    engine::Runtime runtime;
    // The same size as the projector gets below, so that both answers are in the same pixels.
    engine::Screen::SetResolution(1080, 1920);
    auto& object = runtime.CreateObject("camera");
    object.transform().SetPosition({2.0f, 14.0f, -20.0f});
    object.transform().SetRotation(engine::math::Euler(55.0f, 10.0f, 0.0f));
    auto& camera = object.AddComponent<engine::Camera>();
    const Projector projector(camera, 1080, 1920);
    for (engine::Vector3 point : {engine::Vector3(0.0f), engine::Vector3(5.0f, -1.0f, 3.0f),
                                  engine::Vector3(-12.0f, 0.0f, 9.0f)}) {
        const engine::Vector3 expected = camera.WorldToScreenPoint(point);
        const auto pixels = projector.ToPixels(point);
        ASSERT_TRUE(pixels.has_value());
        EXPECT_NEAR(pixels->x, expected.x, 0.01f);
        EXPECT_NEAR(pixels->y, 1920.0f - expected.y, 0.01f) << "window rows run downward";
    }
    // This point is 20 units further back than the camera and 6 higher, while the camera faces
    // forward and down. It must give no pixel, because dividing by a negative depth would mirror
    // it into the picture.
    EXPECT_FALSE(projector.ToPixels({2.0f, 20.0f, -40.0f}).has_value()) << "behind the camera";
}

// The GPU must draw a point on the pixel where touches hit it, and sort near before far.
TEST(ProjectorTest, TheGpuMatrixPutsPointsOnTheSamePixelsAndKeepsTheirOrderInDepth) {
    engine::Runtime runtime;
    auto& object = runtime.CreateObject("camera");
    object.transform().SetPosition({2.0f, 14.0f, -20.0f});
    object.transform().SetRotation(engine::math::Euler(55.0f, 10.0f, 0.0f));
    auto& camera = object.AddComponent<engine::Camera>();
    const Projector projector(camera, 1080, 1920);
    const glm::mat4 clip = projector.ViewProjection(camera.farClipPlane);
    // The lower end of the depth range, so the first point too must lie strictly inside it.
    float previousDepth = -1.0f;
    // Listed from near to far; the depth check below relies on this order.
    for (engine::Vector3 point : {engine::Vector3(1.0f, 8.0f, -12.0f), engine::Vector3(0.0f),
                                  engine::Vector3(-3.0f, -2.0f, 30.0f)}) {
        const glm::vec4 h = clip * glm::vec4(point, 1.0f);
        const auto pixels = projector.ToPixels(point);
        ASSERT_TRUE(pixels.has_value());
        // After the division by w the picture spans -1 to 1, so 0 falls on column 540. The row
        // formula flips the sign because y = 1 is the top, row 0.
        EXPECT_NEAR((h.x / h.w + 1.0f) * 0.5f * 1080.0f, pixels->x, 0.05f);
        EXPECT_NEAR((1.0f - h.y / h.w) * 0.5f * 1920.0f, pixels->y, 0.05f);
        EXPECT_GT(h.z / h.w, previousDepth) << "farther points lie deeper";
        EXPECT_LT(h.z / h.w, 1.0f);
        previousDepth = h.z / h.w;
    }
}

TEST(FontLocatorTest, TakesTheFontNamedInTheEnvironmentFirst) {
    ::unsetenv(FontLocator::EnvironmentVariable);
    // What this machine offers without the variable, possibly nothing; it is the expected answer
    // for the missing file below, so the test passes with or without installed fonts.
    const std::optional<std::filesystem::path> withoutTheVariable = FontLocator().Find();
    shoal::testing::TempFolder folder;
    const auto file = folder.Path() / "named.ttf";
    // The temporary stream closes at the end of the statement, so the file is there before Find()
    // looks. Its content shows that the file is not checked for being a real font.
    std::ofstream(file) << "not really a font";
    ::setenv(FontLocator::EnvironmentVariable, file.c_str(), 1);
    EXPECT_EQ(FontLocator().Find(), file);
    ::setenv(FontLocator::EnvironmentVariable, (folder.Path() / "missing.ttf").c_str(), 1);
    EXPECT_EQ(FontLocator().Find(), withoutTheVariable)
        << "a named file that is missing is passed over for the other places";
    ::unsetenv(FontLocator::EnvironmentVariable);
}

TEST(FontLocatorTest, NamesThePackageToInstallWhenNothingIsFound) {
    // Asks for the text directly, without a failed search first, so the result does not depend on
    // the fonts installed.
    const std::string text = FontLocator().DescribeSearch();
    EXPECT_NE(text.find("fonts-dejavu-core"), std::string::npos);
    EXPECT_NE(text.find(FontLocator::EnvironmentVariable), std::string::npos);
}

}  // namespace
}  // namespace shoal::frontend
