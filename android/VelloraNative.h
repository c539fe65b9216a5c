#pragma once

#include <mutex>
#include <string>

#include "android/AdvertisingIdLookup.h"
#include "android/EventOutbox.h"
#include "android/EventSender.h"
#include "android/JavaNativesConfig.h"
#include "engine/java/NativeJavaBridge.h"
#include "platform/IJavaBridge.h"
#include "platform/IWebRequests.h"

namespace shoal::android {

// "com.vellora.Vellora": event delivery to the publisher backend and the advertising-id lookup.
// "SendEvent" commits the event to the outbox before it returns; the sender, running from the
// moment this class exists, delivers it and whatever an earlier run left behind.
class VelloraNative final : public engine::java::BackgroundJavaClass {
  public:
    static constexpr const char* kClassName = "com.vellora.Vellora";
    static constexpr const char* kAdvertisingIdFile = "vellora_advertising_id";

    // `web` must outlive this object. Throws std::invalid_argument without an outbox.
    VelloraNative(const JavaNativesConfig& config, platform::IWebRequests& web);

    platform::JavaValue CallStatic(const std::string& method,
                                   const std::vector<platform::JavaValue>& args) override;
    platform::JavaValue GetStatic(const std::string& field) override;
    // Stops the sender; events sent afterwards still reach the outbox for the next run.
    void StopBackgroundWork() override;

  private:
    void Init(const std::vector<platform::JavaValue>& args);
    void SendEvent(const std::vector<platform::JavaValue>& args);

    std::mutex mutex_;
    std::string gameId_;
    std::shared_ptr<EventOutbox> outbox_;
    AdvertisingIdLookup advertisingId_;
    EventSender sender_;  // last: it reads the outbox from its own thread
};

}  // namespace shoal::android
