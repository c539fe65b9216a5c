#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace shoal::engine {
class GameObject;
class ParticleEffect;
class Text;
}  // namespace shoal::engine

namespace shoal::game {

class BoatEllipseMoverCreator;

// A short show when a lake opens and when a boat level appears for the first time: confetti
// over the lake and a banner that pops up, pulses and fades. It only shows: the banner lets
// every tap through, and the game goes on underneath. What has been celebrated is remembered,
// so each moment is celebrated once.
class Celebration : public engine::Component {
    SHOAL_COMPONENT(Celebration)
  public:
    // Region-bound boolean: the region's opening has been celebrated.
    static constexpr const char* RegionOpeningKey = "CelebratedRegionOpening";
    // The highest boat level seen in any region: a merge into a higher one is celebrated.
    static constexpr const char* BoatLevelKey = "CelebratedBoatLevel";

    engine::GameObject* _banner = nullptr;
    engine::Text* _bannerText = nullptr;
    engine::ParticleEffect* _confetti = nullptr;
    BoatEllipseMoverCreator* _lanes = nullptr;
    // Seconds of real time: the banner's pop, its whole show, and its fade at the end.
    float _popSeconds = 0.35f;
    float _showSeconds = 2.4f;
    float _fadeSeconds = 0.5f;
    // How far from the camera the confetti bursts, as a share of the camera's height over it.
    float _confettiReach = 1.0f;
    // "{region}" and "{level}" stand for the region's name and the boat's level (from 1).
    std::string _regionOpenedText = "{region} is open!";
    std::string _boatLevelText = "New boat: level {level}!";

    bool IsCelebrating() const { return !_show.IsDone(); }
    // The banner's text of the celebration under way or the last one.
    const std::string& LastBanner() const { return _lastBanner; }

  protected:
    void OnEnabled() override;
    void OnStarted() override;
    void OnDisabled() override;
    void RemapReferences(const engine::CloneMap& map) override;

  private:
    void CheckBoatLevel();
    int HighestBoatLevel() const;
    void Celebrate(std::string text);
    void BurstConfetti();
    engine::Routine Showing();

    std::string _lastBanner;
    engine::RoutineHandle _show;
};

}  // namespace shoal::game
