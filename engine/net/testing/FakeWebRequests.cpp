/*
 * Stands in for the network with scripted answers. Respond and Hold set a script per URL; Send
 * records the request, looks up the script and returns an operation that is ready, withheld for
 * some polls, or held until Complete is called. One mutex guards the scripts, the recorded
 * requests and the held queues, and each operation has a lock of its own.
 */
#include "engine/net/testing/FakeWebRequests.h"

#include <optional>
#include <utility>

#include "engine/net/CompletableWebOperation.h"
#include "engine/net/WebResponses.h"

namespace shoal::engine::net::testing {

using platform::WebResponse;

// An operation whose answer is known but withheld for a number of polls, or (without an answer)
// one that waits for Complete.
class FakeWebRequests::Operation final : public platform::IWebOperation {
  public:
    Operation(std::optional<WebResponse> answer, int polls)
        : withheld_(std::move(answer)), pollsLeft_(polls) {
        if (pollsLeft_ <= 0) {
            Release();
        }
    }

    bool IsDone() const override {
        std::lock_guard lock(mutex_);
        // Each early poll uses up one count: with polls at 2, the first two calls return false and
        // the third releases the answer and returns true. Counting in a const method is why the
        // members are mutable.
        if (withheld_ && pollsLeft_ > 0) {
            --pollsLeft_;
            return false;
        }
        ReleaseLocked();
        return inner_.IsDone();
    }
    const WebResponse& Response() const override { return inner_.Response(); }
    bool Wait(std::chrono::milliseconds limit) override {
        // A waiting caller does not poll, so the answer is released at once whatever count is
        // left. A held operation has nothing to release and waits for Complete or the limit.
        Release();
        return inner_.Wait(limit);
    }
    void Complete(WebResponse response) { inner_.Complete(std::move(response)); }

  private:
    void Release() const {
        std::lock_guard lock(mutex_);
        ReleaseLocked();
    }
    void ReleaseLocked() const {
        // Clearing withheld_ makes the release happen once; later calls do nothing.
        if (withheld_) {
            inner_.Complete(std::move(*withheld_));
            withheld_.reset();
        }
    }

    mutable std::mutex mutex_;
    mutable std::optional<WebResponse> withheld_;
    mutable int pollsLeft_;
    mutable CompletableWebOperation inner_;
};

WebResponse FakeWebRequests::Ok(std::string body) {
    return Status(200, std::move(body));
}

WebResponse FakeWebRequests::Status(long code, std::string body) {
    return Answered(code, std::move(body));
}

WebResponse FakeWebRequests::Unreachable(std::string error) {
    return Unanswered(std::move(error));
}

void FakeWebRequests::Respond(const std::string& url, WebResponse response, int polls) {
    std::lock_guard lock(mutex_);
    // Replaces an earlier script for the URL, for later requests only; operations already sent
    // carry their own copy of the answer.
    scripts_[url] = Script{false, std::move(response), polls};
}

void FakeWebRequests::Hold(const std::string& url) {
    std::lock_guard lock(mutex_);
    scripts_[url] = Script{true, {}, 0};
}

bool FakeWebRequests::Complete(const std::string& url, WebResponse response) {
    std::shared_ptr<Operation> operation;
    {
        std::lock_guard lock(mutex_);
        // Held operations finish oldest first. They are filed under the key that matched the
        // script, so after Hold on "/events", a request for "/events?x=1" is completed as
        // "/events".
        auto& queue = held_[url];
        if (queue.empty()) {
            return false;
        }
        operation = std::move(queue.front());
        queue.pop_front();
    }
    operation->Complete(std::move(response));
    return true;
}

std::size_t FakeWebRequests::HeldCount(const std::string& url) const {
    std::lock_guard lock(mutex_);
    const auto found = held_.find(url);
    return found == held_.end() ? 0 : found->second.size();
}

std::vector<platform::WebRequest> FakeWebRequests::Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

std::size_t FakeWebRequests::RequestCount() const {
    std::lock_guard lock(mutex_);
    return requests_.size();
}

// Call with mutex_ held, and use the returned pointer only while it is held, as it points into
// scripts_. The matching key is left in `key`.
const FakeWebRequests::Script* FakeWebRequests::FindScript(const std::string& url,
                                                           std::string& key) const {
    key = url;
    if (auto found = scripts_.find(key); found != scripts_.end()) {
        return &found->second;
    }
    // An exact match wins over one without the query. With no '?' in the URL, find gives npos and
    // substr returns it whole, so this lookup misses again.
    key = url.substr(0, url.find('?'));
    if (auto found = scripts_.find(key); found != scripts_.end()) {
        return &found->second;
    }
    return nullptr;
}

std::shared_ptr<platform::IWebOperation> FakeWebRequests::Send(platform::WebRequest request) {
    std::lock_guard lock(mutex_);
    // Recorded before the lookup, so requests without a script are counted too.
    requests_.push_back(request);
    std::string key;
    const Script* script = FindScript(request.url, key);
    if (script == nullptr) {
        return std::make_shared<Operation>(Unreachable("no response scripted for " + request.url),
                                           0);
    }
    if (!script->held) {
        // As a real transport: an answer longer than the request takes is cut off and fails.
        if (script->response.body.size() > request.largestAnswer) {
            return std::make_shared<Operation>(TooLarge(request.largestAnswer), script->polls);
        }
        return std::make_shared<Operation>(script->response, script->polls);
    }
    auto operation = std::make_shared<Operation>(std::nullopt, 0);
    // The queue and the caller share the operation, so Complete can still finish it after the
    // caller has let go.
    held_[key].push_back(operation);
    return operation;
}

}  // namespace shoal::engine::net::testing
