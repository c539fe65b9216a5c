#pragma once

#include "engine/core/Routine.h"

namespace shoal::sdk {

// An optional hook a game may put on the SDK object's scene (Corvane.IExtension).
class ICorvaneExtension {
  public:
    virtual ~ICorvaneExtension() = default;
    // Awaited before the SDK creates anything.
    virtual engine::Routine OnPreInit() = 0;
    // The game's own consent dialog, for when the consent platform cannot show one.
    virtual engine::Routine ShowDefaultConsentDialog() = 0;
};

}  // namespace shoal::sdk
