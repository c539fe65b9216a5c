#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace shoal::backend {

// What one of the game's outside services (or the SDK's debug log) was handed, as the client
// reports it. `payload` is compact JSON text.
struct SinkRecord {
    std::string recordId;
    std::string deviceId;
    std::int64_t timeMs = 0;
    std::string name;
    std::string payload;

    bool operator==(const SinkRecord&) const = default;
};

inline constexpr std::array<std::string_view, 10> kSinkNames = {
    "firebase_analytics", "crashlytics", "remote_config", "functions", "adjust",
    "mediation",          "consent",     "ad_quality",    "prebid",    "debug_log"};

bool IsSinkName(std::string_view name);

// {"records": [{"record_id", "device_id", "time_ms", "name", "payload"}, ...]}. Throws
// std::invalid_argument, naming the record and the field, when anything is missing or out of
// bounds; a payload nested deeper than a few dozen levels is refused as well.
std::vector<SinkRecord> DecodeSinkBatch(std::string_view body);

}  // namespace shoal::backend
