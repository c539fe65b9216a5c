#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "android/EventOutbox.h"
#include "platform/IScheduler.h"
#include "platform/IWebRequests.h"

namespace shoal::android {

struct EventSenderSettings {
    std::string eventsUrl;  // full URL of the backend's events endpoint
    std::chrono::milliseconds firstRetryDelay{500};
    std::chrono::milliseconds longestRetryDelay{60000};
    std::chrono::milliseconds requestTimeout{10000};
    std::size_t batchSize = 100;
    // Beyond its first event a batch holds no more stored text than this: well under what the
    // backend takes in one request.
    std::size_t batchBytes = 1024 * 1024;
};

// Posts the outbox to the backend as a worker of the scheduler, oldest events first, in batches. A
// post that may succeed later (no answer, a server error, 429 too many requests, 401 or 403 until
// a new token arrives, 408, and any answer of something that is not the events endpoint: 404,
// 405, 410, 501 or a redirect, logged once) is retried after a delay that doubles up to the
// longest one. A batch the backend refuses for good (400 bad request, 413 too large, 422
// unprocessable) is split in halves until the refused event stands alone; that one can never be
// delivered and is dropped, logged and counted.
// Other events leave the outbox only when the backend has answered with its receipt for the batch
// (engine::net::EventsReceipt); any other success, such as a page from the site server, is an
// answer of something that is not the events endpoint. Destroying the sender stops it without
// flushing: what is left waits in the outbox for the next sender.
class EventSender {
  public:
    EventSender(EventOutbox& outbox, platform::IWebRequests& web, platform::IScheduler& scheduler,
                EventSenderSettings settings, std::string bearerToken);
    ~EventSender();
    EventSender(const EventSender&) = delete;
    EventSender& operator=(const EventSender&) = delete;

    // Ends the sender's work, abandoning a post in flight; Notify and Restart do nothing after.
    void Stop();
    // New events are in the outbox.
    void Notify();
    // Events the backend refused for good, since this sender started.
    std::uint64_t DroppedEvents() const { return dropped_.load(); }
    // A new start of the client: a new token, and a retry at once instead of waiting out the delay.
    void Restart(std::string bearerToken);

  private:
    enum class Outcome { Delivered, Failed, Refused };

    // The worker's tasks: take the oldest batch and post it; look for the answer; settle it.
    void Attempt();
    void AwaitAnswer();
    Outcome Classify(const platform::WebResponse& response);
    void Settle(Outcome outcome);
    void DropRefused();
    // Under the lock.
    void AttemptAfter(platform::SchedulerTime delay);

    EventOutbox& outbox_;
    platform::IWebRequests& web_;
    const EventSenderSettings settings_;

    std::mutex mutex_;
    std::string token_;
    bool stopped_ = false;
    // From the start of an attempt until its answer is settled: new work then waits for it.
    bool busy_ = false;
    bool workWaiting_ = true;  // the outbox may hold events left by an earlier run
    platform::TaskId nextAttempt_ = 0;
    platform::SchedulerTime retryDelay_;
    // Halved while the backend refuses whole batches; back to batchSize after a delivery.
    std::size_t batchLimit_;
    // The post in flight and what it carries; only the worker's tasks touch them.
    EventOutbox::Batch batch_;
    std::shared_ptr<platform::IWebOperation> operation_;
    std::atomic<std::uint64_t> dropped_{0};
    // Said once until the next delivery: every retry would repeat it. Only the worker's tasks
    // touch it.
    bool wrongEndpointLogged_ = false;
    // Last: it ends first, so that no task of it outlives what it uses.
    std::unique_ptr<platform::IWorker> worker_;
};

}  // namespace shoal::android
