/*
 * Request and Now both drive Poll, which moves through three stages held in the members: asked,
 * sent and answered. One call of Poll takes at most one step, so the call that sends the request
 * never reads its answer, and Now gives no time until a later call finds the operation done.
 */
#include "sdk/backend/VelloraServerClock.h"

#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "platform/Platform.h"
#include "sdk/backend/Vellora.h"
#include "sdk/backend/VelloraServerManager.h"

namespace shoal::sdk {

VelloraServerClock::VelloraServerClock(SteadyNow steadyNow) : steadyNow_(std::move(steadyNow)) {
    if (!steadyNow_) {
        steadyNow_ = [] { return platform::Platform::Scheduler().Now(); };
    }
}

void VelloraServerClock::Request() {
    asked_ = true;
    Poll();
}

std::optional<std::chrono::system_clock::time_point> VelloraServerClock::Now() {
    Poll();
    if (!answer_) {
        return std::nullopt;
    }
    const auto elapsed = steadyNow_() - answer_->receivedAt;
    return answer_->server +
           std::chrono::duration_cast<std::chrono::system_clock::duration>(elapsed);
}

void VelloraServerClock::Poll() {
    if (!asked_) {
        return;
    }
    if (!operation_) {
        // Before the backend client starts there is no token, host or transport to ask with.
        if (Vellora::Static().CurrentState != Vellora::State::Initial) {
            operation_ = VelloraServerManager::SendInfoRequest();
            sentAt_ = steadyNow_();
        }
        return;
    }
    // The first good answer is final: once it is set, nothing is sent or read again.
    if (answer_ || !operation_->IsDone()) {
        return;
    }
    const std::int32_t seconds = VelloraServerManager::ReadServerTime(operation_->Response());
    if (seconds <= 0) {
        engine::Log::Info("the backend did not tell its time; the device clock stands alone");
        // With asked_ cleared, later Now calls return without a time instead of logging this on
        // every poll.
        asked_ = false;
        return;
    }
    const auto receivedAt = steadyNow_();
    // With 1000 seconds in the answer and 300 ms between sending and this poll, the result is
    // 1001.3 s; a Now call two seconds later gives 1003.3 s. receivedAt is when the poll noticed
    // the answer, so rare polling pushes the estimate later.
    const auto latest =
        std::chrono::seconds(seconds) + std::chrono::seconds(1) +
        std::chrono::duration_cast<std::chrono::system_clock::duration>(receivedAt - sentAt_);
    answer_ = Answer{std::chrono::system_clock::time_point(latest), receivedAt};
}

}  // namespace shoal::sdk
