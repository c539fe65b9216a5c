#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "backend/EventStore.h"

namespace shoal::backend {

// A small self-contained HTML table of stored events, newest last.
std::string RenderEventsPage(const std::vector<StoredEvent>& events);

}  // namespace shoal::backend
