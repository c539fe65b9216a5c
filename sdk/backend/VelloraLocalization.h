#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "sdk/backend/VelloraRemoteJSONConfig.h"

namespace shoal::sdk {

// Numbered as the engine's system-language values.
enum class VelloraLanguages {
    Afrikaans = 0,
    Arabic = 1,
    Basque = 2,
    Belarusian = 3,
    Bulgarian = 4,
    Catalan = 5,
    Chinese = 6,
    Czech = 7,
    Danish = 8,
    Dutch = 9,
    English = 10,
    Estonian = 11,
    Faroese = 12,
    Finnish = 13,
    French = 14,
    German = 15,
    Greek = 16,
    Hebrew = 17,
    Hugarian = 18,
    Icelandic = 19,
    Indonesian = 20,
    Italian = 21,
    Japanese = 22,
    Korean = 23,
    Latvian = 24,
    Lithuanian = 25,
    Norwegian = 26,
    Polish = 27,
    Portuguese = 28,
    Romanian = 29,
    Russian = 30,
    SerboCroatian = 31,
    Slovak = 32,
    Slovenian = 33,
    Spanish = 34,
    Swedish = 35,
    Thai = 36,
    Turkish = 37,
    Ukrainian = 38,
    Vietnamese = 39,
    ChineseSimplified = 40,
    ChineseTraditional = 41,
    Unknown = 42,
    Hungarian = 18,
    Hindi = 43,
};

std::string LanguageName(VelloraLanguages language);
// The language of an engine system-language name ("English", "Hindi"); Unknown for others.
VelloraLanguages LanguageFromName(const std::string& name);

// The SDK's string table, filled from the remote configuration.
class VelloraLocalization {
  public:
    static const std::vector<VelloraLanguages>& SupportedLanguages();

    // Picks the device language, then merges the rows into the table.
    static void Setup(const std::vector<LocalizationData>& rows);

    static std::string GetLocalizedText(const std::string& key,
                                        const std::optional<std::string>& val1 = std::nullopt,
                                        const std::optional<std::string>& val2 = std::nullopt,
                                        const std::optional<std::string>& val3 = std::nullopt,
                                        const std::optional<std::string>& val4 = std::nullopt,
                                        const std::optional<std::string>& val5 = std::nullopt);

    static void OverrideLanguage(VelloraLanguages language) { State().currentLanguage = language; }
    static VelloraLanguages CurrentLanguage() { return State().currentLanguage; }

    // Back to an empty table with English current, as at process start.
    static void Reset() { State() = {}; }

  private:
    struct TableState {
        VelloraLanguages currentLanguage = VelloraLanguages::English;
        std::map<std::string, std::map<VelloraLanguages, std::string>> localizationTexts;
    };

    static TableState& State();
    static VelloraLanguages DeviceLanguage();
    static bool JavaLocaleIsHindi();
};

}  // namespace shoal::sdk
