/*
 * Checks how a language is chosen, how texts are looked up and filled in, and how a component puts
 * the result into a Text element. Setup takes the device language from the fake application, turns
 * to the Java locale when that is "Unknown", and loads the rows that GetLocalizedText then reads.
 * The localization state and the platform are static, so the fixture resets the first and installs
 * and clears the second around each test. The component tests also step a runtime, since the
 * component does its work when it starts.
 */
#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Text.h"
#include "platform/Platform.h"
#include "sdk/backend/VelloraLocalization.h"
#include "sdk/backend/VelloraLocalizationText.h"
#include "support/FakeApplication.h"
#include "support/FakeJavaBridge.h"
#include "tests/support/CaseName.h"

namespace shoal::sdk {
namespace {

// Fills every column except English with one shared value. A test can then set a single column and
// see any mix-up: with "?" as the filler and only `hi` set to "Namaste", reading another column
// gives "?" or the English text.
LocalizationData Row(const std::string& code, const std::string& en, const std::string& other) {
    LocalizationData row;
    row.code = code;
    row.en = en;
    row.ar = row.de = row.fr = row.hi = row.it = row.jp = row.ko = row.pt = row.ru = row.sp =
        row.tr = row.zh = other;
    return row;
}

class LocalizationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        VelloraLocalization::Reset();
        // The platform gets the addresses of fixture members, so TearDown must clear it before
        // they are destroyed.
        platform::Platform::Install({.application = &app, .java = &java});
        warnings = engine::Log::OnMessage().Subscribe(
            [this](const std::string& text, const std::string&, engine::LogType type) {
                // Other log types are dropped here, so tests that expect errors or exceptions
                // subscribe on their own.
                if (type == engine::LogType::Warning) {
                    warningLines.push_back(text);
                }
            });
    }
    void TearDown() override {
        // The handler captures the fixture, so it must be removed before the fixture goes away, or
        // a later message would write into a dead vector.
        engine::Log::OnMessage().Unsubscribe(warnings);
        platform::Platform::Clear();
        VelloraLocalization::Reset();
    }

    testing::FakeApplication app;
    testing::FakeJavaBridge java;
    engine::Subscription warnings;
    std::vector<std::string> warningLines;
};

TEST_F(LocalizationTest, AnUnsupportedDeviceLanguageFallsBackToEnglishWithAWarning) {
    // A language that is named but has no column takes this path. "Unknown" is a different case
    // and asks the Java locale instead.
    app.systemLanguage = "Dutch";
    VelloraLocalization::Setup({Row("hello", "Hello", "Hallo")});
    EXPECT_EQ(VelloraLocalization::GetLocalizedText("hello"), "Hello");
    // Comparing the whole list demands exactly one warning as well as its exact text.
    EXPECT_EQ(warningLines,
              std::vector<std::string>{"Lanugage: Dutch is not supported! Changing to English!"});
}

struct LocaleCase {
    std::string javaLanguage;
    VelloraLanguages expected;
};

class UnknownDeviceLanguage : public LocalizationTest,
                              public ::testing::WithParamInterface<LocaleCase> {};

TEST_P(UnknownDeviceLanguage, AsksTheJavaLocale) {
    app.systemLanguage = "Unknown";
    java.DefineLocale(GetParam().javaLanguage);
    VelloraLocalization::Setup({});
    EXPECT_EQ(VelloraLocalization::CurrentLanguage(), GetParam().expected);
}

// "fr" expects English even though VelloraLanguages has French: a Java locale is not matched
// against every language the tables hold.
INSTANTIATE_TEST_SUITE_P(Locales, UnknownDeviceLanguage,
                         ::testing::Values(LocaleCase{"hi", VelloraLanguages::Hindi},
                                           LocaleCase{"fr", VelloraLanguages::English}),
                         [](const auto& info) {
                             return shoal::testing::CaseName(info.param.javaLanguage);
                         });

// No locale is defined on the fake bridge, so the lookup fails. Setup must survive that, settle on
// English and log one message of type Exception. The list collects every type, so an additional
// warning would fail the test too.
TEST_F(LocalizationTest, AMissingJavaLocaleMeansEnglishAndIsLogged) {
    app.systemLanguage = "Unknown";
    std::vector<engine::LogType> types;
    const auto all =
        engine::Log::OnMessage().Subscribe([&](const std::string&, const std::string&,
                                               engine::LogType type) { types.push_back(type); });
    VelloraLocalization::Setup({});
    // The handler writes to a local vector by reference, so it has to be removed before the test
    // returns.
    engine::Log::OnMessage().Unsubscribe(all);
    EXPECT_EQ(VelloraLocalization::CurrentLanguage(), VelloraLanguages::English);
    EXPECT_EQ(types, std::vector<engine::LogType>{engine::LogType::Exception});
}

TEST_F(LocalizationTest, HindiDevicesSeeTheHindiColumn) {
    app.systemLanguage = "Unknown";
    java.DefineLocale("hi");
    LocalizationData row = Row("hello", "Hello", "?");
    row.hi = "Namaste";
    VelloraLocalization::Setup({row});
    EXPECT_EQ(VelloraLocalization::GetLocalizedText("hello"), "Namaste");
}

class ChineseDevice : public LocalizationTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(ChineseDevice, SeesTheZhColumn) {
    app.systemLanguage = GetParam();
    LocalizationData row = Row("hello", "Hello", "?");
    row.zh = "Ni hao";
    VelloraLocalization::Setup({row});
    EXPECT_EQ(VelloraLocalization::GetLocalizedText("hello"), "Ni hao");
}

// The three names for Chinese share one column. They contain only letters, so they can serve
// directly as test names, which googletest limits to letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Variants, ChineseDevice,
                         ::testing::Values("Chinese", "ChineseTraditional", "ChineseSimplified"),
                         [](const auto& info) { return info.param; });

// A placeholder without a value stays as written, and so does `{x}`, which is not a number. Values
// go in by ascending number over the whole text, so an inserted value can itself be replaced: with
// "{2}" and "9", `{1}` first becomes `{2}`, and then every `{2}` becomes 9. An unknown key gives
// an empty string even when values are passed.
TEST_F(LocalizationTest, OnlyGivenValuesReplaceTheirPlaceholders) {
    VelloraLocalization::Setup({Row("score", "{1} of {2} {1} {x}", "")});
    EXPECT_EQ(VelloraLocalization::GetLocalizedText("score", "3"), "3 of {2} 3 {x}");
    EXPECT_EQ(VelloraLocalization::GetLocalizedText("score", "{2}", "9"), "9 of 9 9 {x}");
    EXPECT_EQ(VelloraLocalization::GetLocalizedText("missing", "3"), "");
}

// Setup merges by key rather than starting over: "a" goes from A1 to A2, while "b", absent from
// the second table, keeps B1.
TEST_F(LocalizationTest, ASecondTableReplacesEqualKeysAndKeepsTheRest) {
    VelloraLocalization::Setup({Row("a", "A1", ""), Row("b", "B1", "")});
    VelloraLocalization::Setup({Row("a", "A2", "")});
    EXPECT_EQ(VelloraLocalization::GetLocalizedText("a"), "A2");
    EXPECT_EQ(VelloraLocalization::GetLocalizedText("b"), "B1");
}

TEST_F(LocalizationTest, SetupOverwritesAnEarlierOverride) {
    app.systemLanguage = "German";
    VelloraLocalization::OverrideLanguage(VelloraLanguages::French);
    VelloraLocalization::Setup({Row("a", "A", "Deutsch")});
    // Row puts "Deutsch" into the French column as well, so the text alone could not tell the two
    // languages apart. This check does.
    EXPECT_EQ(VelloraLocalization::CurrentLanguage(), VelloraLanguages::German);
    EXPECT_EQ(VelloraLocalization::GetLocalizedText("a"), "Deutsch");
}

}  // namespace
}  // namespace shoal::sdk

namespace shoal::sdk {
namespace {

// As a fixture member, the runtime is built before SetUp and destroyed after TearDown, so its
// objects still exist when the platform is cleared.
class LocalizedTextComponent : public LocalizationTest {
  protected:
    engine::Runtime runtime;
};

TEST_F(LocalizedTextComponent, ShowsItsKeyTransformedOnceWhenItStarts) {
    VelloraLocalization::Setup({Row("title", "Gone Fishing", "")});
    auto& object = runtime.CreateObject("Title");
    auto& text = object.AddComponent<engine::Text>();
    auto& localized = object.AddComponent<VelloraLocalizationText>();
    // The key and the transformation must be set before the first step, because the component
    // reads them when it starts.
    localized.key = "title";
    localized.textTransformation = TextTransformation::ToUpper;
    runtime.Step(1.0f / 60.0f);
    EXPECT_EQ(text.text, "GONE FISHING");

    // The table now holds a new text for the key, but the component does not look it up again, so
    // the element keeps what it got at its start.
    VelloraLocalization::Setup({Row("title", "Changed", "")});
    runtime.Step(1.0f / 60.0f);
    EXPECT_EQ(text.text, "GONE FISHING");
}

struct CaseMappingCase {
    const char* name;
    const char* text;
    TextTransformation transformation;
    const char* shown;
};

// googletest finds this function through the argument's namespace and uses it to print a
// parameter. Without it, the struct would be shown as raw bytes.
void PrintTo(const CaseMappingCase& mapping, std::ostream* out) {
    *out << mapping.name;
}

class LocalizedTextCaseMapping : public LocalizedTextComponent,
                                 public ::testing::WithParamInterface<CaseMappingCase> {};

TEST_P(LocalizedTextCaseMapping, FollowsUnicodeRatherThanAscii) {
    VelloraLocalization::Setup({Row("season", GetParam().text, "")});
    auto& object = runtime.CreateObject("Season");
    auto& text = object.AddComponent<engine::Text>();
    auto& localized = object.AddComponent<VelloraLocalizationText>();
    localized.key = "season";
    localized.textTransformation = GetParam().transformation;
    runtime.Step(1.0f / 60.0f);
    EXPECT_EQ(text.text, GetParam().shown);
}

// Plain ASCII mapping would leave the Cyrillic and Greek letters unchanged. "Straße" has six
// letters and becomes seven, so mapping one character to one character is not enough either. The
// byte 0xFF cannot occur in UTF-8, so it comes out as U+FFFD, the bytes EF BF BD, while the valid
// "a" before it is still upper-cased.
INSTANTIATE_TEST_SUITE_P(
    Texts, LocalizedTextCaseMapping,
    ::testing::Values(CaseMappingCase{"CyrillicUpper", "лето", TextTransformation::ToUpper, "ЛЕТО"},
                      CaseMappingCase{"CyrillicLower", "ЛЕТО", TextTransformation::ToLower, "лето"},
                      CaseMappingCase{"SharpSGrows", "Straße", TextTransformation::ToUpper,
                                      "STRASSE"},
                      CaseMappingCase{"GreekUpper", "αβγ", TextTransformation::ToUpper, "ΑΒΓ"},
                      CaseMappingCase{"BrokenBytesAreReplaced", "a\xff",
                                      TextTransformation::ToUpper, "A\xef\xbf\xbd"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LocalizedTextComponent, WithoutATextElementItLogsAnError) {
    std::vector<std::string> errors;
    const auto all = engine::Log::OnMessage().Subscribe(
        [&](const std::string& line, const std::string&, engine::LogType type) {
            if (type == engine::LogType::Error) {
                errors.push_back(line);
            }
        });
    runtime.CreateObject("Bare").AddComponent<VelloraLocalizationText>().key = "x";
    runtime.Step(1.0f / 60.0f);
    engine::Log::OnMessage().Unsubscribe(all);
    // Counting this one line lets other errors pass without failing the test, yet still catches a
    // message that is missing or repeated.
    EXPECT_EQ(std::count(errors.begin(), errors.end(), "No Text component attached!!"), 1);
}

}  // namespace
}  // namespace shoal::sdk
