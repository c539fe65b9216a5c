/*
 * Fills a bridge with four native classes, each under its own kClassName, so that FindClass can
 * return them afterwards by that name.
 */
#include "engine/java/ShoalJavaNatives.h"

#include <memory>

#include "engine/java/AnrWatchdogNative.h"
#include "engine/java/CorvaneUtilsNative.h"
#include "engine/java/LocaleNative.h"
#include "engine/java/VelloraNative.h"

namespace shoal::engine::java {

void RegisterShoalJavaNatives(NativeJavaBridge& bridge, const JavaNativesConfig& config,
                              platform::IWebRequests& web) {
    bridge.Register(VelloraNative::kClassName, std::make_shared<VelloraNative>(config, web));
    bridge.Register(CorvaneUtilsNative::kClassName, std::make_shared<CorvaneUtilsNative>());
    // This class is handed just the data folder and completedFrames, not the whole config that
    // VelloraNative receives.
    bridge.Register(AnrWatchdogNative::kClassName,
                    std::make_shared<AnrWatchdogNative>(config.dataFolder, config.completedFrames));
    bridge.Register(LocaleNative::kClassName, std::make_shared<LocaleNative>());
}

}  // namespace shoal::engine::java
