#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

#include "platform/IWebRequests.h"

namespace shoal::engine::net {

// A web operation that some other thread finishes. The response is written once, before the done
// flag is published, so a reader that saw IsDone() true may read it without a lock.
class CompletableWebOperation final : public platform::IWebOperation {
  public:
    bool IsDone() const override;
    const platform::WebResponse& Response() const override;
    bool Wait(std::chrono::milliseconds limit) override;

    // Only the first call counts: a late answer cannot overwrite a cancellation, or the reverse.
    void Complete(platform::WebResponse response);

  private:
    std::mutex mutex_;
    std::condition_variable completed_;
    std::atomic<bool> done_{false};
    platform::WebResponse response_;
};

}  // namespace shoal::engine::net
