/*
 * Stands in for the real application in tests. Each getter returns either a fixed string or the
 * current value of a public field, so a change a test makes shows in the next call. OpenUrl works
 * the other way: it opens nothing, records the address and reports success.
 */
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/IApplication.h"

namespace shoal::sdk::testing {

// An application whose resources, language and data folder a test sets directly.
class FakeApplication final : public platform::IApplication {
  public:
    std::string version = "1.0.0";
    std::string systemLanguage = "English";
    std::string dataPath;
    std::map<std::string, std::string> resources;
    std::vector<std::string> openedUrls;

    std::string Version() const override { return version; }
    std::string DeviceModel() const override { return "test-device"; }
    std::string OperatingSystem() const override { return "Linux test"; }
    std::string DeviceUniqueIdentifier() const override { return "device-0001"; }
    std::string SystemLanguage() const override { return systemLanguage; }
    std::string PersistentDataPath() const override { return dataPath; }

    // A name that was never set gives nullopt, while a resource set to an empty string is still
    // found and returned as empty.
    std::optional<std::string> LoadTextResource(const std::string& name) const override {
        const auto it = resources.find(name);
        if (it == resources.end()) {
            return std::nullopt;
        }
        return it->second;
    }

    bool OpenUrl(const std::string& url) override {
        openedUrls.push_back(url);
        return true;
    }
};

}  // namespace shoal::sdk::testing
