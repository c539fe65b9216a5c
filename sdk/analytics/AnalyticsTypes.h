#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace shoal::sdk {

// Ad formats, shared by ads and analytics.
enum class AdType {
    Banner = 1,
    Interstitial = 2,
    Rewarded = 3,
    MRec = 4,
};

struct AdTypeExtensions {
    // The form used inside event names.
    static std::string_view AsStatValue(AdType type) {
        switch (type) {
            case AdType::Banner:
                return "banner";
            case AdType::Interstitial:
                return "inter";
            case AdType::Rewarded:
                return "reward";
            case AdType::MRec:
                return "mrec";
        }
        return {};
    }
    // The value of "ad_format"; an MREC is a banner-sized format to the ad platform.
    static std::string_view AsAdFormatValue(AdType type) {
        switch (type) {
            case AdType::Banner:
                return "banner";
            case AdType::Interstitial:
                return "interstitial";
            case AdType::Rewarded:
                return "rewarded";
            case AdType::MRec:
                return "banner";
        }
        return {};
    }
    // The enumerator's own name, as debug lines show it.
    static std::string_view Name(AdType type) {
        switch (type) {
            case AdType::Banner:
                return "Banner";
            case AdType::Interstitial:
                return "Interstitial";
            case AdType::Rewarded:
                return "Rewarded";
            case AdType::MRec:
                return "MRec";
        }
        return {};
    }
};

// Where in the game an ad was asked for.
class LevelContext {
  public:
    LevelContext(std::string levelType, std::int32_t levelNumber)
        : _levelType(std::move(levelType)), _levelNumber(levelNumber) {}

    static LevelContext Empty() { return LevelContext("", 0); }

    const std::string& LevelType() const { return _levelType; }
    std::int32_t LevelNumber() const { return _levelNumber; }
    std::string ToString() const {
        return "LevelType: " + _levelType + ", LevelNumber: " + std::to_string(_levelNumber);
    }

  private:
    std::string _levelType;
    std::int32_t _levelNumber;
};

// How a level went, carried by level-complete and level-fail reports.
struct LevelProgress {
    float durationSec = 0.0f;
    std::int32_t moveCount = 0;

    // The engine's JSON form: members in declaration order.
    std::string ToJson() const;
};

}  // namespace shoal::sdk
