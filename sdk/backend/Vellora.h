/*
 * Declares a client that puts game events, currency changes, attribution, ads and localised text
 * behind static functions over one shared ProcessState. VelloraRemoteConfig writes the settings it
 * loads into that state and takes the app token and device ids from it for its request.
 * VelloraPlatformManager reads the attribution source and campaign from it and delivers events
 * only in the Initialized state. Order matters for that reason: token and ids must be in place
 * before the request is built, and Initialized must be set before an event can go out.
 */
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <thread>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "sdk/backend/VelloraLocalization.h"
#include "sdk/backend/VelloraSavedSettings.h"
#include "sdk/backend/VelloraServerClock.h"
#include "sdk/core/RemoteGameConfig.h"

namespace shoal::sdk {

// The client of the publisher's event backend. Static in use: the state lives in Static(); one
// component exists only to run routines and to hear frames, pauses and log lines.
class Vellora final : public engine::Component {
    SHOAL_COMPONENT(Vellora)

  public:
    static constexpr const char* LoggerOrigin = "Vellora";
    static constexpr const char* ObjectName = "[Vellora]";
    // The leading slash lets the name be appended to a folder path as it is: "/data/app" becomes
    // "/data/app/VelloraSettings.json".
    static constexpr const char* SaveFileName = "/VelloraSettings.json";
    // A focus loss at least this long counts as a new app start.
    static constexpr std::int64_t RestartAfterSeconds = 120;

    // Initializing does not open event delivery yet: VelloraPlatformManager::SendEvent returns
    // early in both states before Initialized, and an event sent then is dropped, not queued.
    enum class State { Initial = 0, Initializing = 1, Initialized = 2 };

    struct ProcessState {
        State CurrentState = State::Initial;
        // A raw pointer does not own the component, so replacing the state does not destroy it.
        Vellora* instance = nullptr;
        VelloraSavedSettings velloraSavedSettings;
        std::string velloraSavePath;
        RemoteGameConfig remoteConfig;
        // The game_config member as compact JSON text, in the document's own key order. A document
        // without that member leaves the previous text here, although remoteConfig is still
        // replaced.
        std::string remoteConfigJson;
        // This flag and the next are overwritten by VelloraRemoteConfig::Apply, so a value set
        // elsewhere lasts until the next document is applied.
        bool debugDevice = false;
        bool mediationDebugger = false;
        std::string trackingPopupStatus;
        std::int32_t framesCountFPS = 0;
        // Whole Unix seconds; an integer because a float cannot hold today's clock to the second.
        std::int64_t timePause = 0;
        std::string appVersion;
        std::string device;
        std::string deviceId;
        std::string deviceIDFA;
        std::string deviceOS;
        bool _level_started = false;
        bool _stage_started = false;
        // VelloraPlatformManager::SendEvent takes source and campaign from here at the moment of
        // sending, while the device fields reach it as arguments. An event sent before attribution
        // arrives therefore carries whatever these hold then.
        std::string source, campaign, creative, tracker, externalDeviceId, sourceAppId;
        bool noAds = false;
        std::string appToken;
        // The wall clock in whole Unix seconds; tests replace it.
        std::function<std::int64_t()> unixSeconds;
        // The start value lies far in the past: even at clock 0 the time elapsed since it is
        // 1.0e9, so nothing counts as recently sent.
        double lastExceptionSentAt = -1.0e9;
        // Log lines of other threads are not reported: the client is main-thread only.
        std::thread::id mainThread;
        VelloraServerClock serverClock;
    };
    static ProcessState& Static();
    // Forgets everything, as a new process would.
    static void Reset();

    static void Init();

    static void SendEvent(const std::string& eventName, const std::string& context);
    static void SendEvent(const std::string& eventName, std::int32_t level, std::int32_t stage,
                          const std::string& context);
    static void SendFPSEvent(const std::string& eventName, std::int32_t level, std::int32_t stage,
                             const std::string& fps);
    static void LevelStart(std::int32_t level);
    static void LevelComplete(std::int32_t level, const std::string& context);
    static void LevelFail(std::int32_t level, const std::string& context);
    static void StageStart(std::int32_t level, std::int32_t stage);
    static void StageComplete(std::int32_t level, std::int32_t stage, const std::string& context);
    static void StageFail(std::int32_t level, std::int32_t stage, const std::string& context);
    static void SoftIncome(std::int32_t amount, std::int32_t total, const std::string& place);
    static void SoftOutcome(std::int32_t amount, std::int32_t total, const std::string& place);
    static void HardIncome(std::int32_t amount, std::int32_t total, const std::string& place);
    static void HardOutcome(std::int32_t amount, std::int32_t total, const std::string& place);
    // The JSON context of the currency events; `place` is escaped like any JSON text.
    static std::string CurrencyContext(std::int32_t amount, std::int32_t total,
                                       const std::string& place);

    static void SendConversionData(std::map<std::string, std::string> conversionDataDictionary,
                                   std::string conversionData);
    static void SendAttribution(std::string attributionSource, std::string attributionCampaign,
                                std::string attributionCreative,
                                std::string attributionTrackerToken,
                                std::string attributionExternalDeviceId,
                                std::string attributionAdgroup);
    static void SetUserSource(const std::string& userSource);
    static void TrackingPopupCallback(const std::string& status);
    static std::int32_t GetServerTime();
    static std::string GetLocalizedText(const std::string& key,
                                        const std::optional<std::string>& val1 = std::nullopt,
                                        const std::optional<std::string>& val2 = std::nullopt,
                                        const std::optional<std::string>& val3 = std::nullopt,
                                        const std::optional<std::string>& val4 = std::nullopt,
                                        const std::optional<std::string>& val5 = std::nullopt);
    static void OverrideLanguage(VelloraLanguages language);

    static void NoAds();
    static bool RewardedAvailable(const std::string& adPlacement);
    static void ShowRewarded(const std::string& adPlacement, std::function<void(bool)> action);
    static bool InterstitialAvailable(const std::string& adPlacement);
    static void ShowInterstitial(const std::string& adPlacement, std::function<void(bool)> action);
    static void ShowBanner();
    static void ShowRatePopup();

    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;

  protected:
    void OnEnabled() override;
    void OnFrame() override;
    void OnDisabled() override;
    void OnDestroyed() override;

  private:
    static void SaveProfile();
    static engine::Routine AdvertisingIdRoutine();
    static engine::Routine StartupRoutine();
    static engine::Routine PingRoutine();
    // The parameters are taken by value because a coroutine copies them into its frame. References
    // could dangle once the routine suspends and the caller's strings are gone.
    static engine::Routine ConversionDataRoutine(std::map<std::string, std::string> dictionary,
                                                 std::string conversionData);
    // The six values have no names inside the array, so the caller and the routine must agree on
    // their order.
    static engine::Routine AttributionRoutine(std::array<std::string, 6> values);
    static void LogCallback(const std::string& condition, const std::string& stackTrace,
                            engine::LogType type);
};

}  // namespace shoal::sdk
