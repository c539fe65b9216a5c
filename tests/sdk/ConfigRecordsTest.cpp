/*
 * Checks how JSON text turns into configuration and settings records: which defaults fill the
 * gaps, which shapes are refused, and what the settings loader reports. The FromJson tests pass
 * text in and look at the returned record or the exception. The settings tests place text in the
 * fake application under "CorvaneSettings", call Load, and read both the record and the log lines
 * kept by the recording output.
 */
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "sdk/backend/VelloraRemoteJSONConfig.h"
#include "sdk/core/AppRegistrySettings.h"
#include "sdk/core/CorvaneUtils.h"
#include "sdk/core/RemoteGameConfig.h"
#include "sdk/logging/LoggerService.h"
#include "support/FakeApplication.h"
#include "support/RecordingLoggerOutput.h"

namespace shoal::sdk {
namespace {

TEST(RemoteGameConfig, AnEmptyDocumentHasTheBuiltInDefaults) {
    // With no key present, each value checked below comes from the records' own defaults.
    const auto config = CorvaneUtils::FromJson<RemoteGameConfig>("{}");
    EXPECT_EQ(config.adConfig.skipAfterAppStart, 30);
    EXPECT_EQ(config.adConfig.skipAfterAnyInterstitial, 35);
    EXPECT_EQ(config.adConfig.skipAfterAnyRewarded, 45);
    EXPECT_TRUE(config.adConfig.adSlots.bannerEnabled);
    EXPECT_FALSE(config.adConfig.adSlots.amazonVideoInterstitialEnabled);
    // The key is optional, so an absent one can be told from an empty text.
    EXPECT_FALSE(config.adConfig.appHarbr.apiKey.has_value());
    EXPECT_EQ(config.adConfig.appHarbr.limitFullscreenAdsInSeconds, 30);
    EXPECT_EQ(config.adConfig.adLoadWatchdog.cooldown, 10);
    EXPECT_EQ(config.sessionTracking.minimalGapBetweenSessions, 120);
    EXPECT_EQ(config.anrWatchdog.timeout, 9999);
    EXPECT_TRUE(config.cmp.enabled);
    EXPECT_FALSE(config.exceptionTracking.enabled);
    // The parentheses keep the commas of the braced list from splitting the macro's arguments.
    EXPECT_EQ(config.exceptionTracking.logLevels, (std::vector<std::int32_t>{0, 1, 4}));
    EXPECT_TRUE(config.cpaEvents.empty());
}

TEST(RemoteGameConfig, GivenKeysReplaceDefaultsAndMissingSiblingsKeepThem) {
    // Only some keys of "adConfig" are given. The merge works key by key at each depth:
    // skipAfterAnyInterstitial goes from 35 to 60 while its sibling skipAfterAppStart keeps 30.
    const auto config = CorvaneUtils::FromJson<RemoteGameConfig>(R"({
        "adConfig": {"skipAfterAnyInterstitial": 60, "appHarbr": {"apiKey": "k"}},
        "cpaEvents": [{"type": "level", "value": 5, "eventKey": "abc"}],
        "exceptionTracking": {"enabled": true, "logLevels": [4]}
    })");
    EXPECT_EQ(config.adConfig.skipAfterAppStart, 30);
    EXPECT_EQ(config.adConfig.skipAfterAnyInterstitial, 60);
    // An empty optional compares unequal to any text, so this also proves that the key was read.
    EXPECT_EQ(config.adConfig.appHarbr.apiKey, "k");
    // Indexing an empty vector is undefined, so the size is asserted before the first element is
    // read.
    ASSERT_EQ(config.cpaEvents.size(), 1u);
    EXPECT_EQ(config.cpaEvents[0].eventKey, "abc");
    EXPECT_EQ(config.cpaEvents[0].value, 5);
    EXPECT_TRUE(config.exceptionTracking.enabled);
    EXPECT_EQ(config.exceptionTracking.timeout, 0);
    // A given list replaces the default instead of adding to it: {0, 1, 4} becomes {4}.
    EXPECT_EQ(config.exceptionTracking.logLevels, (std::vector<std::int32_t>{4}));
}

struct NamedText {
    const char* name;
    const char* text;
};

class MalformedDocument : public ::testing::TestWithParam<NamedText> {};

// One wrong value, however deep, makes FromJson throw, so the caller gets no half-filled record.
// The type of the exception is left open.
TEST_P(MalformedDocument, IsRejectedWhole) {
    EXPECT_ANY_THROW(CorvaneUtils::FromJson<VelloraRemoteJSONConfig>(GetParam().text));
}

// GoogleTest wants these names unique within a suite and made of letters, digits and underscores,
// so the cases are named in that style.
std::string NameOf(const ::testing::TestParamInfo<NamedText>& info) {
    return info.param.name;
}

// The first two texts are not complete JSON, the next two are valid JSON but not an object, and
// the rest hold a value of the wrong type in a known field.
INSTANTIATE_TEST_SUITE_P(
    RemoteDocument, MalformedDocument,
    ::testing::Values(NamedText{"Empty", ""}, NamedText{"Unclosed", "{"},
                      NamedText{"List", "[1, 2]"}, NamedText{"Number", "42"},
                      NamedText{"GameConfigNotAnObject", R"({"game_config": 5})"},
                      NamedText{"TextForANumber",
                                R"({"game_config": {"adConfig": {"skipAfterAppStart": "soon"}}})"},
                      NamedText{"TextForAFlag", R"({"debug": "yes"})"},
                      NamedText{"LocalizationNotAList", R"({"localization": {"code": "x"}})"}),
    NameOf);

TEST(VelloraRemoteJSONConfig, ReadsEveryTopLevelRecord) {
    // "internals" and "ad_config" each give one key, so the checks below can tell a value that was
    // read, such as 12.5, from a default beside it, such as 35.
    const auto document = CorvaneUtils::FromJson<VelloraRemoteJSONConfig>(R"({
        "version": "7", "debug": true, "game_settings": {"ga_key": "g"},
        "internals": {"banner_enabled": false}, "ad_config": {"after_start": 12.5},
        "localization": [{"code": "hello", "en": "Hello", "zh": "ni hao"}]
    })");
    EXPECT_EQ(document.version, "7");
    EXPECT_TRUE(document.debug);
    EXPECT_FALSE(document.mediation_debugger);
    EXPECT_EQ(document.game_settings.ga_key, "g");
    EXPECT_FALSE(document.internals.banner_enabled);
    EXPECT_TRUE(document.internals.rewarded_enabled);
    EXPECT_FLOAT_EQ(document.ad_config.after_start, 12.5f);
    EXPECT_FLOAT_EQ(document.ad_config.between_interstitial, 35.0f);
    ASSERT_EQ(document.localization.size(), 1u);
    EXPECT_EQ(document.localization[0].zh, "ni hao");
}

class SettingsResolver : public ::testing::Test {
  protected:
    testing::FakeApplication app;
    // Declared before logger, whose initializer takes it: members are built in the order of their
    // declaration.
    std::shared_ptr<testing::RecordingLoggerOutput> output =
        std::make_shared<testing::RecordingLoggerOutput>();
    LoggerService logger{{output}};
};

TEST_F(SettingsResolver, ThePackagedDevelopmentSettingsLoad) {
    // SHOAL_CONTENT_DIR is a string literal joined to the path at compile time. If the file cannot
    // be opened the text stays empty, and Load then throws as in the "Empty" case below.
    std::ifstream file(SHOAL_CONTENT_DIR "/resources/CorvaneSettings.json");
    std::stringstream text;
    text << file.rdbuf();
    app.resources["CorvaneSettings"] = text.str();

    const auto settings = AppRegistrySettingsResolver::Load(app, logger);

    EXPECT_EQ(settings.config.android.googlePlay.velloraGameId, "shoal-dev");
    EXPECT_FALSE(settings.config.android.googlePlay.applovin.adUnitInterstitial.empty());
    EXPECT_TRUE(output->Contains("info", "[CorvaneSettings] App Registry Settings [v1] loaded"));
}

TEST_F(SettingsResolver, DefaultsFillTheGapsOfASparseRecord) {
    // The version alone is given; the nested records, absent as a whole, still get their defaults.
    app.resources["CorvaneSettings"] = R"({"version": 12})";
    const auto settings = AppRegistrySettingsResolver::Load(app, logger);
    EXPECT_EQ(settings.version, 12);
    EXPECT_EQ(settings.config.app.android.minificationType, "minimal");
    EXPECT_TRUE(settings.config.app.flags.applovinMaxMediationStable);
    EXPECT_TRUE(output->Contains("info", "[CorvaneSettings] App Registry Settings [v12] loaded"));
}

class BrokenSettings : public SettingsResolver, public ::testing::WithParamInterface<NamedText> {};

TEST_P(BrokenSettings, FailToLoadWithTheNotFoundMessage) {
    // A null text leaves the resource unregistered, a different case from registering an empty
    // one.
    if (GetParam().text != nullptr) {
        app.resources["CorvaneSettings"] = GetParam().text;
    }
    // The message is compared too, so the exception is caught by hand. FAIL returns from the test
    // instead of throwing, so the handler does not swallow it, and an exception of another type
    // fails the test.
    try {
        AppRegistrySettingsResolver::Load(app, logger);
        FAIL() << "expected the load to fail";
    } catch (const std::runtime_error& error) {
        // A missing resource and a broken one give the same message, so callers cannot tell them
        // apart by it.
        EXPECT_STREQ(error.what(), "Failed to load App Registry Settings : not found");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Settings, BrokenSettings,
    ::testing::Values(NamedText{"Absent", nullptr}, NamedText{"Empty", ""},
                      NamedText{"NotJson", "not json"}, NamedText{"List", "[]"},
                      NamedText{"AndroidNotAnObject", R"({"config": {"android": 3}})"}),
    NameOf);

}  // namespace
}  // namespace shoal::sdk
