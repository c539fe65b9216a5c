/*
 * Loads the packaged build id and revision once, in the constructor, and keeps them for the life
 * of the service.
 */
#include "sdk/core/BuildInfoService.h"

#include <nlohmann/json.hpp>

#include "platform/IApplication.h"
#include "sdk/core/CorvaneUtils.h"
#include "sdk/core/JsonFields.h"
#include "sdk/logging/ILoggerService.h"

namespace shoal::sdk {

void from_json(const nlohmann::json& j, BuildInfo& r) {
    ReadField(j, "id", r.Id);
    ReadField(j, "git_ref", r.GitRef);
}

BuildInfoService::BuildInfoService(const platform::IApplication& application,
                                   ILoggerService& logger) {
    const auto text = application.LoadTextResource(ResourceName);
    if (!text) {
        return;
    }
    try {
        // The assignment happens only after parsing succeeds, so after a throw _buildInfo is still
        // empty and IsAvailable() returns false, as it does for an absent resource.
        _buildInfo = CorvaneUtils::FromJson<BuildInfo>(*text);
    } catch (const std::exception& error) {
        logger.LogError("Corvane", std::string("CorvaneBuildInfo is malformed: ") + error.what());
    }
}

}  // namespace shoal::sdk
