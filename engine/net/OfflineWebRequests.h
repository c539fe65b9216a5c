#pragma once

#include <chrono>
#include <memory>

#include "platform/IScheduler.h"
#include "platform/IWebRequests.h"

namespace shoal::engine::net {

// No network at all, for a sealed run (the simulator without a backend): every request finds no
// one to answer it, as a refused connection does, once `latency` of scheduler time has passed;
// the answer comes through the scheduler, so in game time it arrives at the same frame of every
// run. Waiting passes no scheduler time, so Wait only tells whether the answer is in.
class OfflineWebRequests final : public platform::IWebRequests {
  public:
    OfflineWebRequests(platform::IScheduler& scheduler, std::chrono::milliseconds latency)
        : scheduler_(scheduler), latency_(latency) {}

    std::shared_ptr<platform::IWebOperation> Send(platform::WebRequest request) override;

  private:
    platform::IScheduler& scheduler_;
    const std::chrono::milliseconds latency_;
};

}  // namespace shoal::engine::net
