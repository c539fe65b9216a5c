#pragma once

#include "android/JavaNativesConfig.h"
#include "engine/java/NativeJavaBridge.h"
#include "platform/IWebRequests.h"

namespace shoal::android {

// Registers the app's own Java-side classes: "com.vellora.Vellora", "com.ostrel.corvane.Utils",
// "corvane.AnrWatchdog" and "java.util.Locale". `web` must outlive the bridge.
void RegisterShoalJavaNatives(engine::java::NativeJavaBridge& bridge,
                              const JavaNativesConfig& config, platform::IWebRequests& web);

}  // namespace shoal::android
