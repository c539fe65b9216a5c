// The backend's answer to the server-time request.
#include <cstddef>
#include <cstdint>

#include "engine/net/testing/FakeWebRequests.h"
#include "fuzz/support/FuzzInput.h"
#include "platform/Platform.h"
#include "sdk/backend/BackendSettings.h"
#include "sdk/backend/VelloraServerManager.h"
#include "support/FakeApplication.h"

// Serves the input as the body of an Ok answer to the "/info" address on the info host, then has
// the manager ask for the server time. The answer is registered before the request, and Clear runs
// while the installed local fakes still exist.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using shoal::engine::net::testing::FakeWebRequests;
    shoal::fuzz::QuietLogs();
    shoal::sdk::testing::FakeApplication application;
    FakeWebRequests web;
    web.Respond(shoal::sdk::BackendSettings::Current().infoHost + "/info",
                FakeWebRequests::Ok(shoal::fuzz::Text(data, size)));
    shoal::platform::Platform::Install({nullptr, &application, &web, nullptr});
    shoal::sdk::VelloraServerManager::GetServerTime();
    shoal::platform::Platform::Clear();
    return 0;
}
