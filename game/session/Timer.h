#pragma once

#include <string>

#include "engine/core/Component.h"

namespace shoal::engine {
class Text;
}  // namespace shoal::engine

namespace shoal::game {

// An on-screen stopwatch of game time since it started: hh:mm:ss, with a day count once a day
// has passed ("1.02:03:04").
class Timer : public engine::Component {
    SHOAL_COMPONENT(Timer)
  public:
    engine::Text* _text = nullptr;

    static std::string FormatElapsed(int seconds);

  protected:
    void OnStarted() override;
    void OnFrame() override;
    void RemapReferences(const engine::CloneMap& map) override;

  private:
    float _startTime = 0.0f;
};

}  // namespace shoal::game
