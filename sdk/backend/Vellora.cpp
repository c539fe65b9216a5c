#include "sdk/backend/Vellora.h"

#include <chrono>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "platform/Platform.h"
#include "sdk/backend/BackendSettings.h"
#include "sdk/backend/VelloraPlatformManager.h"
#include "sdk/backend/VelloraRemoteConfig.h"
#include "sdk/backend/VelloraServerManager.h"
#include "sdk/core/Corvane.h"

namespace shoal::sdk {
namespace {

std::int64_t SystemUnixSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               platform::Platform::DeviceClock().Now().time_since_epoch())
        .count();
}

std::string Lookup(const std::map<std::string, std::string>& values, const std::string& key) {
    const auto it = values.find(key);
    return it == values.end() ? "Unknown" : it->second;
}

}  // namespace

Vellora::ProcessState& Vellora::Static() {
    static ProcessState state = [] {
        ProcessState fresh;
        fresh.appToken = BackendSettings::BuiltInToken();
        fresh.unixSeconds = SystemUnixSeconds;
        return fresh;
    }();
    return state;
}

void Vellora::Reset() {
    ProcessState fresh;
    fresh.appToken = BackendSettings::BuiltInToken();
    fresh.unixSeconds = SystemUnixSeconds;
    Static() = std::move(fresh);
    VelloraPlatformManager::Reset();
}

void Vellora::Init() {
    auto& state = Static();
    const auto& application = platform::Platform::Application();
    state.CurrentState = State::Initializing;
    state.mainThread = std::this_thread::get_id();
    state.velloraSavePath = application.PersistentDataPath() + SaveFileName;

    auto& runtime = engine::Runtime::Current();
    engine::GameObject& object = runtime.CreateObject(ObjectName);
    runtime.DontDestroyOnLoad(object);
    state.instance = &object.AddComponent<Vellora>();

    state.velloraSavedSettings = VelloraSavedSettings::Load(state.velloraSavePath);
    state.appVersion = application.Version();
    state.device = application.DeviceModel();
    std::string& savedId = state.velloraSavedSettings.deviceId;
    if (!savedId.empty() && !VelloraSavedSettings::IsPlausibleDeviceId(savedId)) {
        engine::Log::Error("Vellora profile " + state.velloraSavePath +
                           " holds a device id that is not one (" + std::to_string(savedId.size()) +
                           " characters); using a new one");
        savedId.clear();
    }
    if (savedId.empty()) {
        state.velloraSavedSettings.deviceId = application.DeviceUniqueIdentifier();
        SaveProfile();
    }
    state.deviceId = state.velloraSavedSettings.deviceId;
    state.source = state.velloraSavedSettings.source;
    state.campaign = state.velloraSavedSettings.campaign;
    state.noAds = state.velloraSavedSettings.noads;
    state.deviceOS = application.OperatingSystem();

    state.instance->StartRoutine(StartupRoutine());
}

void Vellora::SaveProfile() {
    const auto& state = Static();
    state.velloraSavedSettings.Save(state.velloraSavePath);
}

engine::Routine Vellora::AdvertisingIdRoutine() {
    auto& state = Static();
    // Without the native lookup the client goes on without an advertising id rather than waiting
    // for ever.
    try {
        VelloraPlatformManager::DetermineAdvertisingInfo();
    } catch (const std::exception& error) {
        Corvane::Logger().LogError(LoggerOrigin,
                                   std::string("Advertising id lookup failed: ") + error.what());
        co_return;
    }
    while (true) {
        co_await engine::NextFrame{};
        try {
            if (!VelloraPlatformManager::CheckIdfa()) {
                state.deviceIDFA = VelloraPlatformManager::Idfa();
                co_return;
            }
        } catch (const std::exception& error) {
            Corvane::Logger().LogError(LoggerOrigin,
                                       std::string("Advertising id read failed: ") + error.what());
            co_return;
        }
    }
}

engine::Routine Vellora::StartupRoutine() {
    auto& state = Static();
    co_await AdvertisingIdRoutine();
    state.instance->StartRoutine(VelloraRemoteConfig::RemoteConfigRoutine());
    // Every frame, not every tenth of a second: see Corvane's wait for this client.
    engine::WaitUntil configured{[] { return VelloraRemoteConfig::Static().initialized; }};
    co_await configured;
    if (!VelloraRemoteConfig::Static().version.empty()) {
        state.appVersion = VelloraRemoteConfig::Static().version;
    }
    VelloraPlatformManager::Init(state.appToken, Corvane::CurrentAppMarketConfig().velloraGameId);
    state.CurrentState = State::Initialized;
    SendEvent("app_start", "");
    state.instance->StartRoutine(PingRoutine());
}

engine::Routine Vellora::PingRoutine() {
    auto& state = Static();
    double lastSampleTime = engine::Time::UnscaledTime();
    int ticks = 0;
    bool previousLevelState = state._level_started;
    std::vector<int> samples;
    state.framesCountFPS = 0;
    co_await engine::WaitRealSeconds{1.0};
    while (true) {
        ++ticks;
        const double now = engine::Time::UnscaledTime();
        const double elapsed = now - lastSampleTime;
        const int sample = elapsed > 0.0 ? static_cast<int>(state.framesCountFPS / elapsed) : 0;
        lastSampleTime = now;
        state.framesCountFPS = 0;

        if (state._level_started != previousLevelState || ticks >= 20) {
            std::string fps = "[";
            for (std::size_t i = 0; i < samples.size(); ++i) {
                fps += (i == 0 ? "" : ",") + std::to_string(samples[i]);
            }
            fps += "]";
            const bool inLevel = previousLevelState;
            SendFPSEvent("ping", inLevel ? state.velloraSavedSettings.level : 0,
                         inLevel ? state.velloraSavedSettings.stage : 0, fps);
            samples.clear();
            ticks = 0;
        }
        if (state._level_started == previousLevelState) {
            samples.push_back(sample);
        }
        previousLevelState = state._level_started;
        co_await engine::WaitRealSeconds{1.0};
    }
}

void Vellora::SendEvent(const std::string& eventName, const std::string& context) {
    const auto& profile = Static().velloraSavedSettings;
    SendEvent(eventName, profile.level, profile.stage, context);
}

void Vellora::SendEvent(const std::string& eventName, std::int32_t level, std::int32_t stage,
                        const std::string& context) {
    const auto& state = Static();
    VelloraPlatformManager::SendEvent(eventName, level, stage, context, state.appVersion,
                                      state.device, state.deviceId, state.deviceIDFA,
                                      state.deviceOS, "");
}

void Vellora::SendFPSEvent(const std::string& eventName, std::int32_t level, std::int32_t stage,
                           const std::string& fps) {
    const auto& state = Static();
    VelloraPlatformManager::SendEvent(eventName, level, stage, "", state.appVersion, state.device,
                                      state.deviceId, state.deviceIDFA, state.deviceOS, fps);
}

void Vellora::LevelStart(std::int32_t level) {
    auto& state = Static();
    SendEvent("level_start", level, 0, "");
    state.velloraSavedSettings.level = level;
    SaveProfile();
    state._level_started = true;
}

void Vellora::LevelComplete(std::int32_t level, const std::string& context) {
    SendEvent("level_complete", level, 0, context);
    Static()._level_started = false;
}

void Vellora::LevelFail(std::int32_t level, const std::string& context) {
    SendEvent("level_fail", level, 0, context);
    Static()._level_started = false;
}

void Vellora::StageStart(std::int32_t level, std::int32_t stage) {
    auto& state = Static();
    SendEvent("stage_start", level, stage, "");
    state.velloraSavedSettings.stage = stage;
    SaveProfile();
    state._stage_started = true;
}

void Vellora::StageComplete(std::int32_t level, std::int32_t stage, const std::string& context) {
    SendEvent("stage_complete", level, stage, context);
    Static()._stage_started = false;
}

void Vellora::StageFail(std::int32_t level, std::int32_t stage, const std::string& context) {
    SendEvent("stage_fail", level, stage, context);
    Static()._stage_started = false;
}

std::string Vellora::CurrencyContext(std::int32_t amount, std::int32_t total,
                                     const std::string& place) {
    nlohmann::ordered_json context;
    context["amount"] = amount;
    context["total"] = total;
    context["place"] = place;
    // A place that is not valid UTF-8 is sent with replacement characters rather than dropped.
    return context.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void Vellora::SoftIncome(std::int32_t amount, std::int32_t total, const std::string& place) {
    SendEvent("soft_income", CurrencyContext(amount, total, place));
}

void Vellora::SoftOutcome(std::int32_t amount, std::int32_t total, const std::string& place) {
    SendEvent("soft_outcome", CurrencyContext(amount, total, place));
}

void Vellora::HardIncome(std::int32_t amount, std::int32_t total, const std::string& place) {
    SendEvent("hard_income", CurrencyContext(amount, total, place));
}

void Vellora::HardOutcome(std::int32_t amount, std::int32_t total, const std::string& place) {
    SendEvent("hard_outcome", CurrencyContext(amount, total, place));
}

void Vellora::SendConversionData(std::map<std::string, std::string> conversionDataDictionary,
                                 std::string conversionData) {
    auto* instance = Static().instance;
    if (instance == nullptr) {
        Corvane::Logger().LogWarning(LoggerOrigin, "Conversion data before Init is dropped");
        return;
    }
    instance->StartRoutine(
        ConversionDataRoutine(std::move(conversionDataDictionary), std::move(conversionData)));
}

engine::Routine Vellora::ConversionDataRoutine(std::map<std::string, std::string> dictionary,
                                               std::string conversionData) {
    auto& state = Static();
    // A named awaiter: GCC 12 destroys a temporary one twice.
    engine::WaitUntil done{[&state] { return state.CurrentState == State::Initialized; }};
    co_await done;
    try {
        SendEvent("conversion_data", conversionData);
        const std::string status =
            dictionary.count("af_status") ? dictionary["af_status"] : "Unknown";
        if (status == "Organic") {
            state.source = state.campaign = state.creative = "Organic";
        } else {
            state.source = Lookup(dictionary, "media_source");
            state.campaign = Lookup(dictionary, "campaign");
            state.creative = "Unknown";
            for (const char* key : {"af_adset", "adset", "adset_id"}) {
                if (const auto it = dictionary.find(key); it != dictionary.end()) {
                    state.creative = it->second;
                    break;
                }
            }
        }
        state.velloraSavedSettings.source = state.source;
        state.velloraSavedSettings.campaign = state.campaign;
        state.velloraSavedSettings.creative = state.creative;
        SendEvent("conversion_data_saved", state.velloraSavedSettings.ToJson());
    } catch (const std::exception&) {
        // Attribution extras are best effort.
    }
}

void Vellora::SendAttribution(std::string attributionSource, std::string attributionCampaign,
                              std::string attributionCreative, std::string attributionTrackerToken,
                              std::string attributionExternalDeviceId,
                              std::string attributionAdgroup) {
    auto* instance = Static().instance;
    if (instance == nullptr) {
        Corvane::Logger().LogWarning(LoggerOrigin, "Attribution before Init is dropped");
        return;
    }
    instance->StartRoutine(AttributionRoutine(
        {std::move(attributionSource), std::move(attributionCampaign),
         std::move(attributionCreative), std::move(attributionTrackerToken),
         std::move(attributionExternalDeviceId), std::move(attributionAdgroup)}));
}

engine::Routine Vellora::AttributionRoutine(std::array<std::string, 6> values) {
    auto& state = Static();
    // A named awaiter: GCC 12 destroys a temporary one twice.
    engine::WaitUntil done{[&state] { return state.CurrentState == State::Initialized; }};
    co_await done;
    state.source = values[0];
    state.campaign = values[1];
    state.creative = values[2];
    state.tracker = values[3];
    state.externalDeviceId = values[4];
    state.sourceAppId = values[5];
    auto& profile = state.velloraSavedSettings;
    profile.source = state.source;
    profile.campaign = state.campaign;
    profile.creative = state.creative;
    profile.tracker = state.tracker;
    profile.externalDeviceId = state.externalDeviceId;
    profile.sourceAppId = state.sourceAppId;
    SaveProfile();
}

void Vellora::SetUserSource(const std::string& userSource) {
    auto& state = Static();
    state.source = userSource;
    state.velloraSavedSettings.source = userSource;
    SaveProfile();
}

void Vellora::TrackingPopupCallback(const std::string& status) {
    Static().trackingPopupStatus = status;
}

std::int32_t Vellora::GetServerTime() {
    return VelloraServerManager::GetServerTime();
}

std::string Vellora::GetLocalizedText(const std::string& key,
                                      const std::optional<std::string>& val1,
                                      const std::optional<std::string>& val2,
                                      const std::optional<std::string>& val3,
                                      const std::optional<std::string>& val4,
                                      const std::optional<std::string>& val5) {
    return VelloraLocalization::GetLocalizedText(key, val1, val2, val3, val4, val5);
}

void Vellora::OverrideLanguage(VelloraLanguages language) {
    VelloraLocalization::OverrideLanguage(language);
}

void Vellora::NoAds() {
    auto& state = Static();
    state.noAds = true;
    state.velloraSavedSettings.noads = true;
    SaveProfile();
    if (auto* ads = Corvane::Ads()) {
        ads->HideBanner();
    }
}

bool Vellora::RewardedAvailable(const std::string&) {
    auto* ads = Corvane::Ads();
    return ads != nullptr && ads->IsRewardedAdReady();
}

void Vellora::ShowRewarded(const std::string& adPlacement, std::function<void(bool)> action) {
    auto* ads = Corvane::Ads();
    if (ads == nullptr) {
        if (action) {
            action(false);
        }
        return;
    }
    ads->ShowRewardedAd(adPlacement, std::move(action));
}

bool Vellora::InterstitialAvailable(const std::string&) {
    if (Static().noAds) {
        return false;
    }
    auto* ads = Corvane::Ads();
    return ads != nullptr && ads->IsInterstitialReadyForShow();
}

void Vellora::ShowInterstitial(const std::string& adPlacement, std::function<void(bool)> action) {
    auto* ads = Corvane::Ads();
    if (Static().noAds || ads == nullptr) {
        if (action) {
            action(false);
        }
        return;
    }
    ads->ShowInterstitial(adPlacement, [action = std::move(action)](bool shown) {
        if (action) {
            action(shown);
        }
    });
}

void Vellora::ShowBanner() {
    auto* ads = Corvane::Ads();
    if (!Static().noAds && ads != nullptr) {
        ads->ShowBanner();
    }
}

void Vellora::ShowRatePopup() {
    if (auto* instance = Static().instance) {
        Corvane::AppStore().ShowRateUsDialog(*instance);
    }
}

void Vellora::OnEnabled() {
    engine::Log::OnMessage().Subscribe(&Vellora::LogCallback);
}

void Vellora::OnFrame() {
    ++Static().framesCountFPS;
}

void Vellora::OnApplicationPause(bool paused) {
    if (paused) {
        Static().timePause = Static().unixSeconds();
    }
}

void Vellora::OnApplicationFocus(bool focused) {
    auto& state = Static();
    if (!focused) {
        state.timePause = state.unixSeconds();
        return;
    }
    if (state.timePause > 0 && state.unixSeconds() - state.timePause >= RestartAfterSeconds) {
        VelloraPlatformManager::Init(state.appToken,
                                     Corvane::CurrentAppMarketConfig().velloraGameId);
        SendEvent("app_start", "");
    }
}

void Vellora::OnDisabled() {
    engine::Log::OnMessage().Unsubscribe(&Vellora::LogCallback);
}

void Vellora::OnDestroyed() {
    if (Static().instance == this) {
        Static().instance = nullptr;
    }
}

void Vellora::LogCallback(const std::string& condition, const std::string& stackTrace,
                          engine::LogType type) {
    auto& state = Static();
    if (type != engine::LogType::Exception || std::this_thread::get_id() != state.mainThread) {
        return;
    }
    const double now = engine::Time::UnscaledTime();
    const bool quietLongEnough = now - state.lastExceptionSentAt > 5.0;
    if (!quietLongEnough && !(engine::Time::UnscaledDeltaTime() < 5.0f)) {
        return;
    }
    state.lastExceptionSentAt = now;
    try {
        nlohmann::ordered_json payload;
        payload["scene"] = engine::Runtime::Current().scenes().activeScene().name;
        payload["exception"] = condition;
        payload["stackTrace"] = stackTrace;
        SendEvent("unity_exception",
                  payload.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
    } catch (const std::exception& error) {
        engine::Log::Info(error.what());
    }
}

}  // namespace shoal::sdk
