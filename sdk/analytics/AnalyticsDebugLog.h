#pragma once

#include <string>

namespace shoal::sdk {

// Analytics debug lines go to the console at plain level, and to the debug-log sink where one is
// installed.
void WriteAnalyticsDebugLine(const std::string& line);

}  // namespace shoal::sdk
