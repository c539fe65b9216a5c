/*
 * Answers each request with a connection error, posted to the scheduler with the configured
 * latency. Send returns an unfinished operation, and the posted task fills it in later.
 */
#include "engine/net/OfflineWebRequests.h"

#include <atomic>

#include "engine/net/WebResponses.h"

namespace shoal::engine::net {
namespace {

class ScheduledAnswer final : public platform::IWebOperation {
  public:
    bool IsDone() const override { return done_.load(); }
    const platform::WebResponse& Response() const override { return response_; }
    bool Wait(std::chrono::milliseconds) override { return IsDone(); }

    // Written before the flag is published, so a reader that saw IsDone() needs no lock.
    void Arrive(platform::WebResponse response) {
        response_ = std::move(response);
        done_.store(true);
    }

  private:
    std::atomic<bool> done_{false};
    platform::WebResponse response_;
};

}  // namespace

std::shared_ptr<platform::IWebOperation> OfflineWebRequests::Send(platform::WebRequest request) {
    auto answer = std::make_shared<ScheduledAnswer>();
    scheduler_.Post(
        [answer, url = std::move(request.url)] {
            answer->Arrive(Unanswered("offline: no backend for " + url));
        },
        latency_);
    return answer;
}

}  // namespace shoal::engine::net
