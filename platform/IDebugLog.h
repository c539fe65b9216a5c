#pragma once

#include <string>

namespace shoal::platform {

// Where a copy of the SDK's analytics debug lines goes, beside the engine console.
class IDebugLog {
  public:
    virtual ~IDebugLog() = default;
    virtual void Write(const std::string& line) = 0;
};

}  // namespace shoal::platform
