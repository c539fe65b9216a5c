/*
 * Asks the backend's info endpoint for its time, either blocking through GetServerTime or in two
 * halves, SendInfoRequest and ReadServerTime, for a caller that polls. Both ways share the same
 * request and the same reading, and failures end as -1 rather than as an exception from the
 * parser.
 */
#include "sdk/backend/VelloraServerManager.h"

#include <chrono>

#include "engine/core/Log.h"
#include "platform/Platform.h"
#include "sdk/backend/BackendSettings.h"
#include "sdk/backend/Vellora.h"
#include "sdk/backend/VelloraRemoteJSONConfig.h"
#include "sdk/core/CorvaneUtils.h"

namespace shoal::sdk {

std::int32_t VelloraServerManager::GetServerTime() {
    const auto operation = SendInfoRequest();
    // A little beyond the request's own time-out, so the transport reports it, not this wait.
    if (!operation->Wait(std::chrono::milliseconds(RequestTimeoutMs + 500))) {
        // Reached when the operation is still not done after 3500 ms, which is 3000 + 500.
        return -1;
    }
    return ReadServerTime(operation->Response());
}

std::shared_ptr<platform::IWebOperation> VelloraServerManager::SendInfoRequest() {
    platform::WebRequest request;
    request.url = BackendSettings::Current().infoHost + "/info";
    // The token is read at the moment of sending, so the backend client has to be started first;
    // VelloraServerClock waits for that.
    request.headers.emplace_back("Authorization", "Bearer " + Vellora::Static().appToken);
    request.timeout = std::chrono::milliseconds(RequestTimeoutMs);
    request.largestAnswer = LargestAnswer;
    return platform::Platform::Web().Send(std::move(request));
}

std::int32_t VelloraServerManager::ReadServerTime(const platform::WebResponse& response) {
    // The transport's success and the HTTP status are separate conditions, and the body is parsed
    // only when both hold.
    if (response.result != platform::WebResult::Success || response.responseCode != 200) {
        return -1;
    }
    try {
        return CorvaneUtils::FromJson<VelloraServerTime>(response.body).ts_int;
    } catch (const std::exception& error) {
        engine::Log::Info(std::string("Error parsing server response: ") + error.what());
        return -1;
    }
}

}  // namespace shoal::sdk
