#pragma once

#include <cstdint>
#include <functional>

#include "platform/IJavaBridge.h"

namespace shoal::android {

// "com.ostrel.corvane.Utils": the process clock.
class CorvaneUtilsNative final : public platform::IJavaClass {
  public:
    static constexpr const char* kClassName = "com.ostrel.corvane.Utils";

    // `processMilliseconds` throws std::runtime_error when the system does not tell.
    explicit CorvaneUtilsNative(std::function<std::int64_t()> processMilliseconds);

    platform::JavaValue CallStatic(const std::string& method,
                                   const std::vector<platform::JavaValue>& args) override;
    platform::JavaValue GetStatic(const std::string& field) override;

  private:
    std::function<std::int64_t()> processMilliseconds_;
};

}  // namespace shoal::android
