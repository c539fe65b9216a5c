#include "android/LocaleNative.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <memory>

#include "engine/java/JavaArguments.h"

namespace shoal::android {

using engine::java::JavaArguments;
using engine::java::ThrowNoSuchField;
using engine::java::ThrowNoSuchMethod;

namespace {

constexpr const char* kDefaultLanguage = "en";

class LocaleObject final : public platform::IJavaObject {
  public:
    explicit LocaleObject(std::string language) : language_(std::move(language)) {}

    platform::JavaValue Call(const std::string& method,
                             const std::vector<platform::JavaValue>& args) override {
        if (method != "getLanguage") {
            ThrowNoSuchMethod(LocaleNative::kClassName, method);
        }
        JavaArguments(method, args, 0);
        return language_;
    }

  private:
    std::string language_;
};

}  // namespace

std::string MessagesLocaleName(const EnvironmentLookup& environment) {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (auto value = environment(name); value && !value->empty()) {
            return *value;
        }
    }
    return {};
}

std::string LanguageOfLocale(std::string_view localeName) {
    const auto end = localeName.find_first_of("_-.@");
    std::string language(localeName.substr(0, end));
    std::transform(language.begin(), language.end(), language.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const bool letters = std::all_of(language.begin(), language.end(),
                                     [](unsigned char c) { return std::isalpha(c) != 0; });
    // ISO 639 codes have two or three letters; "c" and "posix" are the portable locales.
    if (!letters || language.size() < 2 || language.size() > 3) {
        return kDefaultLanguage;
    }
    return language;
}

LocaleNative::LocaleNative(EnvironmentLookup environment) : environment_(std::move(environment)) {}

EnvironmentLookup LocaleNative::ProcessEnvironment() {
    return [](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);
        if (value == nullptr) {
            return std::nullopt;
        }
        return std::string(value);
    };
}

platform::JavaValue LocaleNative::CallStatic(const std::string& method,
                                             const std::vector<platform::JavaValue>& args) {
    if (method != "getDefault") {
        ThrowNoSuchMethod(kClassName, method);
    }
    JavaArguments(method, args, 0);
    return std::shared_ptr<platform::IJavaObject>(
        std::make_shared<LocaleObject>(LanguageOfLocale(MessagesLocaleName(environment_))));
}

platform::JavaValue LocaleNative::GetStatic(const std::string& field) {
    ThrowNoSuchField(kClassName, field);
}

}  // namespace shoal::android
