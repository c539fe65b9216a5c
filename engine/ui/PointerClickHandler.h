#pragma once

namespace shoal::engine {

// Implemented by a component (next to its Component base) to hear taps on its object. A tap goes
// to the topmost UI element under the point and from there up to the nearest object that has a
// handler; every handler on that object hears it.
class IPointerClickHandler {
  public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick() = 0;
};

}  // namespace shoal::engine
