// The body of a sink upload to the development backend ({"records": [...]}), stored and then
// listed back for the installation of its first record.
#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>

#include "fuzz/support/LoopbackBackend.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using shoal::fuzz::LoopbackBackend;
    auto& backend = LoopbackBackend::Shared();
    const std::string body = shoal::fuzz::Text(data, size);
    const auto upload = backend.Exchange(LoopbackBackend::Request("POST", "/sinks/adjust", body));
    LoopbackBackend::Require(LoopbackBackend::Status(upload) < 500, "the upload failed", upload);
    // The device id as the page would ask for it: escaped, whatever bytes it holds.
    std::string device = "fuzz-device";
    const auto parsed = nlohmann::json::parse(body, nullptr, false);
    if (parsed.is_object() && parsed.contains("records") && parsed["records"].is_array() &&
        !parsed["records"].empty() && parsed["records"][0].is_object() &&
        parsed["records"][0].value("device_id", nlohmann::json()).is_string()) {
        device = parsed["records"][0]["device_id"].get<std::string>();
    }
    std::string escaped;
    for (const unsigned char c : device) {
        constexpr char kHex[] = "0123456789ABCDEF";
        escaped += {'%', kHex[c >> 4], kHex[c & 0xF]};
    }
    const auto list = backend.Answered(
        LoopbackBackend::Request("GET", "/sinks?device_id=" + escaped + "&limit=5"));
    LoopbackBackend::Require(LoopbackBackend::Status(list) == 200, "the list failed", list);
    return 0;
}
