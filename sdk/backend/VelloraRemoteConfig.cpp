/*
 * Brings the game's configuration into the shared state, first from disk or the app package and
 * then from the network. RemoteConfigRoutine applies the local document before it sends the
 * request, so settings are available while the answer is pending. Every document passes through
 * Apply, which checks and parses it, spreads it over Vellora, VelloraLocalization and its own
 * state, and caches it if it came from the network. The client's token and device ids must be set
 * before the routine starts its request.
 */
#include "sdk/backend/VelloraRemoteConfig.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/Platform.h"
#include "sdk/backend/BackendSettings.h"
#include "sdk/backend/ConfigDocumentCheck.h"
#include "sdk/backend/UrlEncoding.h"
#include "sdk/backend/Vellora.h"
#include "sdk/backend/VelloraLocalization.h"
#include "sdk/core/Corvane.h"
#include "sdk/core/CorvaneUtils.h"

namespace shoal::sdk {
namespace {

ILoggerService& Logger() {
    return Corvane::Logger();
}

std::string ReadFile(const std::string& path) {
    // A folder opens as a stream and reads as nothing, which would pass for "no cached copy".
    std::error_code error;
    // The overload with an error code reports a failed check as false instead of throwing, so that
    // case ends in the same exception.
    if (!std::filesystem::is_regular_file(path, error)) {
        throw std::runtime_error(path + " is not a regular file");
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        throw std::runtime_error("cannot open " + path);
    }
    std::stringstream text;
    // Inserting an empty buffer sets the fail bit on text, not on file, so an empty file is
    // returned as an empty string, which LoadLocalGameConfig treats as no copy.
    text << file.rdbuf();
    if (file.bad()) {
        throw std::runtime_error("cannot read " + path);
    }
    return text.str();
}

// Its own source, so that a network call does not move the game's seeded random sequence.
int RandomRequestId() {
    static std::mt19937 generator{std::random_device{}()};
    // Both bounds are inclusive, so the id always has nine digits.
    return std::uniform_int_distribution<int>(100000000, 899999999)(generator);
}

}  // namespace

VelloraRemoteConfig::ProcessState& VelloraRemoteConfig::Static() {
    static ProcessState state;
    return state;
}

// Names both the cached file and the packaged resource, for example "GameConfig_g1_1.2". With the
// version in the name, an updated app does not pick up the copy cached by the version before it.
std::string VelloraRemoteConfig::LocalConfigName(const std::string& gameId,
                                                 const std::string& version) {
    return "GameConfig_" + gameId + "_" + version;
}

std::string VelloraRemoteConfig::LocalConfigPath(const std::string& gameId,
                                                 const std::string& version) {
    return platform::Platform::Application().PersistentDataPath() + "/" +
           LocalConfigName(gameId, version);
}

// Reads the device ids at the time of the call; ids that arrive later are not part of this
// request.
std::string VelloraRemoteConfig::ConfigRequestUrl(const std::string& gameId,
                                                  const std::string& version) {
    const auto& client = Vellora::Static();
    return BackendSettings::Current().configHost + "/mobile/configs/" + UrlEncode(gameId) + "/" +
           UrlEncode(version) + "?request_id=" + std::to_string(RandomRequestId()) +
           "&device_idfa=" + UrlEncode(client.deviceIDFA) +
           "&device_id=" + UrlEncode(client.deviceId);
}

// All checking and parsing comes before the first assignment, so a document that fails there
// throws and leaves the current settings as they were. Callers must catch the exception.
void VelloraRemoteConfig::Apply(const std::string& text, Source source, const std::string& gameId) {
    CheckConfigDocument(text);
    auto document = CorvaneUtils::FromJson<VelloraRemoteJSONConfig>(text);
    // Parsed a second time as ordered JSON to keep the member order of game_config, which the
    // typed document does not carry.
    const auto raw = nlohmann::ordered_json::parse(text);
    std::optional<std::string> gameConfigJson;
    if (const auto member = raw.find("game_config"); member != raw.end()) {
        gameConfigJson = member->dump();
    }

    auto& client = Vellora::Static();
    client.remoteConfig = document.game_config;
    client.debugDevice = document.debug;
    client.mediationDebugger = document.mediation_debugger;
    VelloraLocalization::Setup(document.localization);

    auto& state = Static();
    state.gameSettings = document.game_settings;
    state.gameInternalSettings = document.internals;
    state.adsConfig = document.ad_config;
    state.adsInternalSettings = document.ad_internals;
    state.version = document.version;
    // Moved last, because the lines above still read from the document.
    state.remoteJsonConfig = std::move(document);
    if (gameConfigJson) {
        client.remoteConfigJson = std::move(*gameConfigJson);
    }

    // Only a document that went through every step above is kept for the next start.
    if (source == Source::Remote) {
        EmbedConfig(text, gameId);
    }
    if (source == Source::Local) {
        Logger().Log(LoggerOrigin, "Local config loaded");
    }
}

// Writes to a temporary file and renames it over the old copy, so an interrupted write cannot
// leave a half-written document under the real name.
void VelloraRemoteConfig::EmbedConfig(const std::string& jsonString, const std::string& gameId) {
    const std::string path = LocalConfigPath(gameId, platform::Platform::Application().Version());
    // A failed write keeps the previous copy and the document that is already applied.
    try {
        const std::string temporary = path + ".tmp";
        {
            std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
            file << jsonString;
            // Flushed before the check, because an error on buffered data, such as a full disk,
            // shows only when the data is written out.
            file.flush();
            if (!file) {
                throw std::runtime_error("cannot write " + temporary);
            }
        }
        std::filesystem::rename(temporary, path);
    } catch (const std::exception& error) {
        Logger().LogError(LoggerOrigin, std::string("EmbedConfig exception: ") + error.what());
    }
}

// Turns an exception from Apply into false, so the caller can go on to the next source.
// Source::Local keeps the document from being cached again.
bool VelloraRemoteConfig::ApplyLocal(const std::string& text, const std::string& gameId) {
    try {
        Apply(text, Source::Local, gameId);
        return true;
    } catch (const std::exception& error) {
        Logger().LogError(LoggerOrigin,
                          std::string("LoadLocalGameConfig Resources exception: ") + error.what(),
                          std::current_exception());
        return false;
    }
}

// Tries the cached copy first and the packaged document second. An unreadable copy counts as
// absent but is not deleted; one that is read and fails to apply is. If neither source has text,
// the settings stay as they are.
void VelloraRemoteConfig::LoadLocalGameConfig(const std::string& gameId,
                                              const std::string& version) {
    const std::string name = LocalConfigName(gameId, version);
    const std::string path = LocalConfigPath(gameId, version);

    std::string cached;
    try {
        std::error_code missing;
        if (std::filesystem::exists(path, missing)) {
            cached = ReadFile(path);
        }
    } catch (const std::exception& error) {
        Logger().LogError(LoggerOrigin,
                          std::string("LoadLocalGameConfig exception: ") + error.what());
        cached.clear();
    }
    if (!cached.empty()) {
        if (ApplyLocal(cached, gameId)) {
            return;
        }
        // A damaged copy is not kept: the packaged document takes its place, now and on the next
        // start. A copy that cannot be deleted is passed over all the same; it is tried once per
        // start and never again within it.
        std::error_code error;
        std::filesystem::remove(path, error);
        if (error) {
            Logger().LogError(LoggerOrigin, "LoadLocalGameConfig exception: cannot delete " + path +
                                                ": " + error.message());
        }
    }

    const std::string packaged =
        platform::Platform::Application().LoadTextResource(name).value_or("");
    if (!packaged.empty()) {
        ApplyLocal(packaged, gameId);
    }
}

engine::Routine VelloraRemoteConfig::RemoteConfigRoutine() {
    // Kept as values in the coroutine frame, because both are needed again after the wait.
    const std::string gameId = Corvane::CurrentAppMarketConfig().velloraGameId;
    const std::string version = platform::Platform::Application().Version();
    LoadLocalGameConfig(gameId, version);

    platform::WebRequest request;
    request.url = ConfigRequestUrl(gameId, version);
    request.headers.emplace_back("Authorization", "Bearer " + Vellora::Static().appToken);
    request.timeout = std::chrono::milliseconds(RequestTimeoutMs);
    // Past the document limit, so that a document a little too large is refused by name.
    request.largestAnswer = ConfigDocumentLimits::MaxBytes + LargestAnswerHeadroom;
    auto operation = platform::Platform::Web().Send(std::move(request));
    // A named awaiter: GCC 12 destroys a temporary one twice.
    engine::WaitUntil done{[operation] { return operation->IsDone(); }};
    co_await done;

    const platform::WebResponse& response = operation->Response();
    // Other unsuccessful results go to the branch below, where a status such as 404 is logged by
    // body size and the local settings stay in force.
    if (response.result == platform::WebResult::ConnectionError) {
        Logger().LogError(LoggerOrigin, "Error: " + response.error);
    } else {
        Logger().Log(LoggerOrigin,
                     "Configuration response: " + std::to_string(response.body.size()) + " bytes");
        if (response.responseCode == 200) {
            try {
                Apply(response.body, Source::Remote, gameId);
            } catch (const std::exception&) {
                const auto failure = std::current_exception();
                std::error_code ignored;
                // With the cached copy gone, the reload goes to the packaged document. If the
                // deletion fails, the error is ignored and the cached copy is tried first again.
                std::filesystem::remove(LocalConfigPath(gameId, version), ignored);
                LoadLocalGameConfig(gameId, version);
                Logger().LogError(LoggerOrigin, "Failed to download remote config", failure);
            }
        }
    }
    // Set whatever the outcome, after a connection error as well, so it means that the attempt has
    // ended and not that a remote document was applied.
    Static().initialized = true;
}

}  // namespace shoal::sdk
