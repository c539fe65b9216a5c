#include "backend/EventsPage.h"

#include "engine/core/MarkupText.h"

#include <string>

namespace shoal::backend {

std::string RenderEventsPage(const std::vector<StoredEvent>& events) {
    std::string page =
        "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Shoal backend events</title>"
        "<style>body{font-family:sans-serif}table{border-collapse:collapse}"
        "td,th{border:1px solid #ccc;padding:2px 6px;font-size:13px;vertical-align:top}"
        "</style></head><body>\n<h1>Stored events</h1>\n<p>" +
        std::to_string(events.size()) +
        " shown</p>\n<table>\n<tr><th>received (ms)</th><th>event</th><th>game</th>"
        "<th>level</th><th>stage</th><th>context</th><th>fps</th><th>app version</th>"
        "<th>device id</th><th>idfa</th><th>source</th><th>campaign</th><th>event id</th></tr>\n";
    for (const auto& stored : events) {
        const auto& e = stored.event;
        page += "<tr>";
        for (const std::string& cell :
             {std::to_string(stored.receivedAtMs), e.eventName, e.gameId, std::to_string(e.level),
              std::to_string(e.stage), e.context, e.fps, e.appVersion, e.deviceId, e.deviceIdfa,
              e.source, e.campaign, e.eventId}) {
            page += "<td>" + engine::EscapeMarkup(cell) + "</td>";
        }
        page += "</tr>\n";
    }
    page += "</table>\n</body></html>\n";
    return page;
}

}  // namespace shoal::backend
