#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace shoal::platform {
class IJavaClass;
}

namespace shoal::sdk {

// The calls into the app's native "com.vellora.Vellora" component. Native failures are logged and
// swallowed: a broken delivery component must not stop the game.
class VelloraPlatformManager {
  public:
    static constexpr const char* NativeClass = "com.vellora.Vellora";

    static void Init(const std::string& appToken, const std::string& gameId);
    // Delivered only once the backend client is initialised; earlier events are dropped.
    static void SendEvent(const std::string& eventName, std::int32_t level, std::int32_t stage,
                          const std::string& context, const std::string& appVersion,
                          const std::string& device, const std::string& deviceId,
                          const std::string& deviceIDFA, const std::string& deviceOS,
                          const std::string& fps);

    static void DetermineAdvertisingInfo();
    // True while the advertising-id lookup still runs.
    static bool CheckIdfa();
    static std::string Idfa();

    // Forget the cached class handle (a new process, a new bridge).
    static void Reset();

  private:
    static std::shared_ptr<platform::IJavaClass>& Handle();
    static platform::IJavaClass& Native();
};

}  // namespace shoal::sdk
