#include "android/ShoalJavaNatives.h"

#include <memory>

#include "android/AnrWatchdogNative.h"
#include "android/CorvaneUtilsNative.h"
#include "android/LocaleNative.h"
#include "android/VelloraNative.h"

namespace shoal::android {

void RegisterShoalJavaNatives(engine::java::NativeJavaBridge& bridge,
                              const JavaNativesConfig& config, platform::IWebRequests& web) {
    bridge.Register(VelloraNative::kClassName, std::make_shared<VelloraNative>(config, web));
    bridge.Register(CorvaneUtilsNative::kClassName,
                    std::make_shared<CorvaneUtilsNative>(config.processMilliseconds));
    bridge.Register(
        AnrWatchdogNative::kClassName,
        std::make_shared<AnrWatchdogNative>(config.dataFolder, *config.scheduler,
                                            config.completedFrames, config.applicationPaused));
    bridge.Register(LocaleNative::kClassName, std::make_shared<LocaleNative>());
}

}  // namespace shoal::android
