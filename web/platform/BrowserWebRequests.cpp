#include "web/platform/BrowserWebRequests.h"

#include <emscripten.h>
#include <emscripten/threading.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/net/CompletableWebOperation.h"
#include "engine/net/RequestUrlPolicy.h"
#include "engine/net/WebResponses.h"
#include "web/platform/MallocText.h"

namespace shoal::web {
struct Transfer;
}  // namespace shoal::web

// web/platform/fetch.js
extern "C" void shoal_fetch(shoal::web::Transfer* transfer, const char* method, const char* headers,
                            const char* url, const char* body, std::size_t size,
                            double timeoutMilliseconds, double largestAnswer);

namespace shoal::web {

using engine::net::CompletableWebOperation;

// A request on its way: owned by the page's fetch from the start until its answer.
struct Transfer {
    platform::WebRequest request;
    std::string headers;  // JSON [[name, value], ...]
    std::shared_ptr<CompletableWebOperation> operation;
};

namespace {

void StartOnMainThread(Transfer* transfer) {
    const platform::WebRequest& request = transfer->request;
    shoal_fetch(transfer, request.method.c_str(), transfer->headers.c_str(), request.url.c_str(),
                request.body.data(), request.body.size(),
                static_cast<double>(request.timeout.count()),
                static_cast<double>(request.largestAnswer));
}

}  // namespace

std::shared_ptr<platform::IWebOperation> BrowserWebRequests::Send(platform::WebRequest request) {
    auto operation = std::make_shared<CompletableWebOperation>();
    if (auto refusal = engine::net::RefusalReason(request.url)) {
        operation->Complete(engine::net::Unanswered(std::move(*refusal)));
        return operation;
    }
    nlohmann::json headers = nlohmann::json::array();
    for (const auto& [name, value] : request.headers) {
        headers.push_back({name, value});
    }
    auto transfer = std::make_unique<Transfer>();
    transfer->headers = headers.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    transfer->request = std::move(request);
    transfer->operation = operation;
    // fetch exists only on the page's main thread; the call returns at once on every thread.
    emscripten_async_run_in_main_runtime_thread(EM_FUNC_SIG_VI, StartOnMainThread,
                                                transfer.release());
    return operation;
}

}  // namespace shoal::web

// The answers, called by the page's fetch on the main thread.
extern "C" {

EMSCRIPTEN_KEEPALIVE void shoal_web_request_answered(shoal::web::Transfer* transfer, int status,
                                                     char* body, int size) {
    const std::unique_ptr<shoal::web::Transfer> owned(transfer);
    const std::unique_ptr<char, decltype(&std::free)> bytes(body, &std::free);
    owned->operation->Complete(shoal::engine::net::Answered(
        status, std::string(bytes.get(), static_cast<std::size_t>(size))));
}

EMSCRIPTEN_KEEPALIVE void shoal_web_request_too_large(shoal::web::Transfer* transfer) {
    const std::unique_ptr<shoal::web::Transfer> owned(transfer);
    owned->operation->Complete(shoal::engine::net::TooLarge(owned->request.largestAnswer));
}

EMSCRIPTEN_KEEPALIVE void shoal_web_request_failed(shoal::web::Transfer* transfer, char* why) {
    const std::unique_ptr<shoal::web::Transfer> owned(transfer);
    // The browser tells a page no more than this about a refused connection or a CORS refusal.
    owned->operation->Complete(
        shoal::engine::net::Unanswered(shoal::web::TakeMallocText(why).value_or("")));
}

}  // extern "C"
