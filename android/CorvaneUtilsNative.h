#pragma once

#include "platform/IJavaBridge.h"

namespace shoal::android {

// "com.ostrel.corvane.Utils": the process clock.
class CorvaneUtilsNative final : public platform::IJavaClass {
  public:
    static constexpr const char* kClassName = "com.ostrel.corvane.Utils";

    platform::JavaValue CallStatic(const std::string& method,
                                   const std::vector<platform::JavaValue>& args) override;
    platform::JavaValue GetStatic(const std::string& field) override;
};

}  // namespace shoal::android
