/*
 * Converts the device profile to and from JSON and moves it between memory and disk. Load and Save
 * report file and parse errors in the log instead of throwing, so a bad disk costs the profile but
 * not the run. Load does not apply IsPlausibleDeviceId; checking the id is up to its caller.
 */
#include "sdk/backend/VelloraSavedSettings.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "sdk/core/CorvaneUtils.h"
#include "sdk/core/JsonFields.h"

namespace shoal::sdk {

void from_json(const nlohmann::json& j, VelloraSavedSettings& r) {
    ReadField(j, "deviceId", r.deviceId);
    ReadField(j, "source", r.source);
    ReadField(j, "campaign", r.campaign);
    ReadField(j, "creative", r.creative);
    ReadField(j, "tracker", r.tracker);
    ReadField(j, "externalDeviceId", r.externalDeviceId);
    ReadField(j, "sourceAppId", r.sourceAppId);
    ReadField(j, "level", r.level);
    ReadField(j, "stage", r.stage);
    ReadField(j, "trackingPopupShown", r.trackingPopupShown);
    ReadField(j, "noads", r.noads);
}

// ordered_json keeps the keys in the order of insertion, where plain json would sort them by name.
// dump() throws on a string that is not valid UTF-8; Save catches that, a direct caller has to do
// it itself.
std::string VelloraSavedSettings::ToJson() const {
    nlohmann::ordered_json j;
    j["deviceId"] = deviceId;
    j["source"] = source;
    j["campaign"] = campaign;
    j["creative"] = creative;
    j["tracker"] = tracker;
    j["externalDeviceId"] = externalDeviceId;
    j["sourceAppId"] = sourceAppId;
    j["level"] = level;
    j["stage"] = stage;
    j["trackingPopupShown"] = trackingPopupShown;
    j["noads"] = noads;
    return j.dump();
}

bool VelloraSavedSettings::IsPlausibleDeviceId(std::string_view id) {
    // Both ends of the range are inclusive: 128 characters pass, 129 do not.
    if (id.empty() || id.size() > LongestDeviceId) {
        return false;
    }
    // Explicit ranges keep the test independent of the locale and well defined for negative char
    // values, unlike std::isalnum. "ab-12" passes, "ab 12" fails at the space.
    return std::all_of(id.begin(), id.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '-' || c == '_' || c == '.' || c == ':';
    });
}

VelloraSavedSettings VelloraSavedSettings::Load(const std::string& path) {
    std::error_code error;
    // The error_code overload does not throw; a path that cannot be examined gives false and so
    // yields defaults without a log line.
    if (!std::filesystem::exists(path, error)) {
        return {};
    }
    try {
        std::ifstream file(path, std::ios::binary);
        if (!file) {
            throw std::runtime_error("cannot open " + path);
        }
        std::stringstream text;
        text << file.rdbuf();
        return CorvaneUtils::FromJson<VelloraSavedSettings>(text.str());
    } catch (const std::exception&) {
        engine::Log::Info("Vellora save file was invalid!");
        return {};
    }
}

void VelloraSavedSettings::Save(const std::string& path) const {
    try {
        // The temporary file sits beside the target, so the rename stays within one folder.
        const std::string temporary = path + ".tmp";
        {
            std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
            file << ToJson();
            // Flushing before the test brings a full disk to light here; an error first met in the
            // destructor would go unnoticed and the rename would install a short file. The inner
            // block closes the stream before the rename.
            file.flush();
            if (!file) {
                throw std::runtime_error("cannot write " + temporary);
            }
        }
        std::filesystem::rename(temporary, path);
    } catch (const std::exception& error) {
        engine::Log::Info(std::string("Setting save exception: ") + error.what());
    }
}

}  // namespace shoal::sdk
