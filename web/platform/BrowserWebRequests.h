#pragma once

#include "platform/IWebRequests.h"

namespace shoal::web {

// Web requests through the page's fetch. Any thread may send; the request starts on the page's
// main thread, and its answer arrives there between frames, so a Wait on the main thread itself
// only runs out its limit. The same rule as the desktop's holds for where requests may go
// (https, or plain http to this machine), and the browser adds its own: a request to another
// origin needs that origin's consent (CORS).
class BrowserWebRequests final : public platform::IWebRequests {
  public:
    std::shared_ptr<platform::IWebOperation> Send(platform::WebRequest request) override;
};

}  // namespace shoal::web
