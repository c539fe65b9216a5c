#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/IJavaBridge.h"

namespace shoal::android {

using EnvironmentLookup = std::function<std::optional<std::string>(const char* name)>;

// The locale name that governs messages, as POSIX orders it: LC_ALL, else LC_MESSAGES, else LANG;
// the first one set and not empty wins.
std::string MessagesLocaleName(const EnvironmentLookup& environment);

// The lower-case language code of a locale name: "hi_IN.UTF-8" gives "hi", "pt-BR" gives "pt".
// "C", "POSIX", empty and unreadable names give "en".
std::string LanguageOfLocale(std::string_view localeName);

// "java.util.Locale": "getDefault" returns a locale object whose "getLanguage" gives the
// language of the process environment.
class LocaleNative final : public platform::IJavaClass {
  public:
    static constexpr const char* kClassName = "java.util.Locale";

    explicit LocaleNative(EnvironmentLookup environment = ProcessEnvironment());

    platform::JavaValue CallStatic(const std::string& method,
                                   const std::vector<platform::JavaValue>& args) override;
    platform::JavaValue GetStatic(const std::string& field) override;

    static EnvironmentLookup ProcessEnvironment();

  private:
    EnvironmentLookup environment_;
};

}  // namespace shoal::android
