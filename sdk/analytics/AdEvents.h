/*
 * Defines the payloads that the ads and consent code hands to analytics. Each class is a plain
 * carrier: the sender builds it with everything it needs, usually through make_shared, and passes
 * it to TrackEvent. The members are const, so an event cannot be altered or reassigned once others
 * share it. The type of the event says what happened; the fields say to which ad, placement or
 * consent state.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/IAdQuality.h"
#include "platform/IConsent.h"
#include "platform/IMaxSdk.h"
#include "sdk/analytics/AnalyticsTypes.h"
#include "sdk/analytics/IAnalyticsService.h"

namespace shoal::sdk {

// Events of the ads stack and of consent. Fields are fixed at construction.

class AdRequestEvent final : public IAnalyticsEvent {
  public:
    explicit AdRequestEvent(AdType advertisementType) : AdvertisementType(advertisementType) {}
    const AdType AdvertisementType;
};

// Shared shape of the events that carry the ad the mediation SDK reported.
class AdUnitInfoEvent : public IAnalyticsEvent {
  public:
    // Strings and ad info are taken by value and moved into the members, so a caller passing a
    // temporary pays for no extra copy.
    AdUnitInfoEvent(AdType advertisementType, std::string adUnitId,
                    platform::MaxSdkAdInfo maxSdkAdInfo)
        : AdvertisementType(advertisementType),
          AdUnitId(std::move(adUnitId)),
          MaxSdkAdInfo(std::move(maxSdkAdInfo)) {}
    const AdType AdvertisementType;
    const std::string AdUnitId;
    const platform::MaxSdkAdInfo MaxSdkAdInfo;
};

// The inherited constructor keeps the public access it has in the base, even though the using line
// stands in the private part of the class. This holds for the two classes below as well.
class AdLoadedEvent final : public AdUnitInfoEvent {
    using AdUnitInfoEvent::AdUnitInfoEvent;
};

// Sent by ApplovinMaxCallbackListener just before the AdLoadedEvent of the same callback, so a
// first load shows up as two events.
class AdFirstLoadEvent final : public AdUnitInfoEvent {
    using AdUnitInfoEvent::AdUnitInfoEvent;
};

// ApplovinMaxCallbackListener sends it only for revenue above zero.
class AdRevenuePaidEvent final : public AdUnitInfoEvent {
    using AdUnitInfoEvent::AdUnitInfoEvent;
};

// Carries the SDK's error in place of ad info, and so stands outside the AdUnitInfoEvent family.
class AdLoadFailedEvent final : public IAnalyticsEvent {
  public:
    AdLoadFailedEvent(AdType advertisementType, std::string adUnitId,
                      platform::MaxSdkErrorInfo maxSdkErrorInfo)
        : AdvertisementType(advertisementType),
          AdUnitId(std::move(adUnitId)),
          MaxSdkErrorInfo(std::move(maxSdkErrorInfo)) {}
    const AdType AdvertisementType;
    const std::string AdUnitId;
    const platform::MaxSdkErrorInfo MaxSdkErrorInfo;
};

// Uses the platform's own network and format enums. The member named AdType hides the analytics
// enum of that name inside this class, so code added here must write sdk::AdType to reach the
// enum.
class AdLoadBlockEvent final : public IAnalyticsEvent {
  public:
    AdLoadBlockEvent(platform::AppHarbrAdNetwork adNetwork, platform::AppHarbrAdFormat adType,
                     std::string adCreativeId, std::string adUnitId, std::string blockReasons)
        : AdNetwork(adNetwork),
          AdType(adType),
          AdCreativeId(std::move(adCreativeId)),
          AdUnitId(std::move(adUnitId)),
          BlockReasons(std::move(blockReasons)) {}
    const platform::AppHarbrAdNetwork AdNetwork;
    const platform::AppHarbrAdFormat AdType;
    const std::string AdCreativeId;
    const std::string AdUnitId;
    const std::string BlockReasons;
};

// Tells that a show was asked for while no ad was ready, not that a load failed; AdLoadFailedEvent
// covers the latter. It names the placement and has no ad unit.
class AdNoFillEvent final : public IAnalyticsEvent {
  public:
    AdNoFillEvent(AdType advertisementType, std::string placementId)
        : AdvertisementType(advertisementType), PlacementId(std::move(placementId)) {}
    const AdType AdvertisementType;
    const std::string PlacementId;
};

// ApplovinMaxAdsService sends it for every interstitial request, before it knows whether an ad can
// be shown.
class AdPotentialEvent final : public IAnalyticsEvent {
  public:
    AdPotentialEvent(std::optional<sdk::LevelContext> levelContext, AdType advertisementType,
                     std::string placementId)
        : LevelContext(std::move(levelContext)),
          AdvertisementType(advertisementType),
          PlacementId(std::move(placementId)) {}
    // The type needs its sdk:: prefix because the member has the same name. Empty when the caller
    // gave no level context.
    const std::optional<sdk::LevelContext> LevelContext;
    const AdType AdvertisementType;
    const std::string PlacementId;
};

class ShowAdsLevelContextEvent final : public IAnalyticsEvent {
  public:
    // Takes the ad type first and the level context second, the reverse of AdPotentialEvent.
    ShowAdsLevelContextEvent(AdType advertisementType,
                             std::optional<sdk::LevelContext> levelContext)
        : AdvertisementType(advertisementType), LevelContext(std::move(levelContext)) {}
    const AdType AdvertisementType;
    const std::optional<sdk::LevelContext> LevelContext;
};

// ApplovinMaxAdsService sends it right before asking the SDK to show, so it marks an attempt and
// does not prove that the ad appeared.
class AdStartEvent final : public IAnalyticsEvent {
  public:
    AdStartEvent(AdType advertisementType, std::string placementId, std::string adUnitId)
        : AdvertisementType(advertisementType),
          PlacementId(std::move(placementId)),
          AdUnitId(std::move(adUnitId)) {}
    const AdType AdvertisementType;
    const std::string PlacementId;
    const std::string AdUnitId;
};

// Carries the outcome in Success, so one type serves both shown and failed ads.
class AdShownEvent final : public IAnalyticsEvent {
  public:
    AdShownEvent(AdType advertisementType, std::string placementId, bool success,
                 std::optional<platform::MaxSdkAdInfo> adInfo)
        : AdvertisementType(advertisementType),
          PlacementId(std::move(placementId)),
          Success(success),
          AdInfo(std::move(adInfo)) {}
    const AdType AdvertisementType;
    const std::string PlacementId;
    const bool Success;
    // Optional, so readers must check for a value before using the ad info.
    const std::optional<platform::MaxSdkAdInfo> AdInfo;
};

// Unlike AdShownEvent it has no success flag, and its ad info is always present.
class AdRewardCompleteEvent final : public IAnalyticsEvent {
  public:
    AdRewardCompleteEvent(AdType advertisementType, std::string placementId,
                          platform::MaxSdkAdInfo maxSdkAdInfo)
        : AdvertisementType(advertisementType),
          PlacementId(std::move(placementId)),
          MaxSdkAdInfo(std::move(maxSdkAdInfo)) {}
    const AdType AdvertisementType;
    const std::string PlacementId;
    const platform::MaxSdkAdInfo MaxSdkAdInfo;
};

class AdReviewCreativeIdGeneratedEvent final : public IAnalyticsEvent {
  public:
    // The ad type comes last here, whereas most other ad events take it first.
    AdReviewCreativeIdGeneratedEvent(std::string adUnitId, std::string creativeId,
                                     sdk::AdType adType)
        : AdUnitId(std::move(adUnitId)), CreativeId(std::move(creativeId)), AdType(adType) {}
    const std::string AdUnitId;
    const std::string CreativeId;
    const sdk::AdType AdType;
};

class ApplovinMaxInitStatusEvent final : public IAnalyticsEvent {
  public:
    // Parameter and member share one name: in the initializer the outer name is the member and the
    // inner one the parameter, which is moved from. Code in a constructor body would see the
    // emptied parameter.
    explicit ApplovinMaxInitStatusEvent(
        std::vector<platform::MaxSdkMediatedNetworkInfo> availableMediatedNetworks)
        : availableMediatedNetworks(std::move(availableMediatedNetworks)) {}
    const std::vector<platform::MaxSdkMediatedNetworkInfo> availableMediatedNetworks;
};

class ConsentInitEvent final : public IAnalyticsEvent {
  public:
    explicit ConsentInitEvent(std::string consentType) : ConsentType(std::move(consentType)) {}
    const std::string ConsentType;
};

class ConsentStatusEvent final : public IAnalyticsEvent {
  public:
    explicit ConsentStatusEvent(platform::UmpConsentStatus status) : Status(status) {}
    const platform::UmpConsentStatus Status;
};

// Pairs a text that names the kind of error with a numeric code; the class checks neither.
class ConsentErrorEvent final : public IAnalyticsEvent {
  public:
    ConsentErrorEvent(std::string type, std::int32_t errorCode)
        : Type(std::move(type)), ErrorCode(errorCode) {}
    const std::string Type;
    const std::int32_t ErrorCode;
};

// Has no fields: its type alone is the message.
class ConsentGrantedEvent final : public IAnalyticsEvent {};

}  // namespace shoal::sdk
