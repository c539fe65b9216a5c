/*
 * Checks the desktop application against real files in a temp folder: which packaged texts it
 * loads, the device id it keeps and how it names a locale's language. Each Make call builds a new
 * application over the same folders, so whatever two of them agree on must have come from the
 * disk.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/app/DesktopApplication.h"
#include "tests/support/TempFolder.h"

namespace shoal::engine {
namespace {

class DesktopApplicationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::filesystem::create_directories(root / "resources");
        std::ofstream(root / "resources" / "CorvaneSettings.json") << "{\"a\":1}";
        // A real file one level above the resources: "../secret" would find it if names were
        // followed as paths.
        std::ofstream(root / "secret.json") << "outside";
    }

    DesktopApplication Make() {
        return DesktopApplication({root / "data", {root / "resources"}, "1.2.3", {}});
    }

    // Declared before root, which refers to the path held inside it.
    shoal::testing::TempFolder folder;
    const std::filesystem::path& root = folder.Path();
};

TEST_F(DesktopApplicationTest, LoadsPackagedResourcesByNameOnly) {
    DesktopApplication app = Make();
    EXPECT_EQ(app.LoadTextResource("CorvaneSettings"), "{\"a\":1}");
    EXPECT_EQ(app.LoadTextResource("Missing"), std::nullopt);
    // Dots within a name are fine, as in a version number; the names refused below have a slash, a
    // leading dot or two dots in a row, or are empty.
    std::ofstream(root / "resources" / "GameConfig_dev_1.0.0.json") << "{}";
    EXPECT_EQ(app.LoadTextResource("GameConfig_dev_1.0.0"), "{}");
    for (const char* climbing : {"../secret", "..", "/etc/passwd", "a/b", "", ".hidden", "a..b"}) {
        EXPECT_EQ(app.LoadTextResource(climbing), std::nullopt) << climbing;
    }
}

TEST_F(DesktopApplicationTest, CreatesTheDataFolderAndKeepsOneDeviceIdPerInstallation) {
    std::string first = Make().DeviceUniqueIdentifier();
    // SetUp makes only the resources folder, so the data folder must be the application's doing.
    EXPECT_TRUE(std::filesystem::is_directory(root / "data"));
    EXPECT_EQ(first.size(), 32u);
    EXPECT_EQ(Make().DeviceUniqueIdentifier(), first);
    EXPECT_EQ(Make().Version(), "1.2.3");
}

TEST(DesktopApplicationLanguageTest, NamesTheLanguageOfALocale) {
    struct Case {
        const char* locale;
        const char* name;
    };
    // A bare language without region or encoding is enough, while "C", "POSIX" and an empty locale
    // name no language.
    for (Case c :
         {Case{"hi_IN.UTF-8", "Hindi"}, Case{"en_US.UTF-8", "English"}, Case{"de", "German"},
          Case{"C", "Unknown"}, Case{"POSIX", "Unknown"}, Case{"", "Unknown"}}) {
        EXPECT_EQ(DesktopApplication::LanguageName(c.locale), c.name) << c.locale;
    }
}

}  // namespace
}  // namespace shoal::engine
