#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/IApplication.h"

namespace shoal::engine {

struct ApplicationSettings {
    // Empty: the XDG data folder ($XDG_DATA_HOME/shoal, else ~/.local/share/shoal).
    std::filesystem::path dataFolder;
    // Folders searched in order for packaged text resources.
    std::vector<std::filesystem::path> resourceFolders;
    std::string version;
    // A device seen for the first time takes its id from this seed instead of the system's random
    // source: the simulator's same seed is the same device.
    std::optional<std::uint64_t> deviceIdSeed;
};

// The application facts of a Linux desktop: data folder, packaged resources, device facts read
// from the system.
class DesktopApplication final : public platform::IApplication {
  public:
    explicit DesktopApplication(ApplicationSettings settings);

    std::string Version() const override { return settings_.version; }
    std::string DeviceModel() const override { return deviceModel_; }
    std::string OperatingSystem() const override { return operatingSystem_; }
    std::string DeviceUniqueIdentifier() const override { return deviceId_; }
    std::string SystemLanguage() const override;
    std::string PersistentDataPath() const override { return settings_.dataFolder.string(); }

    std::optional<std::string> LoadTextResource(const std::string& name) const override;
    bool OpenUrl(const std::string& url) override;
    const std::vector<std::string>& openedUrls() const { return openedUrls_; }

    static std::filesystem::path DefaultDataFolder();
    // The English name of a locale's language ("hi_IN.UTF-8" -> "Hindi"), "Unknown" if unknown.
    static std::string LanguageName(const std::string& locale);

  private:
    std::string LoadOrCreateDeviceId() const;

    ApplicationSettings settings_;
    std::string deviceModel_;
    std::string operatingSystem_;
    std::string deviceId_;
    std::vector<std::string> openedUrls_;
};

}  // namespace shoal::engine
