/*
 * Chooses the language of the SDK's texts and looks the texts up in a table held in memory. Setup
 * takes the language from the device and turns each configuration row into a map from language to
 * text; GetLocalizedText then reads that map and fills in the placeholders. Both work on the
 * single TableState returned by State(), so a lookup made before Setup finds an empty table and
 * returns an empty string.
 */
#include "sdk/backend/VelloraLocalization.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/core/Log.h"
#include "platform/Platform.h"

namespace shoal::sdk {
namespace {

// Serves both directions, value to name and name to value. The spelling "Hugarian" shares the
// value 18 with Hungarian, so one entry covers both enumerators; a second entry for 18 would never
// be reached by LanguageName.
constexpr std::array<std::pair<VelloraLanguages, const char*>, 44> kNames{{
    {VelloraLanguages::Afrikaans, "Afrikaans"},
    {VelloraLanguages::Arabic, "Arabic"},
    {VelloraLanguages::Basque, "Basque"},
    {VelloraLanguages::Belarusian, "Belarusian"},
    {VelloraLanguages::Bulgarian, "Bulgarian"},
    {VelloraLanguages::Catalan, "Catalan"},
    {VelloraLanguages::Chinese, "Chinese"},
    {VelloraLanguages::Czech, "Czech"},
    {VelloraLanguages::Danish, "Danish"},
    {VelloraLanguages::Dutch, "Dutch"},
    {VelloraLanguages::English, "English"},
    {VelloraLanguages::Estonian, "Estonian"},
    {VelloraLanguages::Faroese, "Faroese"},
    {VelloraLanguages::Finnish, "Finnish"},
    {VelloraLanguages::French, "French"},
    {VelloraLanguages::German, "German"},
    {VelloraLanguages::Greek, "Greek"},
    {VelloraLanguages::Hebrew, "Hebrew"},
    {VelloraLanguages::Hugarian, "Hugarian"},
    {VelloraLanguages::Icelandic, "Icelandic"},
    {VelloraLanguages::Indonesian, "Indonesian"},
    {VelloraLanguages::Italian, "Italian"},
    {VelloraLanguages::Japanese, "Japanese"},
    {VelloraLanguages::Korean, "Korean"},
    {VelloraLanguages::Latvian, "Latvian"},
    {VelloraLanguages::Lithuanian, "Lithuanian"},
    {VelloraLanguages::Norwegian, "Norwegian"},
    {VelloraLanguages::Polish, "Polish"},
    {VelloraLanguages::Portuguese, "Portuguese"},
    {VelloraLanguages::Romanian, "Romanian"},
    {VelloraLanguages::Russian, "Russian"},
    {VelloraLanguages::SerboCroatian, "SerboCroatian"},
    {VelloraLanguages::Slovak, "Slovak"},
    {VelloraLanguages::Slovenian, "Slovenian"},
    {VelloraLanguages::Spanish, "Spanish"},
    {VelloraLanguages::Swedish, "Swedish"},
    {VelloraLanguages::Thai, "Thai"},
    {VelloraLanguages::Turkish, "Turkish"},
    {VelloraLanguages::Ukrainian, "Ukrainian"},
    {VelloraLanguages::Vietnamese, "Vietnamese"},
    {VelloraLanguages::ChineseSimplified, "ChineseSimplified"},
    {VelloraLanguages::ChineseTraditional, "ChineseTraditional"},
    {VelloraLanguages::Unknown, "Unknown"},
    {VelloraLanguages::Hindi, "Hindi"},
}};

// The search resumes behind the inserted value, so a value that contains the token does not loop:
// "{1}" replaced by "a{1}" continues at offset 4. The token must not be empty, since an empty one
// is found at every position and the loop would not end.
void ReplaceAll(std::string& text, const std::string& token, const std::string& value) {
    for (auto at = text.find(token); at != std::string::npos;
         at = text.find(token, at + value.size())) {
        text.replace(at, token.size(), value);
    }
}

}  // namespace

std::string LanguageName(VelloraLanguages language) {
    for (const auto& [value, name] : kNames) {
        if (value == language) {
            return name;
        }
    }
    // A number outside the enumeration comes back as digits, so 99 gives "99".
    return std::to_string(static_cast<int>(language));
}

VelloraLanguages LanguageFromName(const std::string& name) {
    // The table holds only the other spelling of this name, so without this case "Hungarian" would
    // come out as Unknown.
    if (name == "Hungarian") {
        return VelloraLanguages::Hungarian;
    }
    for (const auto& [value, known] : kNames) {
        if (name == known) {
            return value;
        }
    }
    return VelloraLanguages::Unknown;
}

// These are the languages for which Setup fills a column. A language added here needs a column
// there too, or its lookups fall back to English.
const std::vector<VelloraLanguages>& VelloraLocalization::SupportedLanguages() {
    static const std::vector<VelloraLanguages> supported{
        VelloraLanguages::Arabic,
        VelloraLanguages::German,
        VelloraLanguages::English,
        VelloraLanguages::French,
        VelloraLanguages::Italian,
        VelloraLanguages::Japanese,
        VelloraLanguages::Korean,
        VelloraLanguages::Portuguese,
        VelloraLanguages::Russian,
        VelloraLanguages::Spanish,
        VelloraLanguages::Turkish,
        VelloraLanguages::Chinese,
        VelloraLanguages::ChineseTraditional,
        VelloraLanguages::ChineseSimplified,
        VelloraLanguages::Hindi,
    };
    return supported;
}

VelloraLocalization::TableState& VelloraLocalization::State() {
    static TableState state;
    return state;
}

// Asks the Java default locale for its language code. A failed call or a result of an unexpected
// type throws, is logged and counts as "not Hindi", which leads DeviceLanguage to English.
bool VelloraLocalization::JavaLocaleIsHindi() {
    try {
        const auto locale = platform::Platform::Java().FindClass("java.util.Locale");
        const auto defaultLocale =
            std::get<std::shared_ptr<platform::IJavaObject>>(locale->CallStatic("getDefault", {}));
        return std::get<std::string>(defaultLocale->Call("getLanguage", {})) == "hi";
    } catch (const std::exception& error) {
        engine::Log::Exception(error, engine::Log::CurrentStackTrace());
        return false;
    }
}

// Resolves in two steps: an unrecognised system name becomes Hindi or English by the Java locale,
// then a recognised but unsupported language becomes English with a warning. "Polish" takes the
// second path and ends as English; an unknown name on a device whose locale is "hi" ends as Hindi.
VelloraLanguages VelloraLocalization::DeviceLanguage() {
    VelloraLanguages language =
        LanguageFromName(platform::Platform::Application().SystemLanguage());
    if (language == VelloraLanguages::Unknown) {
        language = JavaLocaleIsHindi() ? VelloraLanguages::Hindi : VelloraLanguages::English;
    }
    const auto& supported = SupportedLanguages();
    if (std::find(supported.begin(), supported.end(), language) == supported.end()) {
        engine::Log::Warning("Lanugage: " + LanguageName(language) +
                             " is not supported! Changing to English!");
        language = VelloraLanguages::English;
    }
    return language;
}

// Picks the language anew on each call, which replaces an earlier OverrideLanguage choice. A row
// whose code is already present replaces the old one as a whole, the last of two equal codes wins,
// and codes absent from the new rows keep their texts.
void VelloraLocalization::Setup(const std::vector<LocalizationData>& rows) {
    TableState& state = State();
    state.currentLanguage = DeviceLanguage();
    for (const LocalizationData& row : rows) {
        // A row has a single Chinese text, so all three Chinese values receive it.
        state.localizationTexts[row.code] = {
            {VelloraLanguages::Arabic, row.ar},
            {VelloraLanguages::German, row.de},
            {VelloraLanguages::English, row.en},
            {VelloraLanguages::French, row.fr},
            {VelloraLanguages::Italian, row.it},
            {VelloraLanguages::Japanese, row.jp},
            {VelloraLanguages::Korean, row.ko},
            {VelloraLanguages::Portuguese, row.pt},
            {VelloraLanguages::Russian, row.ru},
            {VelloraLanguages::Spanish, row.sp},
            {VelloraLanguages::Turkish, row.tr},
            {VelloraLanguages::Chinese, row.zh},
            {VelloraLanguages::ChineseTraditional, row.zh},
            {VelloraLanguages::ChineseSimplified, row.zh},
            {VelloraLanguages::Hindi, row.hi},
        };
    }
}

std::string VelloraLocalization::GetLocalizedText(const std::string& key,
                                                  const std::optional<std::string>& val1,
                                                  const std::optional<std::string>& val2,
                                                  const std::optional<std::string>& val3,
                                                  const std::optional<std::string>& val4,
                                                  const std::optional<std::string>& val5) {
    const TableState& state = State();
    const auto row = state.localizationTexts.find(key);
    if (row == state.localizationTexts.end()) {
        return {};
    }
    auto text = row->second.find(state.currentLanguage);
    // Setup fills every supported language, so this is reached for an overriding language outside
    // that list. A translation that is present but empty is returned empty and does not fall back.
    if (text == row->second.end()) {
        text = row->second.find(VelloraLanguages::English);
    }
    std::string result = text == row->second.end() ? std::string() : text->second;
    const std::array<const std::optional<std::string>*, 5> values{&val1, &val2, &val3, &val4,
                                                                  &val5};
    static const std::array<std::string, 5> tokens{"{1}", "{2}", "{3}", "{4}", "{5}"};
    for (std::size_t i = 0; i < values.size(); ++i) {
        // An absent value leaves its placeholder in the text, while an empty string removes it.
        // "{1} of {2}" with "3" and "10" gives "3 of 10"; with "3" alone it gives "3 of {2}".
        if (values[i]->has_value()) {
            ReplaceAll(result, tokens[i], **values[i]);
        }
    }
    return result;
}

}  // namespace shoal::sdk
