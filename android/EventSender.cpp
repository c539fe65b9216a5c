#include "android/EventSender.h"

#include <algorithm>
#include <utility>

#include "android/NativeLog.h"

namespace shoal::android {
namespace {

constexpr const char* kOrigin = "EventSender";
constexpr std::chrono::milliseconds kStopCheckInterval{50};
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
                         EventSenderSettings settings, std::string bearerToken)
    : outbox_(outbox),
      web_(web),
      settings_(std::move(settings)),
      token_(std::move(bearerToken)),
      retryDelay_(settings_.firstRetryDelay),
      batchLimit_(settings_.batchSize),
      thread_([this] { Run(); }) {}

EventSender::~EventSender() {
    Stop();
}

void EventSender::Stop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) {
        thread_.join();
    }
}

void EventSender::Notify() {
    {
        std::lock_guard lock(mutex_);
        workWaiting_ = true;
    }
    wake_.notify_all();
}

void EventSender::Restart(std::string bearerToken) {
    {
        std::lock_guard lock(mutex_);
        token_ = std::move(bearerToken);
        workWaiting_ = true;
        notBefore_ = {};
        retryDelay_ = settings_.firstRetryDelay;
    }
    wake_.notify_all();
}

void EventSender::Run() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stopping_ || workWaiting_; });
        // Restart may pull the retry time forward while this waits, so the deadline is re-read.
        while (!stopping_ && std::chrono::steady_clock::now() < notBefore_) {
            wake_.wait_until(lock, notBefore_);
        }
        if (stopping_) {
            return;
        }
        workWaiting_ = false;
        const std::string token = token_;
        lock.unlock();

        Outcome outcome = Outcome::Failed;
        try {
            outbox_.BetweenBatches();
            const auto batch = outbox_.Oldest(batchLimit_, settings_.batchBytes);
            if (batch.lastSequence == 0) {
                lock.lock();
                continue;
            }
            outcome = batch.events.empty() ? Outcome::Delivered : Post(batch, token);
            if (outcome == Outcome::Refused && batch.events.size() == 1) {
                DropRefused(batch);
                outcome = Outcome::Delivered;
            }
            if (outcome == Outcome::Delivered) {
                outbox_.RemoveThrough(batch.lastSequence);
            }
            if (outcome == Outcome::Refused) {
                batchLimit_ = std::max<std::size_t>(1, batch.events.size() / 2);
            }
        } catch (const std::exception& error) {
            LogNative(kOrigin, std::string("outbox failure: ") + error.what());
        }

        lock.lock();
        if (outcome == Outcome::Stopped) {
            return;
        }
        // After a delivery there may be more; after a refusal the smaller part goes at once; after
        // a failure the same batch waits its turn.
        workWaiting_ = true;
        if (outcome == Outcome::Delivered) {
            batchLimit_ = settings_.batchSize;
            retryDelay_ = settings_.firstRetryDelay;
            notBefore_ = {};
        } else if (outcome == Outcome::Refused) {
            notBefore_ = {};
        } else {
            notBefore_ = std::chrono::steady_clock::now() + retryDelay_;
            retryDelay_ = std::min(retryDelay_ * 2, settings_.longestRetryDelay);
        }
    }
}

EventSender::Outcome EventSender::Post(const EventOutbox::Batch& batch, const std::string& token) {
    platform::WebRequest request;
    request.method = "POST";
    request.url = settings_.eventsUrl;
    request.headers = {{"Authorization", "Bearer " + token}, {"Content-Type", "application/json"}};
    request.body = engine::net::EncodeEventBatch(batch.events);
    request.timeout = settings_.requestTimeout;
    request.largestAnswer = kLargestAnswer;
    const auto operation = web_.Send(std::move(request));
    while (!operation->Wait(kStopCheckInterval)) {
        if (stopping_) {
            return Outcome::Stopped;
        }
    }
    const auto& response = operation->Response();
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
                  "the backend refused " + std::to_string(batch.events.size()) +
                      " events with HTTP " + std::to_string(response.responseCode) +
                      (batch.events.size() > 1 ? "; sending them in smaller batches" : ""));
        return Outcome::Refused;
    }
    LogNative(kOrigin, "posting " + std::to_string(batch.events.size()) +
                           " events failed, will retry: " + response.error);
    return Outcome::Failed;
}

void EventSender::DropRefused(const EventOutbox::Batch& batch) {
    const auto& event = batch.events.front();
    dropped_.fetch_add(1);
    LogNative(kOrigin, "error: dropping event " + event.eventId + " (" + event.eventName +
                           "), which the backend can never accept; " +
                           std::to_string(dropped_.load()) + " dropped so far");
}

}  // namespace shoal::android
