/*
 * Builds the page of stored events as one string: the shared opening, the logout button, the count
 * and a table with a row for each event, in the order given.
 */
#include "backend/EventsPage.h"

#include <string>

#include "backend/HtmlPage.h"
#include "engine/core/MarkupText.h"

namespace shoal::backend {

std::string RenderEventsPage(const std::vector<StoredEvent>& events) {
    std::string page = HtmlPageStart("Shoal backend events") + std::string(kLogoutButton) +
                       "<h1>Stored events</h1>\n<p>" + std::to_string(events.size()) +
                       " shown</p>\n<table>\n<tr><th>received (ms)</th><th>event</th><th>game</th>"
                       "<th>level</th><th>stage</th><th>context</th><th>fps</th><th>app "
                       "version</th><th>device id</th><th>idfa</th><th>source</th><th>campaign</"
                       "th><th>event id</th></tr>\n";
    for (const auto& stored : events) {
        const auto& e = stored.event;
        page += "<tr>";
        // The cells must keep the order of the 13 headings above; a new column needs a change in
        // both places.
        for (const std::string& cell :
             {std::to_string(stored.receivedAtMs), e.eventName, e.gameId, std::to_string(e.level),
              std::to_string(e.stage), e.context, e.fps, e.appVersion, e.deviceId, e.deviceIdfa,
              e.source, e.campaign, e.eventId}) {
            // Events carry text that clients sent, so every cell is escaped to show as text and
            // not act as markup.
            page += "<td>" + engine::EscapeMarkup(cell) + "</td>";
        }
        page += "</tr>\n";
    }
    page += "</table>\n";
    page += kHtmlPageEnd;
    return page;
}

}  // namespace shoal::backend
