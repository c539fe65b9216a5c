#pragma once

#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace shoal::platform {
class IApplication;
}

namespace shoal::sdk {

class ILoggerService;

struct BuildInfo {
    std::string Id;
    std::string GitRef;
};

void from_json(const nlohmann::json& j, BuildInfo& r);

class IBuildInfoService {
  public:
    virtual ~IBuildInfoService() = default;
    virtual bool IsAvailable() const = 0;
    virtual const std::optional<BuildInfo>& GetBuildInfo() const = 0;
};

// The build id and source revision that the build packages as the "CorvaneBuildInfo" resource.
class BuildInfoService final : public IBuildInfoService {
  public:
    static constexpr const char* ResourceName = "CorvaneBuildInfo";

    // A damaged resource counts as absent (with an error line) instead of stopping start-up: the
    // build id only labels analytics, it is not worth an SDK that never initialises.
    BuildInfoService(const platform::IApplication& application, ILoggerService& logger);

    bool IsAvailable() const override { return _buildInfo.has_value(); }
    const std::optional<BuildInfo>& GetBuildInfo() const override { return _buildInfo; }

  private:
    std::optional<BuildInfo> _buildInfo;
};

}  // namespace shoal::sdk
