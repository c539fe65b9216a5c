#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "backend/EventStore.h"
#include "backend/SinkStore.h"

namespace shoal::backend {

// One installation on one page: a column per sink (in the order of kSinkNames) and one of the
// backend events, each newest first as given. Every text is escaped.
std::string RenderSinksPage(std::string_view deviceId, const std::vector<StoredSinkRecord>& records,
                            const std::vector<StoredEvent>& events);

// The installations to choose from, each a link to its sinks page.
std::string RenderDevicePicker(const std::vector<std::string>& devices);

}  // namespace shoal::backend
