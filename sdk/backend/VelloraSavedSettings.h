#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace shoal::sdk {

// The backend client's small device profile, kept as JSON in the persistent data folder.
struct VelloraSavedSettings {
    std::string deviceId;
    std::string source;
    std::string campaign;
    std::string creative;
    std::string tracker;
    std::string externalDeviceId;
    std::string sourceAppId;
    std::int32_t level = 0;
    std::int32_t stage = 0;
    bool trackingPopupShown = false;
    bool noads = false;

    static constexpr std::size_t LongestDeviceId = 128;

    // Keys in field order.
    std::string ToJson() const;

    // What a device id of any platform looks like: 1 to 128 letters, digits, '-', '_', '.' or
    // ':'. Anything else in the file cannot be this device's id, and every event carrying it
    // would be refused.
    static bool IsPlausibleDeviceId(std::string_view id);

    // Defaults when the file is absent; defaults and a console line when it is damaged.
    static VelloraSavedSettings Load(const std::string& path);
    // Replaces the file in one step, so a crash mid-write leaves the previous profile intact.
    void Save(const std::string& path) const;
};

void from_json(const nlohmann::json& j, VelloraSavedSettings& r);

}  // namespace shoal::sdk
