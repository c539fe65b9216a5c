/*
 * Translates typed analytics events into what each sink expects: named Firebase events with
 * parameters, backend calls through Vellora, Adjust ad revenue and console debug lines. Handlers
 * hold no per-event state; they combine the event's own fields with the AnalyticsContext, and some
 * also ask the clock, the ad SDK or Corvane at the moment of tracking. The context must therefore
 * be up to date before an event is tracked. BuiltInEventHandlers at the end gathers the handlers
 * into the list to be registered.
 */
#include "sdk/analytics/AnalyticsEventHandlers.h"

#include <algorithm>
#include <cctype>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "platform/Vendors.h"
#include "sdk/analytics/AdEvents.h"
#include "sdk/analytics/AnalyticsDebugLog.h"
#include "sdk/analytics/CpaEventsService.h"
#include "sdk/analytics/FirebaseEventBuilder.h"
#include "sdk/analytics/SystemLoadTracking.h"
#include "sdk/backend/Vellora.h"
#include "sdk/core/Corvane.h"
#include "sdk/core/ErrorDescription.h"

namespace shoal::sdk {
namespace {

// Short local name for the public function defined further down, so that handler debug text takes
// the same route as lines written from elsewhere.
void DebugLine(const std::string& line) {
    WriteAnalyticsDebugLine(line);
}

// Common start of most Firebase events here. The builder is returned by value, so callers can
// either chain on the temporary up to LogEvent in one statement or keep it in a variable when some
// parameters are conditional.
FirebaseEventBuilder GameAndSession(const std::string& name, const AnalyticsContext& context,
                                    IAnalyticsEvent::IExtender* extender) {
    FirebaseEventBuilder builder = FirebaseEventBuilder::Handle(name, extender);
    builder.WithGameContext(context.Game).WithSessionContext(context.Session);
    return builder;
}

// Puts the format's stat value in the middle of the name, so one handler yields a separate
// Firebase event per ad format. The suffix "request" gives "ad_", the stat value, then "_request".
std::string AdEventName(AdType type, std::string_view suffix) {
    return fmt::format("ad_{}_{}", AdTypeExtensions::AsStatValue(type), suffix);
}

// Measures from the last recorded request of this format up to now. With a start of 47.5 and a
// clock at 50.0 the result is 2.5. The start time must come from the same realtime clock, and if
// none was recorded the result is the whole clock reading.
double LoadTime(const AnalyticsContext& context, AdType type) {
    return engine::Time::RealtimeSinceStartupAsDouble() - context.Ads.GetRequestStartTime(type);
}

// Used for debug lines only; Firebase event names take AsStatValue instead, so the two texts need
// not match.
std::string_view AdTypeName(AdType type) {
    return AdTypeExtensions::Name(type);
}

// ---- Game and SDK start --------------------------------------------------------------------

class EngineLoadEventHandler final : public AnalyticsEventHandler<EngineLoadEvent>,
                                     public IFirebaseEventHandler<EngineLoadEvent> {
  public:
    // The context is ignored, so this event goes out without game or session parameters and
    // describes only the engine version and the load phase.
    void TrackFirebaseEvent(const EngineLoadEvent& event, const AnalyticsContext&,
                            IAnalyticsEvent::IExtender* extender) override {
        FirebaseEventBuilder::Handle("unity_load", extender)
            .WithEngineVersion()
            .AddParameter("phase", event.Phase)
            .AddParameter("process_time", static_cast<double>(event.ProcessTime))
            .LogEvent();
    }
};

class SubsystemLoadEventHandler final : public AnalyticsEventHandler<SubsystemLoadEvent>,
                                        public IFirebaseEventHandler<SubsystemLoadEvent> {
  public:
    void TrackFirebaseEvent(const SubsystemLoadEvent& event, const AnalyticsContext&,
                            IAnalyticsEvent::IExtender* extender) override {
        // Consent status is read from shared state when the event is tracked, not from the event
        // itself. Two subsystem events can thus carry different values if consent was settled
        // between them. While no status is known, cmp_status is passed as an empty string.
        const auto& status = SystemLoadTracking::ConsentStatus;
        FirebaseEventBuilder::Handle("subsystem_load", extender)
            .AddParameter("subsystem_name", event.SubsystemName)
            .AddParameter("subsystem_version", event.SubsystemVersion)
            .AddParameter("cmp_status",
                          status ? platform::UmpConsentStatusName(*status) : std::string_view())
            .AddParameter("start_process_time", static_cast<double>(event.StartProcessTime))
            .AddParameter("finish_process_time", static_cast<double>(event.FinishProcessTime))
            .LogEvent();
    }
};

class FirstGameStartEventHandler final : public AnalyticsEventHandler<FirstGameStartEvent>,
                                         public IFirebaseEventHandler<FirstGameStartEvent>,
                                         public IDebugEventHandler<FirstGameStartEvent> {
  public:
    // The event object has no fields that matter here; its arrival is the information, and the
    // parameters come from the context and the time since start.
    void TrackFirebaseEvent(const FirstGameStartEvent&, const AnalyticsContext& context,
                            IAnalyticsEvent::IExtender* extender) override {
        GameAndSession("first_game_start", context, extender).TimeSinceStart().LogEvent();
    }
    void TrackDebugEvent(const FirstGameStartEvent&, const AnalyticsContext&) override {
        DebugLine("FirstGameStartEvent");
    }
};

class GameStartEventHandler final : public AnalyticsEventHandler<GameStartEvent>,
                                    public IFirebaseEventHandler<GameStartEvent>,
                                    public IVelloraEventHandler<GameStartEvent>,
                                    public IDebugEventHandler<GameStartEvent> {
  public:
    void TrackFirebaseEvent(const GameStartEvent&, const AnalyticsContext& context,
                            IAnalyticsEvent::IExtender* extender) override {
        // The builder is kept in a variable, since the build id below is added only under a
        // condition and LogEvent has to come after that.
        FirebaseEventBuilder builder = GameAndSession("game_start", context, extender);
        builder.TimeSinceStart().AddParameter("corvane_version", Corvane::Version);
        // The build info service is asked only once Corvane is initialized. Before that, or when
        // there is no build info, the event is still sent and merely lacks corvane_build_id.
        if (Corvane::Initialized()) {
            if (const auto& info = Corvane::BuildInfoService().GetBuildInfo()) {
                builder.AddParameter("corvane_build_id", info->Id);
            }
        }
        builder.LogEvent();
    }
    // Both values are written as quoted JSON strings, and the time is rounded to a whole number: a
    // clock at 12.6 in session 3 gives {"load_time":"13","session_nr":"3"}. The session number
    // comes from the context, so it must be set before this event is tracked.
    void TrackVelloraEvent(const GameStartEvent&, const AnalyticsContext& context) override {
        Vellora::SendEvent(
            "game_start",
            fmt::format(R"({{"load_time":"{:.0f}","session_nr":"{}"}})",
                        engine::Time::RealtimeSinceStartupAsDouble(), context.Session.SessionId));
    }
    void TrackDebugEvent(const GameStartEvent& event, const AnalyticsContext&) override {
        // This prints the id carried by the event, while the backend message above takes the one
        // in the context.
        DebugLine(fmt::format("GameStartEvent SessionId:{}", event.SessionId));
    }
};

// ---- Levels --------------------------------------------------------------------------------

class LevelStartEventHandler final : public AnalyticsEventHandler<LevelStartEvent>,
                                     public IFirebaseEventHandler<LevelStartEvent>,
                                     public IVelloraEventHandler<LevelStartEvent>,
                                     public IDebugEventHandler<LevelStartEvent> {
  public:
    void TrackFirebaseEvent(const LevelStartEvent& event, const AnalyticsContext& context,
                            IAnalyticsEvent::IExtender* extender) override {
        // The level comes from the event and is added by OnLevel, separately from what
        // WithGameContext adds from the context.
        GameAndSession("level_start", context, extender).OnLevel(event.Level).LogEvent();
    }
    void TrackVelloraEvent(const LevelStartEvent& event, const AnalyticsContext&) override {
        // The backend has a dedicated call for level starts, so no event name or JSON is assembled
        // here.
        Vellora::LevelStart(event.Level);
    }
    void TrackDebugEvent(const LevelStartEvent& event, const AnalyticsContext&) override {
        DebugLine(fmt::format("LevelStartEvent Level:{}", event.Level));
    }
};

// Restarts go to Firebase and the debug log. Without the Vellora interface, Supports answers false
// for that sink and the backend gets no restart from this handler.
class LevelRestartEventHandler final : public AnalyticsEventHandler<LevelRestartEvent>,
                                       public IFirebaseEventHandler<LevelRestartEvent>,
                                       public IDebugEventHandler<LevelRestartEvent> {
  public:
    void TrackFirebaseEvent(const LevelRestartEvent& event, const AnalyticsContext& context,
                            IAnalyticsEvent::IExtender* extender) override {
        GameAndSession("level_restart", context, extender).OnLevel(event.Level).LogEvent();
    }
    void TrackDebugEvent(const LevelRestartEvent& event, const AnalyticsContext&) override {
        DebugLine(fmt::format("LevelRestartEvent Level:{}", event.Level));
    }
};

// Level complete and level fail differ only in their names and their backend call.
template <class E>
class LevelOutcomeEventHandler : public AnalyticsEventHandler<E>,
                                 public IFirebaseEventHandler<E>,
                                 public IVelloraEventHandler<E>,
                                 public IDebugEventHandler<E> {
  public:
    using BackendCall = void (*)(std::int32_t, const std::string&);

    // The two names are kept as bare pointers, not copied, so they must outlive the handler; the
    // subclasses pass string literals, which do. The backend function is called without a null
    // check and so must be a real one.
    LevelOutcomeEventHandler(const char* eventName, const char* debugName, BackendCall backend)
        : _eventName(eventName), _debugName(debugName), _backend(backend) {}

    void TrackFirebaseEvent(const E& event, const AnalyticsContext& context,
                            IAnalyticsEvent::IExtender* extender) override {
        // The event's progress is handed over as it is, present or not, so leaving it out is up to
        // WithProgress and needs no branch here.
        GameAndSession(_eventName, context, extender)
            .OnLevel(event.Level)
            .WithProgress(event.Progress)
            .LogEvent();
    }
    void TrackVelloraEvent(const E& event, const AnalyticsContext&) override {
        // Missing progress is passed to the backend as an empty string, not as an empty JSON
        // object, so the receiver can tell the two apart. Present progress becomes the object
        // built by LevelProgress::ToJson.
        _backend(event.Level, event.Progress ? event.Progress->ToJson() : std::string());
    }
    void TrackDebugEvent(const E& event, const AnalyticsContext&) override {
        DebugLine(fmt::format("{} Level:{}", _debugName, event.Level));
    }

  private:
    const char* _eventName;
    const char* _debugName;
    // A plain function pointer, so only free or static functions with this exact signature fit,
    // not lambdas with captures.
    BackendCall _backend;
};

// Supplies just the two names and the backend function; all the tracking code comes from the
// template.
class LevelCompleteEventHandler final : public LevelOutcomeEventHandler<LevelCompleteEvent> {
  public:
    LevelCompleteEventHandler()
        : LevelOutcomeEventHandler("level_complete", "LevelCompleteEvent",
                                   &Vellora::LevelComplete) {}
};

// Differs from level completion in these three constructor arguments alone, so a change to the
// parameters of either event belongs in the template and affects both.
class LevelFailEventHandler final : public LevelOutcomeEventHandler<LevelFailEvent> {
  public:
    LevelFailEventHandler()
        : LevelOutcomeEventHandler("level_fail", "LevelFailEvent", &Vellora::LevelFail) {}
};

// ---- Ads -------------------------------------------------------------------------------------

// "ad_{0}_load" and "ad_{0}_first_load" carry the same parameters.
template <class E>
class AdLoadEventHandler : public AnalyticsEventHandler<E>,
                           public IFirebaseEventHandler<E>,
                           public IDebugEventHandler<E> {
  public:
    // Like the level names, both strings are stored as pointers and must live as long as the
    // handler; the subclasses pass literals.
    AdLoadEventHandler(const char* suffix, const char* debugName)
        : _suffix(suffix), _debugName(debugName) {}

    void TrackFirebaseEvent(const E& event, const AnalyticsContext& context,
                            IAnalyticsEvent::IExtender* extender) override {
        // The same ad type selects the event name and all context look-ups. Creative id, request
        // count and start time are read now, so they must still belong to this load: a newer
        // request of the same format recorded earlier than this call would be reported instead.
        const AdType type = event.AdvertisementType;
        GameAndSession(AdEventName(type, _suffix), context, extender)
            .AdInfo(event.MaxSdkAdInfo, context.Ads.GetAdReviewCreativeId(type))
            .AdExperiment(event.MaxSdkAdInfo)
            .AdRequestId(context.Ads.GetRequestCount(type))
            .AdLoadTime(LoadTime(context, type))
            .LogEvent();
    }
    void TrackDebugEvent(const E& event, const AnalyticsContext&) override {
        DebugLine(fmt::format("{} AdType:{} {}", _debugName, AdTypeName(event.AdvertisementType),
                              event.MaxSdkAdInfo.ToString()));
    }

  private:
    const char* _suffix;
    const char* _debugName;
};

// Supports is true for Vellora because the interface is present, even though the method body is
// empty. Removing the interface would change that answer.
class AdLoadedEventHandler final : public AdLoadEventHandler<AdLoadedEvent>,
                                   public IVelloraEventHandler<AdLoadedEvent> {
  public:
    AdLoadedEventHandler() : AdLoadEventHandler("load", "AdLoadedEvent") {}
    // The backend hears of loads only through shows; this sink sends nothing.
    void TrackVelloraEvent(const AdLoadedEvent&, const AnalyticsContext&) override {}
};

// Adds nothing to the template but its names, and unlike the ordinary load handler it does not
// offer the Vellora sink.
class AdFirstLoadEventHandler final : public AdLoadEventHandler<AdFirstLoadEvent> {
  public:
    AdFirstLoadEventHandler() : AdLoadEventHandler("first_load", "AdFirstLoadEvent") {}
};

class AdRequestEventHandler final : public AnalyticsEventHandler<AdRequestEvent>,
                                    public IFirebaseEventHandler<AdRequestEvent>,
                                    public IDebugEventHandler<AdRequestEvent> {
  public:
    void TrackFirebaseEvent(const AdRequestEvent& event, const AnalyticsContext& context,
                            IAnalyticsEvent::IExtender* extender) override {
        // The count is only read here. Whoever raises it with IncrementAdRequestCount has to do so
        // before tracking this event, or the request goes out under the previous number. Later
        // events of the same format read the same counter, which ties them to this request.
        const AdType type = event.AdvertisementType;
        GameAndSession(AdEventName(type, "request"), context, extender)
            .AdRequestId(context.Ads.GetRequestCount(type))
            .LogEvent();
    }
    void TrackDebugEvent(const AdRequestEvent& event, const AnalyticsContext& context) override {
        const AdType type = event.AdvertisementType;
        // Shows the full Firebase event name and the request id, so a console line can be matched
        // with the event that was sent.
        DebugLine("AdRequestEvent EventName:" + AdEventName(type, "request") + " " +
                  fmt::format("AdRequestId:{}", context.Ads.GetRequestCount(type)));
    }
};

class AdLoadFailedEventHandler final : public AnalyticsEventHandler<AdLoadFailedEvent>,
                                       public IFirebaseEventHandler<AdLoadFailedEvent>,
                                       public IDebugEventHandler<AdLoadFailedEvent> {
  public:
    void TrackFirebaseEvent(const AdLoadFailedEvent& event, const AnalyticsContext& context,
                            IAnalyticsEvent::IExtender* extender) override {
        const AdType type = event.AdvertisementType;
        const platform::IMaxSdkQueries* maxSdk = platform::Vendors::MaxSdk();
        std::optional<platform::MaxSdkAdInfo> adInfo;
        // Stays empty when the SDK is missing or throws before answering, and is passed to the
        // builder even then.
        std::string countryCode;
        // The order of the two calls inside matters. If the configuration call throws, the ad info
        // is not asked for and both stay unset; if only the second throws, the country code
        // already obtained is kept.
        if (maxSdk != nullptr) {
            try {
                countryCode = maxSdk->GetSdkConfiguration().CountryCode;
                adInfo = maxSdk->GetAdInfo(event.AdUnitId);
            } catch (...) {
                // An SDK that cannot answer leaves its parameters out.
            }
        }
        FirebaseEventBuilder builder =
            GameAndSession(AdEventName(type, "load_error"), context, extender);
        // Load time here means the time until the failure, measured from the recorded start of the
        // request.
        builder.AdRequestId(context.Ads.GetRequestCount(type))
            .AdLoadTime(LoadTime(context, type))
            .AddParameter("country_code", countryCode)
            .AddParameter("network_error_code", event.MaxSdkErrorInfo.MediatedNetworkErrorCode);
        // The network name and placement are added only when the SDK had ad info for this unit;
        // the error code above comes from the event and does not depend on it.
        if (adInfo) {
            builder.AddParameter("network_name", adInfo->NetworkName)
                .AddParameter("network_placement", adInfo->NetworkPlacement);
        }
        builder.LogEvent();
    }
    void TrackDebugEvent(const AdLoadFailedEvent& event, const AnalyticsContext&) override {
        DebugLine(fmt::format("AdLoadFailedEvent AdType:{} ${}",
                              AdTypeName(event.AdvertisementType),
                              event.MaxSdkErrorInfo.ToString()));
    }
};

class AdLoadBlockEventHandler final : public AnalyticsEventHandler<AdLoadBlockEvent>,
                                      public IFirebaseEventHandler<AdLoadBlockEvent>,
                                      public IDebugEventHandler<AdLoadBlockEvent> {
  public:
    // Covers the formats of the blocking SDK, which has more of them than the mapping below can
    // tell apart. A value outside the listed ones falls out of the switch and gives empty text,
    // which would make the event name "ad__block".
    static std::string_view FormatText(platform::AppHarbrAdFormat format) {
        using Format = platform::AppHarbrAdFormat;
        switch (format) {
            case Format::Banner:
                return "banner";
            case Format::Interstitial:
                return "interstitial";
            case Format::Native:
                return "native";
            case Format::Rewarded:
                return "rewarded";
            case Format::RewardedInterstitial:
                return "rewarded_interstitial";
            case Format::SplashScreen:
                return "splash_screen";
        }
        return {};
    }
    // Translates to the ad type under which AdsContext stores its tables. Native,
    // RewardedInterstitial and SplashScreen have no case of their own and land on MRec together
    // with unknown values.
    static AdType MappedType(platform::AppHarbrAdFormat format) {
        using Format = platform::AppHarbrAdFormat;
        switch (format) {
            case Format::Banner:
                return AdType::Banner;
            case Format::Interstitial:
                return AdType::Interstitial;
            case Format::Rewarded:
                return AdType::Rewarded;
            default:
                return AdType::MRec;
        }
    }

    void TrackFirebaseEvent(const AdLoadBlockEvent& event, const AnalyticsContext& context,
                            IAnalyticsEvent::IExtender* extender) override {
        // Name and look-ups use different types on purpose of the mapping: a blocked Native ad is
        // sent as "ad_native_block", while its creative id, request count and load time are those
        // stored for MRec.
        const AdType type = MappedType(event.AdType);
        // May be absent when nothing is stored for the type and the SDK cannot answer; the
        // optional is passed on to the builder as it is.
        const auto loaded = context.Ads.GetLoadedAd(type, event.AdUnitId);
        GameAndSession(fmt::format("ad_{}_block", FormatText(event.AdType)), context, extender)
            .AdInfo(loaded, context.Ads.GetAdReviewCreativeId(type))
            .AdExperiment(loaded)
            .AdRequestId(context.Ads.GetRequestCount(type))
            .AdLoadTime(LoadTime(context, type))
            .AddParameter("block_reasons", event.BlockReasons)
            .LogEvent();
    }
    void TrackDebugEvent(const AdLoadBlockEvent& event, const AnalyticsContext&) override {
        // Uses the unmapped format together with the creative and unit ids from the event, so the
        // line shows what was reported before the mapping to AdType.
        DebugLine(fmt::format("AdLoadBlockEvent {}/{}/{}/{}", FormatText(event.AdType),
                              platform::AppHarbrAdNetworkName(event.AdNetwork), event.AdCreativeId,
                              event.AdUnitId));
    }
};

class AdNoFillEventHandler final : public AnalyticsEventHandler<AdNoFillEvent>,
                                   public IFirebaseEventHandler<AdNoFillEvent>,
                                   public IVelloraEventHandler<AdNoFillEvent>,
                                   public IDebugEventHandler<AdNoFillEvent> {
  public:
    void TrackFirebaseEvent(const AdNoFillEvent& event, const AnalyticsContext& context,
                            IAnalyticsEvent::IExtender* extender) override {
        const AdType type = event.AdvertisementType;
        // The level context is the one stored for this format, so SetLevelContext has to run
        // before the event; otherwise LevelContext::Empty() is used.
        GameAndSession(AdEventName(type, "nofill"), context, extender)
            .WithLevelContext(context.Ads.GetLevelContext(type))
            .AdRequestId(context.Ads.GetRequestCount(type))
            .AdPlacement(event.PlacementId)
            .LogEvent();
    }
    void TrackVelloraEvent(const AdNoFillEvent& event, const AnalyticsContext&) override {
        // The backend is told about interstitials only. Other formats pass through here without
        // effect although Supports reports the sink as available. The placement id itself is the
        // payload, not a JSON object.
        if (event.AdvertisementType == AdType::Interstitial) {
            Vellora::SendEvent("int_nofill", event.PlacementId);
        }
    }
    void TrackDebugEvent(const AdNoFillEvent& event, const AnalyticsContext&) override {
        DebugLine(fmt::format("AdNoFillEvent AdType:{} AdPlacement{}",
                              AdTypeName(event.AdvertisementType), event.PlacementId));
    }
};

// Reports an opportunity to show an ad. It takes its level from the event and not from AdsContext,
// so it works before any level has been stored for the format.
class AdPotentialHandler final : public AnalyticsEventHandler<AdPotentialEvent>,
                                 public IFirebaseEventHandler<AdPotentialEvent>,
                                 public IDebugEventHandler<AdPotentialEvent> {
  public:
    void TrackFirebaseEvent(const AdPotentialEvent& event, const AnalyticsContext& context,
                            IAnalyticsEvent::IExtender* extender) override {
        const AdType type = event.AdvertisementType;
        // A missing level context is replaced by the empty one, the same fallback that
        // GetLevelContext uses, so both kinds of event look alike when no level is known.
        GameAndSession(AdEventName(type, "potential"), context, extender)
            .WithLevelContext(event.LevelContext.value_or(LevelContext::Empty()))
            .AdRequestId(context.Ads.GetRequestCount(type))
            .AdPlacement(event.PlacementId)
            .LogEvent();
    }
    void TrackDebugEvent(const AdPotentialEvent& event, const AnalyticsContext&) override {
        DebugLine(fmt::format("AdPotentialEvent AdType:{}", AdTypeName(event.AdvertisementType)));
    }
};

class AdStartEventHandler final : public AnalyticsEventHandler<AdStartEvent>,
                                  public IFirebaseEventHandler<AdStartEvent>,
                                  public IDebugEventHandler<AdStartEvent> {
  public:
    void TrackFirebaseEvent(const AdStartEvent& event, const AnalyticsContext& context,
                            IAnalyticsEvent::IExtender* extender) override {
        const AdType type = event.AdvertisementType;
        // Prefers the ad stored for this format and asks the SDK about the unit id only when there
        // is none. Clearing the stored ad before this event is tracked would therefore turn the
        // answer into a fresh SDK query, or into nothing.
        const auto loaded = context.Ads.GetLoadedAd(type, event.AdUnitId);
        // Level, creative id and request count come from the context, but the placement comes from
        // the event, because the context does not store it.
        GameAndSession(AdEventName(type, "start"), context, extender)
            .WithLevelContext(context.Ads.GetLevelContext(type))
            .AdInfo(loaded, context.Ads.GetAdReviewCreativeId(type))
            .AdExperiment(loaded)
            .AdRequestId(context.Ads.GetRequestCount(type))
            .AdPlacement(event.PlacementId)
            .LogEvent();
    }
    void TrackDebugEvent(const AdStartEvent& event, const AnalyticsContext&) override {
        DebugLine(fmt::format("AdStartEvent AdType:{} AdPlacement:{}",
                              AdTypeName(event.AdvertisementType), event.PlacementId));
    }
};

// Has no Firebase interface, so on that sink a show is represented by other events, such as the
// start and impression ones.
class AdShownEventHandler final : public AnalyticsEventHandler<AdShownEvent>,
                                  public IVelloraEventHandler<AdShownEvent>,
                                  public IDebugEventHandler<AdShownEvent> {
  public:
    // Sent whatever Success says: a rewarded ad closed early was still shown.
    void TrackVelloraEvent(const AdShownEvent& event, const AnalyticsContext&) override {
        // Rewarded and interstitial ads have separate backend events with the placement id as
        // payload. Banners and other formats match neither branch and send nothing.
        if (event.AdvertisementType == AdType::Rewarded) {
            Vellora::SendEvent("rew_shown", event.PlacementId);
        } else if (event.AdvertisementType == AdType::Interstitial) {
            Vellora::SendEvent("int_shown", event.PlacementId);
        }
    }
    void TrackDebugEvent(const AdShownEvent& event, const AnalyticsContext&) override {
        DebugLine(fmt::format("AdShownEvent AdType:{} AdPlacement:{}",
                              AdTypeName(event.AdvertisementType), event.PlacementId));
    }
};

// Goes to Firebase alone, with no debug line.
class AdRewardReceivedEventHandler final : public AnalyticsEventHandler<AdRewardCompleteEvent>,
                                           public IFirebaseEventHandler<AdRewardCompleteEvent> {
  public:
    void TrackFirebaseEvent(const AdRewardCompleteEvent& event, const AnalyticsContext& context,
                            IAnalyticsEvent::IExtender* extender) override {
        const AdType type = event.AdvertisementType;
        // The event name is fixed and carries no ad format. The format still matters, since it
        // picks the level context, creative id and request count from AdsContext.
        FirebaseEventBuilder::Handle("ad_reward_complete", extender)
            .WithGameContext(context.Game)
            .WithSessionContext(context.Session)
            .WithLevelContext(context.Ads.GetLevelContext(type))
            .AdInfo(event.MaxSdkAdInfo, context.Ads.GetAdReviewCreativeId(type))
            .AdRequestId(context.Ads.GetRequestCount(type))
            .AdPlacement(event.PlacementId)
            .LogEvent();
    }
};

// Turns one paid impression into three Firebase events and, when the config allows it, one Adjust
// record. Anything that counts or sums Firebase events has to allow for the three sharing a single
// source.
class AdRevenuePaidEventHandler final : public AnalyticsEventHandler<AdRevenuePaidEvent>,
                                        public IFirebaseEventHandler<AdRevenuePaidEvent>,
                                        public IAdjustEventHandler<AdRevenuePaidEvent>,
                                        public IDebugEventHandler<AdRevenuePaidEvent> {
  public:
    void TrackFirebaseEvent(const AdRevenuePaidEvent& event, const AnalyticsContext& context,
                            IAnalyticsEvent::IExtender* extender) override {
        const AdType type = event.AdvertisementType;
        const auto& info = event.MaxSdkAdInfo;
        // Creative id and level are fetched once as copies and used in all three events, so the
        // three agree with each other.
        const std::string creativeReviewId = context.Ads.GetAdReviewCreativeId(type);
        const LevelContext level = context.Ads.GetLevelContext(type);
        // The first event has a fixed name for all formats, so the format travels as a parameter.
        // It carries neither experiment data nor a request id; those are in the event per format
        // below.
        GameAndSession("ad_impression", context, extender)
            .WithLevelContext(level)
            .AdInfo(info, creativeReviewId)
            .ADPlatform()
            .AddParameter("ad_source", info.NetworkName)
            .AddParameter("ad_unit_name", event.AdUnitId)
            .AdFormat(type)
            .LogEvent();
        // Show time is the clock now minus the recorded start of watching: 100.0 minus 70.0 gives
        // 30.0. ClearAdWatchStartTime must not run before this, because the missing start would
        // count as 0.0 and the result would be 100.0. The placement is the one in the ad info.
        GameAndSession(AdEventName(type, "impression"), context, extender)
            .WithLevelContext(level)
            .AdInfo(info, creativeReviewId)
            .AdExperiment(info)
            .AdRequestId(context.Ads.GetRequestCount(type))
            .AdShowTime(engine::Time::RealtimeSinceStartupAsDouble() -
                        context.Ads.GetAdWatchStartTime(type))
            .AdPlacement(info.Placement)
            .LogEvent();
        // Takes the same parameters as the first event under another name. The extender is handed
        // to all three builders, so it must tolerate being used more than once per tracked event.
        GameAndSession("ad_revenue", context, extender)
            .WithLevelContext(level)
            .AdInfo(info, creativeReviewId)
            .ADPlatform()
            .AdFormat(type)
            .AddParameter("ad_source", info.NetworkName)
            .AddParameter("ad_unit_name", event.AdUnitId)
            .LogEvent();
    }
    void TrackAdjustEvent(const AdRevenuePaidEvent& event, const AnalyticsContext&) override {
        // The switch is read on each event, so a changed config takes effect with the next paid
        // impression. It affects Adjust only; the Firebase events are sent either way.
        if (!Corvane::Data().GetAdConfig().adjustAdRevenueEnabled) {
            return;
        }
        const auto& info = event.MaxSdkAdInfo;
        // The values are matched by position, so their order must follow the fields of the revenue
        // record: source, amount, currency, network, ad unit, placement. The amount is passed
        // unconverted and labelled USD.
        platform::Vendors::Adjust().TrackAdRevenue({"applovin_max_sdk", info.Revenue, "USD",
                                                    info.NetworkName, info.AdUnitIdentifier,
                                                    info.Placement});
    }
    void TrackDebugEvent(const AdRevenuePaidEvent& event, const AnalyticsContext&) override {
        DebugLine(fmt::format("AdRevenuePaidEvent AdType:{} {}",
                              AdTypeName(event.AdvertisementType), event.MaxSdkAdInfo.ToString()));
    }
};

class ApplovinMaxInitStatusEventHandler final
    : public AnalyticsEventHandler<ApplovinMaxInitStatusEvent>,
      public IFirebaseEventHandler<ApplovinMaxInitStatusEvent>,
      public IDebugEventHandler<ApplovinMaxInitStatusEvent> {
  public:
    // Upper limit on network parameters in one event. As a static constexpr member it is
    // implicitly inline since C++17, so std::min can bind a reference to it without a separate
    // definition.
    static constexpr std::size_t MostReportedNetworks = 14;

    // Makes a parameter name from a display name: "Some Network" becomes "NETWORK_SOME_NETWORK".
    // Only spaces are replaced, so dots, dashes and other signs stay as they are. Names that
    // differ just in case, or in space against underscore, end up equal.
    static std::string ParameterName(const std::string& networkName) {
        std::string name = "NETWORK_" + networkName;
        // The lambda takes unsigned char because toupper has undefined behaviour for negative
        // values, which a plain char can hold for bytes outside ASCII.
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) {
            return c == ' ' ? '_' : static_cast<char>(std::toupper(c));
        });
        return name;
    }

    void TrackFirebaseEvent(const ApplovinMaxInitStatusEvent& event,
                            const AnalyticsContext& context,
                            IAnalyticsEvent::IExtender* extender) override {
        FirebaseEventBuilder builder =
            GameAndSession("applovin_max_init_status", context, extender);
        const auto& networks = event.availableMediatedNetworks;
        // Takes networks in list order and stops at the limit: of 20 networks the first 14 are
        // reported, of 3 all 3. An empty list sends the event without network parameters.
        for (std::size_t i = 0; i < std::min(networks.size(), MostReportedNetworks); ++i) {
            builder.AddParameter(ParameterName(networks[i].Name), networks[i].AdapterVersion);
        }
        builder.LogEvent();
    }
    void TrackDebugEvent(const ApplovinMaxInitStatusEvent& event,
                         const AnalyticsContext&) override {
        // Logs the full size of the list, so with 20 networks the line says 20 while the Firebase
        // event holds 14.
        DebugLine(fmt::format("ApplovinMaxInitStatus with [{}] mediated networks",
                              event.availableMediatedNetworks.size()));
    }
};

// ---- Consent ---------------------------------------------------------------------------------

class ConsentInitEventHandler final : public AnalyticsEventHandler<ConsentInitEvent>,
                                      public IFirebaseEventHandler<ConsentInitEvent> {
  public:
    void TrackFirebaseEvent(const ConsentInitEvent& event, const AnalyticsContext& context,
                            IAnalyticsEvent::IExtender* extender) override {
        // The consent type is passed through unchanged from the event; the time since start shows
        // how early in the run consent handling began.
        GameAndSession("consent_init", context, extender)
            .TimeSinceStart()
            .AddParameter("consent_type", event.ConsentType)
            .LogEvent();
    }
};

class ConsentStatusEventHandler final : public AnalyticsEventHandler<ConsentStatusEvent>,
                                        public IFirebaseEventHandler<ConsentStatusEvent> {
  public:
    void TrackFirebaseEvent(const ConsentStatusEvent& event, const AnalyticsContext& context,
                            IAnalyticsEvent::IExtender* extender) override {
        // One owned string serves both the event parameter and the log key below, so the two show
        // the same text.
        const std::string status(platform::UmpConsentStatusName(event.Status));
        GameAndSession("consent_status", context, extender)
            .TimeSinceStart()
            .AddParameter("status", status)
            .LogEvent();
        // Also attaches the status to the Corvane logger under "CMP". This is a side effect of
        // Firebase tracking, so the key is not updated when this event is not tracked on that
        // sink.
        Corvane::Logger().SetCustomKey("CMP", status);
    }
};

class ConsentErrorEventHandler final : public AnalyticsEventHandler<ConsentErrorEvent>,
                                       public IFirebaseEventHandler<ConsentErrorEvent> {
  public:
    void TrackFirebaseEvent(const ConsentErrorEvent& event, const AnalyticsContext& context,
                            IAnalyticsEvent::IExtender* extender) override {
        // Type and code are sent as separate parameters, so errors can be grouped by either one.
        GameAndSession("consent_error", context, extender)
            .TimeSinceStart()
            .AddParameter("type", event.Type)
            .AddParameter("error_code", event.ErrorCode)
            .LogEvent();
    }
};

class ConsentGrantedEventHandler final : public AnalyticsEventHandler<ConsentGrantedEvent>,
                                         public IFirebaseEventHandler<ConsentGrantedEvent> {
  public:
    void TrackFirebaseEvent(const ConsentGrantedEvent&, const AnalyticsContext& context,
                            IAnalyticsEvent::IExtender* extender) override {
        // No consent details are added; the event marks the moment, through its time since start.
        GameAndSession("consent_granted", context, extender).TimeSinceStart().LogEvent();
    }
};

// ---- Firebase --------------------------------------------------------------------------------

class FirebaseInitEventHandler final : public AnalyticsEventHandler<FirebaseInitEvent>,
                                       public IFirebaseEventHandler<FirebaseInitEvent>,
                                       public IDebugEventHandler<FirebaseInitEvent> {
  public:
    void TrackFirebaseEvent(const FirebaseInitEvent& event, const AnalyticsContext& context,
                            IAnalyticsEvent::IExtender* extender) override {
        FirebaseEventBuilder builder = GameAndSession("frbs_init", context, extender);
        // Uses the time stored in the event, unlike the handlers that call TimeSinceStart without
        // an argument. The value thus describes when initialization happened, even if the event is
        // tracked later.
        builder.TimeSinceStart(event.TimeSinceStart)
            .AddParameter("remote_config_sync_time",
                          static_cast<double>(event.RemoteConfigSyncTime));
        platform::IFirebaseRemoteConfig& remoteConfig = platform::Vendors::RemoteConfig();
        // Each remote config key becomes a parameter under its own name, with its value as text.
        // The number of parameters therefore grows with the config, and a key named like one of
        // the parameters above would be added beside it. Values are those held at tracking time.
        for (const std::string& key : remoteConfig.Keys()) {
            builder.AddParameter(key, remoteConfig.GetString(key));
        }
        builder.LogEvent();
    }
    void TrackDebugEvent(const FirebaseInitEvent& event, const AnalyticsContext&) override {
        // Prints the event's time with one decimal, so 3.14 appears as 3.1.
        DebugLine(fmt::format("FirebaseInit {:.1f}", event.TimeSinceStart));
    }
};

class FirebaseExceptionEventHandler final : public AnalyticsEventHandler<FirebaseExceptionEvent>,
                                            public IFirebaseEventHandler<FirebaseExceptionEvent>,
                                            public IDebugEventHandler<FirebaseExceptionEvent> {
  public:
    void TrackFirebaseEvent(const FirebaseExceptionEvent& event, const AnalyticsContext& context,
                            IAnalyticsEvent::IExtender* extender) override {
        // The message goes out as received, with no shortening at this point.
        GameAndSession("frbs_exception", context, extender)
            .TimeSinceStart()
            .AddParameter("message", event.Message)
            .LogEvent();
    }
    void TrackDebugEvent(const FirebaseExceptionEvent& event, const AnalyticsContext&) override {
        DebugLine("FirebaseException [" + event.Message + "]");
    }
};

}  // namespace

// The console gets the line first and regardless of the sink. With no sink installed the pointer
// is null and the second write is skipped.
void WriteAnalyticsDebugLine(const std::string& line) {
    engine::Log::Info(line);
    if (platform::IDebugLog* debugLog = platform::Vendors::DebugLog()) {
        debugLog->Write(line);
    }
}

std::shared_ptr<CorvaneExceptionEvent::EventHandler> CorvaneExceptionEvent::Handler() {
    // Created on the first call and kept for the rest of the program. Initialization of a local
    // static is thread-safe, and all callers share the one handler, including the list built
    // below.
    static const auto shared = std::make_shared<EventHandler>();
    return shared;
}

// Adds game context but no session context. Message and cause are independent: either, both or
// neither may be present, and with neither the event still goes out with the game parameters
// alone.
void CorvaneExceptionEvent::EventHandler::TrackFirebaseEvent(const CorvaneExceptionEvent& event,
                                                             const AnalyticsContext& context,
                                                             IAnalyticsEvent::IExtender* extender) {
    FirebaseEventBuilder builder = FirebaseEventBuilder::Handle("corvane_exception", extender);
    builder.WithGameContext(context.Game);
    if (event.Message) {
        // Writing to the engine log is part of tracking here, so the message appears locally as a
        // warning as well as in the event.
        engine::Log::Warning(*event.Message);
        builder.AddParameter("message", *event.Message);
    }
    if (event.Cause) {
        // The cause is broken down once into type, message and stack trace. The log line shows the
        // first two, and the stack trace goes only into the event.
        const ErrorDescription cause = Describe(event.Cause);
        engine::Log::Warning(fmt::format("{} : {}", cause.typeName, cause.message));
        builder.AddParameter("cause_type", cause.typeName)
            .AddParameter("cause_message", cause.message)
            .AddParameter("cause_stack_trace", cause.stackTrace);
    }
    builder.LogEvent();
}

// A handler class has no effect until it is added here. Most entries are created anew on each
// call, so two calls give separate objects, while CorvaneExceptionEvent::Handler returns its
// shared one. Since the handlers keep no state between events, separate copies behave alike.
std::vector<std::shared_ptr<IAnalyticsEventHandler>> BuiltInEventHandlers() {
    return {std::make_shared<EngineLoadEventHandler>(),
            std::make_shared<SubsystemLoadEventHandler>(),
            std::make_shared<FirstGameStartEventHandler>(),
            std::make_shared<GameStartEventHandler>(),
            std::make_shared<LevelStartEventHandler>(),
            std::make_shared<LevelRestartEventHandler>(),
            std::make_shared<LevelCompleteEventHandler>(),
            std::make_shared<LevelFailEventHandler>(),
            std::make_shared<AdLoadedEventHandler>(),
            std::make_shared<AdLoadBlockEventHandler>(),
            std::make_shared<AdLoadFailedEventHandler>(),
            std::make_shared<AdNoFillEventHandler>(),
            std::make_shared<AdRequestEventHandler>(),
            std::make_shared<AdRevenuePaidEventHandler>(),
            std::make_shared<AdShownEventHandler>(),
            std::make_shared<AdStartEventHandler>(),
            std::make_shared<AdRewardReceivedEventHandler>(),
            std::make_shared<ConsentInitEventHandler>(),
            std::make_shared<ConsentStatusEventHandler>(),
            std::make_shared<ConsentErrorEventHandler>(),
            std::make_shared<ConsentGrantedEventHandler>(),
            std::make_shared<FirebaseInitEventHandler>(),
            std::make_shared<FirebaseExceptionEventHandler>(),
            std::make_shared<ApplovinMaxInitStatusEventHandler>(),
            CpaAnalyticsEvent::Handler(),
            CorvaneExceptionEvent::Handler(),
            std::make_shared<AdFirstLoadEventHandler>(),
            std::make_shared<AdPotentialHandler>()};
}

}  // namespace shoal::sdk
