/*
 * Checks the SDK's small data services: campaign names sorted into types, session and version
 * records kept in preferences, and build details read from a JSON resource. In-memory preferences
 * and a fake application stand in for the device. A later launch is imitated by building a new
 * DataService on the same preferences, so the order of the Start calls within a test is part of
 * what it checks.
 */
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "engine/storage/InMemoryPreferenceStore.h"
#include "sdk/core/BuildInfoService.h"
#include "sdk/core/DataService.h"
#include "sdk/core/UAService.h"
#include "sdk/logging/LoggerService.h"
#include "support/FakeApplication.h"
#include "support/RecordingLoggerOutput.h"
#include "support/SdkHarness.h"
#include "tests/support/CaseName.h"

namespace shoal::sdk {
namespace {

struct CampaignCase {
    std::optional<std::string> campaign;
    CampaignType expected;
};

class CampaignClassification : public ::testing::TestWithParam<CampaignCase> {};

TEST_P(CampaignClassification, UpperCasesTheNameAndTakesTheFirstTag) {
    std::optional<Attribution> attribution;
    // Two different inputs lead to Organic: no attribution at all, and an attribution whose
    // campaign name is empty. Only the second one creates the object.
    if (GetParam().campaign) {
        attribution = Attribution{};
        attribution->campaign = *GetParam().campaign;
    }
    EXPECT_EQ(UAService::Classify(attribution), GetParam().expected);
}

// A tag counts only with an underscore on both sides, in upper or lower case.
// "cpi_without_underscores" has none before "cpi" and stays Unknown. "us_cpi_network_iap_"
// contains both `_CPI_` and `_IAP_`, and the CPI tag wins.
INSTANTIATE_TEST_SUITE_P(
    UAService, CampaignClassification,
    ::testing::Values(CampaignCase{std::nullopt, CampaignType::Organic},
                      CampaignCase{"", CampaignType::Organic},
                      CampaignCase{"us_cpi_network_iap_", CampaignType::CPI_CPM},
                      CampaignCase{"DE_CPM_X", CampaignType::CPI_CPM},
                      CampaignCase{"a_ad_roas_b", CampaignType::AD_ROAS},
                      CampaignCase{"a_IAP_b", CampaignType::IAP},
                      CampaignCase{"a_bld_roas_b", CampaignType::BLENDED},
                      CampaignCase{"a_cpe_b", CampaignType::CPA_CPE},
                      CampaignCase{"a_cpa_b", CampaignType::CPA_CPE},
                      CampaignCase{"cpi_without_underscores", CampaignType::Unknown}),
    [](const auto& info) {
        // A missing campaign gets a name of its own, which keeps it apart from the case with an
        // empty one.
        return shoal::testing::CaseName(info.param.campaign.value_or("NoAttribution"));
    });

class FixedAttribution final : public IAttributionSource {
  public:
    void RequestAttribution(
        std::function<void(const std::optional<Attribution>&)> onAnswer) override {
        Attribution attribution;
        attribution.campaign = "x_IAP_y";
        // The answer comes before RequestAttribution returns, so a service built on this source
        // can be asked for its type straight away.
        onAnswer(attribution);
    }
};

TEST(UAService, ClassifiesTheAttributionItIsGivenAtCreation) {
    // Having no source gives Unknown, whereas a source that answers without an attribution would
    // be classified as Organic.
    EXPECT_EQ(UAService(nullptr).GetCampaignType(), CampaignType::Unknown);
    FixedAttribution source;
    EXPECT_EQ(UAService(&source).GetCampaignType(), CampaignType::IAP);
}

class DataServiceTest : public ::testing::Test {
  protected:
    // Each call acts as one launch: the preferences carry over from call to call, and the version
    // is whatever that launch was given. The callback returns a reference to the fixture's
    // `config`, so a test can change the configuration under a running service.
    DataService Start(const std::string& version) {
        return DataService(prefs, version, [this]() -> const RemoteGameConfig& { return config; });
    }

    engine::InMemoryPreferenceStore prefs;
    RemoteGameConfig config;
};

TEST_F(DataServiceTest, TheFirstStartMarksItselfAndCountsOne) {
    const auto data = Start("3");
    EXPECT_TRUE(data.IsFirstGameStart());
    EXPECT_EQ(data.SessionSerialNumber(), 1);
    EXPECT_EQ(data.InitialConfigVersion(), "3");
    EXPECT_EQ(prefs.GetString("game.initial_version", "<none>"), "3");
    EXPECT_EQ(prefs.GetInt("game.session_number"), 1);
}

// An empty version is still written as a key. The next start therefore counts as a later one, even
// though no version was known the first time.
TEST_F(DataServiceTest, AFirstStartWithoutConfigurationStoresTheEmptyVersion) {
    const auto data = Start("");
    EXPECT_TRUE(data.IsFirstGameStart());
    EXPECT_TRUE(prefs.HasKey("game.initial_version"));
    EXPECT_EQ(Start("4").IsFirstGameStart(), false);
}

TEST_F(DataServiceTest, ALaterStartKeepsTheInitialVersionAndSeesTheCurrentOne) {
    // The returned service is dropped on purpose; what matters is what it left in the preferences.
    // The second start then has session 2, initial version 3 and current version 4.
    Start("3");
    const auto second = Start("4");
    EXPECT_FALSE(second.IsFirstGameStart());
    EXPECT_EQ(second.SessionSerialNumber(), 2);
    EXPECT_EQ(second.InitialConfigVersion(), "3");
    EXPECT_EQ(second.CurrentConfigVersion(), "4");
}

// Adding one to the largest 32-bit value would overflow, which is undefined for signed integers,
// so the count has to stay at 2147483647.
TEST_F(DataServiceTest, TheSessionCounterStopsAtTheLargestInteger) {
    prefs.SetInt("game.session_number", std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(Start("1").SessionSerialNumber(), std::numeric_limits<std::int32_t>::max());
}

TEST_F(DataServiceTest, LiveRecordsFollowAReplacedConfiguration) {
    const auto data = Start("1");
    EXPECT_EQ(data.GetAdConfig().skipAfterAppStart, 30);
    // The service already exists at this point. Seeing 5 instead of 30 afterwards proves that it
    // asks for the configuration on each read and keeps no copy from its creation.
    config.adConfig.skipAfterAppStart = 5;
    config.anrWatchdog.enabled = true;
    EXPECT_EQ(data.GetAdConfig().skipAfterAppStart, 5);
    EXPECT_TRUE(data.GetAnrWatchdogConfig().enabled);
}

class BuildInfoTest : public ::testing::Test {
  protected:
    testing::FakeApplication app;
    std::shared_ptr<testing::RecordingLoggerOutput> output =
        std::make_shared<testing::RecordingLoggerOutput>();
    // Members are initialized in the order they are declared, so `output` must stay above the
    // logger that receives it.
    LoggerService logger{{output}};
};

TEST_F(BuildInfoTest, ReadsIdAndGitRef) {
    app.resources["CorvaneBuildInfo"] = R"({"id": "b42", "git_ref": "abc123"})";
    const BuildInfoService service(app, logger);
    ASSERT_TRUE(service.IsAvailable());
    EXPECT_EQ(service.GetBuildInfo()->Id, "b42");
    EXPECT_EQ(service.GetBuildInfo()->GitRef, "abc123");
}

// Reads the file the build generated, which ties its format to the parser. The values differ from
// build to build, so only their presence is checked.
TEST_F(BuildInfoTest, TheBuildWritesTheResourceWithItsRevision) {
    app.resources["CorvaneBuildInfo"] =
        testing::ReadText(SHOAL_GENERATED_RESOURCES_DIR "/CorvaneBuildInfo.json");
    const BuildInfoService service(app, logger);
    ASSERT_TRUE(service.IsAvailable());
    EXPECT_FALSE(service.GetBuildInfo()->Id.empty());
    EXPECT_FALSE(service.GetBuildInfo()->GitRef.empty());
}

// A missing resource is a normal state and logs nothing, unlike a damaged one, which is
// unavailable too but leaves one error line.
TEST_F(BuildInfoTest, AMissingResourceIsQuietlyUnavailable) {
    EXPECT_FALSE(BuildInfoService(app, logger).IsAvailable());
    EXPECT_TRUE(output->lines.empty());
}

TEST_F(BuildInfoTest, ADamagedResourceIsUnavailableWithAnError) {
    // The JSON breaks off in the middle of an object. The constructor must turn the parse failure
    // into a log line and not let an exception out.
    app.resources["CorvaneBuildInfo"] = "{ id: ";
    EXPECT_FALSE(BuildInfoService(app, logger).IsAvailable());
    ASSERT_EQ(output->lines.size(), 1u);
    EXPECT_EQ(output->lines[0].level, "error");
}

}  // namespace
}  // namespace shoal::sdk
