#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "backend/BackendServer.h"
#include "backend/ConfigDocuments.h"
#include "engine/storage/SqlitePreferenceStore.h"
#include "sdk/backend/BackendSettings.h"
#include "tests/support/TempFolder.h"

namespace {

class PlayHeadlessTest : public ::testing::Test {
  protected:
    int Play(const std::string& arguments) {
        std::string command = std::string(SHOAL_PLAY) + " --headless " + arguments +
                              " --data-dir '" + folder.string() + "' 2>/dev/null";
        int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    shoal::testing::TempFolder temp;
    const std::filesystem::path& folder = temp.Path();
};

TEST_F(PlayHeadlessTest, AFirstLaunchLeavesTheStartingWalletInTheDataFolder) {
    ASSERT_EQ(Play("--frames 120"), 0);
    ASSERT_TRUE(std::filesystem::exists(folder / "prefs.db"));
    shoal::engine::SqlitePreferenceStore store(folder);
    EXPECT_EQ(store.GetFloat("Money", -1.0f), 40.0f);
}

// Each would have played for ever or talked to no backend at all; each is refused at once, with
// the exit code of every usage mistake, before a frame is played.
TEST_F(PlayHeadlessTest, RefusesEndlessFrameCountsAndAddressesThatAreNoURL) {
    for (const char* arguments :
         {"--frames -1", "--frames 18446744073709551615", "--frames 99999999999999999999",
          "--frames 0", "--frames 10 --backend notaurl", "--frames 10 --backend 127.0.0.1:8787",
          "--no-such-option"}) {
        EXPECT_EQ(Play(arguments), 2) << arguments;
    }
    EXPECT_FALSE(std::filesystem::exists(folder / "prefs.db")) << "nothing was played";
}

TEST_F(PlayHeadlessTest, ALaterLaunchKeepsTheSavedWallet) {
    {
        shoal::engine::SqlitePreferenceStore store(folder);
        store.SetFloat("Money", 1234.0f);
    }
    ASSERT_EQ(Play("--frames 10"), 0);
    shoal::engine::SqlitePreferenceStore store(folder);
    EXPECT_EQ(store.GetFloat("Money", -1.0f), 1234.0f) << "the launch must not fall back to 40";
}

TEST_F(PlayHeadlessTest, WithABackendTheConfigurationIsFetchedAndTheStartEventStored) {
    shoal::backend::BackendServerSettings settings;
    settings.configsFolder = SHOAL_CONTENT_DIR "/backend/configs";
    settings.dataFolder = folder / "backend";
    settings.token = shoal::sdk::BackendSettings::BuiltInToken();
    shoal::backend::BackendServer server(settings);
    server.Start();

    ASSERT_EQ(Play("--frames 90 --backend " + server.Url()), 0);

    EXPECT_TRUE(std::filesystem::exists(folder / ("GameConfig_shoal-dev_" SHOAL_VERSION)))
        << "the fetched configuration is cached in the data folder";
    // The sender posts from its own thread; give it a moment.
    bool stored = false;
    for (int attempt = 0; attempt < 100 && !stored; ++attempt) {
        for (const auto& event : server.Events().Latest(100)) {
            stored |= event.event.eventName == "app_start";
        }
        if (!stored) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }
    EXPECT_TRUE(stored) << "the start event reaches the backend";
    server.Stop();
}

// A start without network and without a cache applies it, so it must be what the backend serves.
TEST(PackagedConfiguration, IsTheDevelopmentBackendsDocumentForThisVersion) {
    const shoal::backend::ConfigDocuments served(SHOAL_CONTENT_DIR "/backend/configs");
    std::ifstream file(SHOAL_GENERATED_RESOURCES_DIR "/GameConfig_shoal-dev_" SHOAL_VERSION ".json",
                       std::ios::binary);
    ASSERT_TRUE(file) << "no packaged configuration";
    std::stringstream packaged;
    packaged << file.rdbuf();
    EXPECT_EQ(packaged.str(), served.Find("shoal-dev", SHOAL_VERSION));
}

}  // namespace
