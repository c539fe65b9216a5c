/*
 * Hands the store page address to the platform and logs a warning when opening it fails.
 */
#include "game/shop/RateUsButton.h"

#include "engine/core/Log.h"
#include "platform/Platform.h"

namespace shoal::game {

void RateUsButton::RateUs() {
    if (!platform::Platform::Application().OpenUrl(StorePage)) {
        engine::Log::Warning(std::string("nothing could open the store page ") + StorePage);
    }
}

}  // namespace shoal::game
