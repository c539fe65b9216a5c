#pragma once

#include <string>

#include "engine/core/Routine.h"
#include "sdk/backend/VelloraRemoteJSONConfig.h"

namespace shoal::sdk {

// Fetches the per-game, per-version configuration document, applies it, and keeps the last good
// copy in the data folder so that the next start applies it before the network answers.
class VelloraRemoteConfig {
  public:
    static constexpr const char* LoggerOrigin = "VelloraRemoteConfig";
    static constexpr int RequestTimeoutMs = 5000;
    static constexpr std::size_t LargestAnswerHeadroom = 64 * 1024;

    struct ProcessState {
        VelloraRemoteJSONConfig remoteJsonConfig;
        VelloraGameSettings gameSettings;
        VelloraGameInternals gameInternalSettings;
        VelloraAdsConfig adsConfig;
        VelloraAdsInternals adsInternalSettings;
        std::string version;
        bool initialized = false;
    };
    static ProcessState& Static();
    static void Reset() { Static() = {}; }

    static engine::Routine RemoteConfigRoutine();
    static void LoadLocalGameConfig(const std::string& gameId, const std::string& version);
    // Stores `jsonString` as the local copy for the current application version.
    static void EmbedConfig(const std::string& jsonString, const std::string& gameId);

    static std::string LocalConfigName(const std::string& gameId, const std::string& version);
    static std::string LocalConfigPath(const std::string& gameId, const std::string& version);
    // The configuration request for this device; query values are URL-encoded.
    static std::string ConfigRequestUrl(const std::string& gameId, const std::string& version);

  private:
    enum class Source { Local, Remote };
    // Checks and reads the whole document first and changes nothing when it is not a valid one.
    static void Apply(const std::string& text, Source source, const std::string& gameId);
    // Applies a cached or packaged document; false (and logged) when it failed.
    static bool ApplyLocal(const std::string& text, const std::string& gameId);
};

}  // namespace shoal::sdk
