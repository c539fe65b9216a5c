#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "android/EventOutbox.h"
#include "platform/IWebRequests.h"

namespace shoal::android {

struct EventSenderSettings {
    std::string eventsUrl;  // full URL of the backend's events endpoint
    std::chrono::milliseconds firstRetryDelay{500};
    std::chrono::milliseconds longestRetryDelay{60000};
    std::chrono::milliseconds requestTimeout{10000};
    std::size_t batchSize = 100;
};

// Posts the outbox to the backend from its own thread, oldest events first, in batches. A failed
// post is retried after a delay that doubles up to the longest one; events leave the outbox only
// when the backend has answered with success. Destroying the sender stops it without flushing:
// what is left waits in the outbox for the next sender.
class EventSender {
  public:
    EventSender(EventOutbox& outbox, platform::IWebRequests& web, EventSenderSettings settings,
                std::string bearerToken);
    ~EventSender();
    EventSender(const EventSender&) = delete;
    EventSender& operator=(const EventSender&) = delete;

    // New events are in the outbox.
    void Notify();
    // A new start of the client: a new token, and a retry at once instead of waiting out the delay.
    void Restart(std::string bearerToken);

  private:
    enum class Outcome { Delivered, Failed, Stopped };

    void Run();
    Outcome Post(const EventOutbox::Batch& batch, const std::string& token);

    EventOutbox& outbox_;
    platform::IWebRequests& web_;
    const EventSenderSettings settings_;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::string token_;
    bool workWaiting_ = true;  // the outbox may hold events left by an earlier run
    std::chrono::steady_clock::time_point notBefore_{};
    std::chrono::milliseconds retryDelay_;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

}  // namespace shoal::android
