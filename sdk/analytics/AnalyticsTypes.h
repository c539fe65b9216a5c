#pragma once

#include <cstdint>
#include <string>

namespace shoal::sdk {

// Ad formats, shared by ads and analytics.
enum class AdType {
    Banner = 1,
    Interstitial = 2,
    Rewarded = 3,
    MRec = 4,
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

}  // namespace shoal::sdk
