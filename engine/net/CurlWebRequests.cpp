/*
 * Sends web requests through libcurl on one worker thread. Send checks the URL, wraps the request
 * in a Transfer and queues it; the worker adopts queued transfers into its multi handle, drives
 * them and completes each operation with an answer or an error. Callers and worker share just the
 * incoming queue and the stop flag, both under the worker's mutex. On destruction the worker
 * cancels what is left, so nobody waits on an operation that can no longer finish.
 */
#include "engine/net/CurlWebRequests.h"

#include <curl/curl.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

#include "engine/net/CompletableWebOperation.h"
#include "engine/net/RequestUrlPolicy.h"
#include "engine/net/WebResponses.h"

namespace shoal::engine::net {
namespace {

using platform::WebRequest;

void InitialiseCurlOnce() {
    static std::once_flag once;
    // If initialisation throws, call_once leaves the flag unset, and the next construction tries
    // again.
    std::call_once(once, [] {
        if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
            throw std::runtime_error("libcurl could not be initialised");
        }
    });
}

// One request in flight: the easy handle and everything it points into.
class Transfer {
  public:
    Transfer(WebRequest request, std::shared_ptr<CompletableWebOperation> operation)
        : request_(std::move(request)), operation_(std::move(operation)), easy_(curl_easy_init()) {
        if (easy_ == nullptr) {
            throw std::runtime_error("libcurl could not create a transfer");
        }
        // Configure hands curl pointers to this object and its members, so a Transfer must keep
        // its address; it is therefore not copyable and travels in a unique_ptr.
        Configure();
    }
    ~Transfer() {
        // The handle goes first, because it still refers to the header list, which curl does not
        // copy.
        curl_easy_cleanup(easy_);
        curl_slist_free_all(headers_);
    }
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    CURL* Handle() const { return easy_; }

    void Finish(CURLcode code) {
        // tooLarge_ is tested before the code, since a body refused by AppendBody reaches this
        // point as an ordinary write error. CURLE_FILESIZE_EXCEEDED covers a size announced in
        // advance.
        if (tooLarge_ || code == CURLE_FILESIZE_EXCEEDED) {
            operation_->Complete(TooLarge(request_.largestAnswer));
            return;
        }
        if (code != CURLE_OK) {
            const std::string detail =
                errorText_[0] != '\0' ? errorText_ : curl_easy_strerror(code);
            operation_->Complete(Unanswered(detail));
            return;
        }
        long status = 0;
        curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
        operation_->Complete(Answered(status, std::move(body_)));
    }

    void Cancel() { operation_->Complete(Unanswered("request cancelled at shut-down")); }

  private:
    // Taking fewer bytes than offered makes curl end the transfer with a write error.
    static size_t AppendBody(char* data, size_t size, size_t count, void* target) {
        auto& transfer = *static_cast<Transfer*>(target);
        const size_t bytes = size * count;
        // Comparing with the room left avoids an overflowing sum, and body_ never grows past the
        // limit, so the subtraction cannot wrap. With a limit of 10 and 8 bytes held, 2 more are
        // taken and 3 are refused.
        if (bytes > transfer.request_.largestAnswer - transfer.body_.size()) {
            transfer.tooLarge_ = true;
            return 0;
        }
        transfer.body_.append(data, bytes);
        return bytes;
    }

    void Configure() {
        // A zero time-out means "wait forever" to curl; no request of ours may do that.
        const auto timeout = std::max<long>(1, static_cast<long>(request_.timeout.count()));
        curl_easy_setopt(easy_, CURLOPT_URL, request_.url.c_str());
        curl_easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, "http,https");
        // Send checks only the URL it was given, so a followed redirect would reach an unchecked
        // one. A 3xx answer goes back to the caller as it is.
        curl_easy_setopt(easy_, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYHOST, 2L);
        // Keeps curl from using signals for time-outs, which does not work well in a program with
        // several threads.
        curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy_, CURLOPT_TIMEOUT_MS, timeout);
        curl_easy_setopt(easy_, CURLOPT_ERRORBUFFER, errorText_);
        curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &Transfer::AppendBody);
        curl_easy_setopt(easy_, CURLOPT_WRITEDATA, this);
        // An answer that announces a larger size is refused before its body is read.
        curl_easy_setopt(easy_, CURLOPT_MAXFILESIZE_LARGE,
                         static_cast<curl_off_t>(request_.largestAnswer));
        curl_easy_setopt(easy_, CURLOPT_PRIVATE, this);
        for (const auto& [name, value] : request_.headers) {
            const std::string line = name + ": " + value;
            // curl_slist_append copies the line, so the local string may go; the list itself must
            // live as long as the transfer.
            headers_ = curl_slist_append(headers_, line.c_str());
        }
        curl_easy_setopt(easy_, CURLOPT_HTTPHEADER, headers_);
        if (request_.method == "GET") {
            curl_easy_setopt(easy_, CURLOPT_HTTPGET, 1L);
        } else if (request_.method == "POST") {
            // The explicit size lets the body contain zero bytes, where curl would otherwise
            // measure it with strlen. POSTFIELDS keeps only the pointer, so request_ has to
            // outlive the transfer.
            curl_easy_setopt(easy_, CURLOPT_POSTFIELDSIZE_LARGE,
                             static_cast<curl_off_t>(request_.body.size()));
            curl_easy_setopt(easy_, CURLOPT_POSTFIELDS, request_.body.data());
        } else {
            // Replaces the method name on the request line; POSTFIELDS below adds a body without
            // changing that name back to POST.
            curl_easy_setopt(easy_, CURLOPT_CUSTOMREQUEST, request_.method.c_str());
            if (!request_.body.empty()) {
                curl_easy_setopt(easy_, CURLOPT_POSTFIELDSIZE_LARGE,
                                 static_cast<curl_off_t>(request_.body.size()));
                curl_easy_setopt(easy_, CURLOPT_POSTFIELDS, request_.body.data());
            }
        }
    }

    WebRequest request_;
    std::shared_ptr<CompletableWebOperation> operation_;
    CURL* easy_;
    curl_slist* headers_ = nullptr;
    std::string body_;
    bool tooLarge_ = false;
    char errorText_[CURL_ERROR_SIZE] = {};
};

}  // namespace

// Owns the multi handle and the thread that drives it. Other threads only queue transfers, set the
// stop flag and call curl_multi_wakeup, which curl allows from any thread.
class CurlWebRequests::Worker {
  public:
    Worker() : multi_(curl_multi_init()) {
        if (multi_ == nullptr) {
            throw std::runtime_error("libcurl could not create a multi handle");
        }
        // Started last, once the multi handle that Run uses is known to exist.
        thread_ = std::thread([this] { Run(); });
    }

    ~Worker() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        curl_multi_wakeup(multi_);
        // The flag must be set before the wake-up, or the thread could poll again without seeing
        // it. Joining comes before the cleanup because Run uses multi_ until it returns.
        thread_.join();
        curl_multi_cleanup(multi_);
    }

    void Add(std::unique_ptr<Transfer> transfer) {
        {
            std::lock_guard lock(mutex_);
            incoming_.push_back(std::move(transfer));
        }
        // Interrupts the poll so that the transfer starts now rather than up to a second later.
        curl_multi_wakeup(multi_);
    }

  private:
    void Run() {
        while (AdoptIncoming()) {
            int running = 0;
            curl_multi_perform(multi_, &running);
            CollectFinished();
            constexpr int kIdlePollMs = 1000;
            // Returns early on socket activity or a wake-up, so the second is only the longest
            // idle wait.
            curl_multi_poll(multi_, nullptr, 0, kIdlePollMs, nullptr);
        }
        for (auto& [handle, transfer] : active_) {
            // A handle must leave the multi handle before its Transfer is destroyed and cleans it
            // up.
            curl_multi_remove_handle(multi_, handle);
            transfer->Cancel();
        }
        active_.clear();
        // Transfers queued after the last adoption never reached curl, but their callers still
        // need an answer.
        std::lock_guard lock(mutex_);
        for (auto& transfer : incoming_) {
            transfer->Cancel();
        }
        incoming_.clear();
    }

    // Returns false once the worker is asked to stop.
    bool AdoptIncoming() {
        std::vector<std::unique_ptr<Transfer>> adopted;
        {
            std::lock_guard lock(mutex_);
            if (stopping_) {
                return false;
            }
            // Swapping empties the queue in one step, so the lock is not held during the curl
            // calls below and Add is not kept waiting.
            adopted.swap(incoming_);
        }
        for (auto& transfer : adopted) {
            CURL* handle = transfer->Handle();
            if (curl_multi_add_handle(multi_, handle) != CURLM_OK) {
                // The transfer is not in active_, so CollectFinished would never see it; it has to
                // be finished here.
                transfer->Finish(CURLE_FAILED_INIT);
                continue;
            }
            active_.emplace(handle, std::move(transfer));
        }
        return true;
    }

    void CollectFinished() {
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(multi_, &queued)) {
            if (message->msg != CURLMSG_DONE) {
                continue;
            }
            CURL* handle = message->easy_handle;
            // Copied out first, because removing the handle invalidates the message.
            const CURLcode code = message->data.result;
            curl_multi_remove_handle(multi_, handle);
            auto found = active_.find(handle);
            if (found != active_.end()) {
                found->second->Finish(code);
                active_.erase(found);
            }
        }
    }

    CURLM* multi_;
    std::mutex mutex_;
    bool stopping_ = false;
    std::vector<std::unique_ptr<Transfer>> incoming_;
    std::map<CURL*, std::unique_ptr<Transfer>> active_;  // worker thread only
    std::thread thread_;
};

CurlWebRequests::CurlWebRequests() {
    InitialiseCurlOnce();
    worker_ = std::make_unique<Worker>();
}

CurlWebRequests::~CurlWebRequests() = default;

std::shared_ptr<platform::IWebOperation> CurlWebRequests::Send(platform::WebRequest request) {
    auto operation = std::make_shared<CompletableWebOperation>();
    // Refusals and set-up failures come back as operations that are already complete, so callers
    // handle them like any connection error.
    if (auto refusal = RefusalReason(request.url)) {
        operation->Complete(Unanswered(std::move(*refusal)));
        return operation;
    }
    try {
        worker_->Add(std::make_unique<Transfer>(std::move(request), operation));
    } catch (const std::exception& error) {
        operation->Complete(Unanswered(error.what()));
    }
    return operation;
}

}  // namespace shoal::engine::net
