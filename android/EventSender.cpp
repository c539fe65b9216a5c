#include "android/EventSender.h"

#include <algorithm>
#include <utility>

#include "android/NativeLog.h"

namespace shoal::android {
namespace {

constexpr const char* kOrigin = "EventSender";
// How often a post in flight is looked at, in scheduler time.
constexpr std::chrono::milliseconds kAnswerPollInterval{50};

constexpr std::size_t kLargestAnswer = 64 * 1024;  // the backend answers with a count

// The backend's own answers that this event (or, for 413, this batch) can never be accepted.
bool RefusedForGood(const platform::WebResponse& response) {
    const long code = response.responseCode;
    return response.result == platform::WebResult::ProtocolError &&
           (code == 400 || code == 413 || code == 422);
}

// An answer from something that is not the events endpoint (a wrong address, the site server, a
// proxy's page): the events are fine and wait until the address is put right. Only the backend's
// receipt proves delivery; any other success, a 200 with a page or garbage among them, does not.
bool NotTheEndpoint(const platform::WebResponse& response) {
    const long code = response.responseCode;
    if (response.result == platform::WebResult::Success) {
        // a redirect, an informational answer, or a success without the receipt
        return code < 200 || code >= 300 || !engine::net::DecodeEventsReceipt(response.body);
    }
    return response.result == platform::WebResult::ProtocolError &&
           (code == 404 || code == 405 || code == 410 || code == 501);
}

}  // namespace

EventSender::EventSender(EventOutbox& outbox, platform::IWebRequests& web,
                         platform::IScheduler& scheduler, EventSenderSettings settings,
                         std::string bearerToken)
    : outbox_(outbox),
      web_(web),
      settings_(std::move(settings)),
      token_(std::move(bearerToken)),
      retryDelay_(settings_.firstRetryDelay),
      batchLimit_(settings_.batchSize),
      worker_(scheduler.NewWorker(kOrigin)) {
    std::lock_guard lock(mutex_);
    AttemptAfter(platform::SchedulerTime::zero());
}

EventSender::~EventSender() {
    Stop();
}

void EventSender::Stop() {
    {
        std::lock_guard lock(mutex_);
        stopped_ = true;
    }
    // Outside the lock: a task that runs now may still be taking it.
    worker_.reset();
}

void EventSender::Notify() {
    std::lock_guard lock(mutex_);
    workWaiting_ = true;
    // A retry that waits its turn keeps it; one in flight looks again when it is settled.
    if (!busy_ && nextAttempt_ == 0) {
        AttemptAfter(platform::SchedulerTime::zero());
    }
}

void EventSender::Restart(std::string bearerToken) {
    std::lock_guard lock(mutex_);
    token_ = std::move(bearerToken);
    workWaiting_ = true;
    retryDelay_ = settings_.firstRetryDelay;
    if (!busy_) {
        AttemptAfter(platform::SchedulerTime::zero());
    }
}

void EventSender::AttemptAfter(platform::SchedulerTime delay) {
    if (stopped_) {
        return;
    }
    if (nextAttempt_ != 0) {
        worker_->Cancel(nextAttempt_);
    }
    nextAttempt_ = worker_->Post([this] { Attempt(); }, delay);
}

void EventSender::Attempt() {
    std::string token;
    {
        std::lock_guard lock(mutex_);
        nextAttempt_ = 0;
        if (stopped_ || !workWaiting_) {
            return;
        }
        workWaiting_ = false;
        busy_ = true;
        token = token_;
    }
    try {
        outbox_.BetweenBatches();
        batch_ = outbox_.Oldest(batchLimit_, settings_.batchBytes);
    } catch (const std::exception& error) {
        LogNative(kOrigin, std::string("outbox failure: ") + error.what());
        Settle(Outcome::Failed);
        return;
    }
    if (batch_.lastSequence == 0) {
        std::lock_guard lock(mutex_);
        busy_ = false;
        if (workWaiting_) {
            AttemptAfter(platform::SchedulerTime::zero());
        }
        return;
    }
    if (batch_.events.empty()) {
        Settle(Outcome::Delivered);
        return;
    }
    platform::WebRequest request;
    request.method = "POST";
    request.url = settings_.eventsUrl;
    request.headers = {{"Authorization", "Bearer " + token}, {"Content-Type", "application/json"}};
    request.body = engine::net::EncodeEventBatch(batch_.events);
    request.timeout = settings_.requestTimeout;
    request.largestAnswer = kLargestAnswer;
    operation_ = web_.Send(std::move(request));
    AwaitAnswer();
}

void EventSender::AwaitAnswer() {
    if (!operation_->IsDone()) {
        std::lock_guard lock(mutex_);
        if (!stopped_) {
            worker_->Post([this] { AwaitAnswer(); }, kAnswerPollInterval);
        }
        return;
    }
    const auto response = operation_->Response();
    operation_.reset();
    Settle(Classify(response));
}

EventSender::Outcome EventSender::Classify(const platform::WebResponse& response) {
    if (NotTheEndpoint(response)) {
        if (!wrongEndpointLogged_) {
            wrongEndpointLogged_ = true;
            LogNative(kOrigin, "error: " + settings_.eventsUrl + " answered HTTP " +
                                   std::to_string(response.responseCode) +
                                   ", so it is not the backend's events endpoint (is the backend "
                                   "address right?); the events wait in the outbox and are "
                                   "tried again later");
        }
        return Outcome::Failed;
    }
    if (response.result == platform::WebResult::Success) {
        wrongEndpointLogged_ = false;
        return Outcome::Delivered;
    }
    if (RefusedForGood(response)) {
        LogNative(kOrigin,
                  "the backend refused " + std::to_string(batch_.events.size()) +
                      " events with HTTP " + std::to_string(response.responseCode) +
                      (batch_.events.size() > 1 ? "; sending them in smaller batches" : ""));
        return Outcome::Refused;
    }
    LogNative(kOrigin, "posting " + std::to_string(batch_.events.size()) +
                           " events failed, will retry: " + response.error);
    return Outcome::Failed;
}

// After a delivery there may be more; after a refusal the smaller part goes at once; after a
// failure the same batch waits its turn.
void EventSender::Settle(Outcome outcome) {
    if (outcome == Outcome::Refused && batch_.events.size() == 1) {
        DropRefused();
        outcome = Outcome::Delivered;
    }
    if (outcome == Outcome::Delivered) {
        try {
            outbox_.RemoveThrough(batch_.lastSequence);
        } catch (const std::exception& error) {
            LogNative(kOrigin, std::string("outbox failure: ") + error.what());
            outcome = Outcome::Failed;
        }
    }
    std::lock_guard lock(mutex_);
    busy_ = false;
    workWaiting_ = true;
    if (outcome == Outcome::Delivered) {
        batchLimit_ = settings_.batchSize;
        retryDelay_ = settings_.firstRetryDelay;
        AttemptAfter(platform::SchedulerTime::zero());
    } else if (outcome == Outcome::Refused) {
        batchLimit_ = std::max<std::size_t>(1, batch_.events.size() / 2);
        AttemptAfter(platform::SchedulerTime::zero());
    } else {
        AttemptAfter(retryDelay_);
        retryDelay_ =
            std::min<platform::SchedulerTime>(retryDelay_ * 2, settings_.longestRetryDelay);
    }
}

void EventSender::DropRefused() {
    const auto& event = batch_.events.front();
    dropped_.fetch_add(1);
    LogNative(kOrigin, "error: dropping event " + event.eventId + " (" + event.eventName +
                           "), which the backend can never accept; " +
                           std::to_string(dropped_.load()) + " dropped so far");
}

}  // namespace shoal::android
