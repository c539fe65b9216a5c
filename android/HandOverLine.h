#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/net/BackendEvent.h"

namespace shoal::android {

// One event as a line of the outbox's hand-over file: its fields in a fixed order, separated by
// tabs, with backslash, tab and line break escaped. Cheaper to write than the stored JSON, which
// the outbox writer makes from it off the main thread.
void AppendHandOverLine(std::string& line, const engine::net::BackendEvent& event);
// A whole line without its line break; nullopt when it is not one (cut short, damaged).
std::optional<engine::net::BackendEvent> ParseHandOverLine(std::string_view line);

}  // namespace shoal::android
