#pragma once

#include <memory>

#include "platform/IWebRequests.h"

namespace shoal::engine::net {

// Web requests over libcurl. One worker thread drives every transfer through a curl multi handle,
// so Send never blocks its caller. Certificates are always verified; plain http is refused unless
// the host is this machine (see RequestUrlPolicy). Transfers still running when the object is
// destroyed end as connection errors.
class CurlWebRequests final : public platform::IWebRequests {
  public:
    CurlWebRequests();
    ~CurlWebRequests() override;
    CurlWebRequests(const CurlWebRequests&) = delete;
    CurlWebRequests& operator=(const CurlWebRequests&) = delete;

    std::shared_ptr<platform::IWebOperation> Send(platform::WebRequest request) override;

  private:
    class Worker;
    std::unique_ptr<Worker> worker_;
};

}  // namespace shoal::engine::net
