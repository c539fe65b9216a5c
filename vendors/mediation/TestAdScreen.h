#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace shoal::vendors {

// A full-screen test ad over the game. It says plainly that it is a test, counts down to the
// moment it may be closed (and, for a rewarded ad, to its reward) in real time, and offers a
// close button once closing is allowed.
class TestAdScreen final : public engine::Component {
    SHOAL_COMPONENT(TestAdScreen)
  public:
    static constexpr const char* ObjectName = "Mediation test ad";

    // Builds the screen in the running scene.
    static TestAdScreen& Open(bool rewarded, const std::string& networkName,
                              const std::string& placement, double closableSeconds,
                              double rewardSeconds);

    void MarkRewarded() { _rewardEarned = true; }
    bool CanClose() const;
    bool IsRewarded() const { return _rewarded; }
    engine::Button* closeButton() const { return _closeButton; }
    const std::string& statusText() const { return _status->text; }
    // Called when the player taps close once closing is allowed.
    std::function<void()> onClose;
    void OnCloseTapped();

  protected:
    void OnFrame() override;

  private:
    double Elapsed() const;
    void Refresh();

    bool _rewarded = false;
    bool _rewardEarned = false;
    double _openedAt = 0.0;
    double _closableSeconds = 0.0;
    double _rewardSeconds = 0.0;
    engine::Text* _status = nullptr;
    engine::Button* _closeButton = nullptr;
};

}  // namespace shoal::vendors
