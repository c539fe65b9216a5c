/*
 * Builds two HTML pages as strings: one installation's records laid out in columns, and a list of
 * installations to pick from. RenderSinksPage sorts the given records into columns by sink name,
 * turns each into a block with Entry and wraps the blocks with Column; backend events pass through
 * the same two helpers after EventDetails has put their fields into text. Nothing is fetched or
 * reordered here, so the order within a column is the order the caller passed.
 */
#include "backend/SinksPage.h"

#include <httplib.h>

#include <ctime>
#include <string>

#include "backend/HtmlPage.h"
#include "engine/core/MarkupText.h"

namespace shoal::backend {
namespace {

using engine::EscapeMarkup;

constexpr std::string_view kColumnStyle =
    ".sinks{display:flex;gap:8px;align-items:flex-start;overflow-x:auto}"
    ".sink{min-width:220px;max-width:360px;flex:0 0 auto}"
    ".sink h2{font-size:15px;margin:4px 0}"
    ".entry{border:1px solid #ccc;padding:3px;margin-bottom:4px;font-size:12px}"
    ".entry pre{white-space:pre-wrap;word-break:break-all;margin:2px 0}"
    ".when{color:#666}";

// UTC with milliseconds, e.g. "2026-12-30 09:15:02.041".
std::string UtcTime(std::int64_t ms) {
    // Splits the time into whole seconds for the calendar and the rest for the suffix: 1500
    // becomes 1 and 500, shown as "1970-01-01 00:00:01.500". The "?" stays when gmtime_r cannot
    // convert the value.
    const std::time_t seconds = static_cast<std::time_t>(ms / 1000);
    std::tm parts{};
    char text[32] = "?";
    if (gmtime_r(&seconds, &parts) != nullptr) {
        const auto length = std::strftime(text, sizeof(text), "%Y-%m-%d %H:%M:%S", &parts);
        std::snprintf(text + length, sizeof(text) - length, ".%03d", static_cast<int>(ms % 1000));
    }
    return text;
}

// Takes raw text and escapes it here, so callers must not escape it first. The pre element keeps
// the line breaks that EventDetails puts in.
std::string Entry(std::int64_t timeMs, const std::string& name, const std::string& details) {
    return "<div class=\"entry\"><span class=\"when\">" + UtcTime(timeMs) + "</span> <b>" +
           EscapeMarkup(name) + "</b><pre>" + EscapeMarkup(details) + "</pre></div>\n";
}

// The title is escaped but entries is inserted as it is, so it must already be markup made by
// Entry.
std::string Column(std::string_view title, std::size_t count, const std::string& entries) {
    return "<div class=\"sink\"><h2>" + EscapeMarkup(title) + " (" + std::to_string(count) +
           ")</h2>\n" + entries + "</div>\n";
}

// Empty context and fps leave out their whole line: level 3, stage 2 and fps "60" without a
// context give "level 3, stage 2", then "fps 60" on the next line.
std::string EventDetails(const engine::net::BackendEvent& e) {
    return "level " + std::to_string(e.level) + ", stage " + std::to_string(e.stage) +
           (e.context.empty() ? "" : "\ncontext " + e.context) +
           (e.fps.empty() ? "" : "\nfps " + e.fps);
}

}  // namespace

std::string RenderSinksPage(std::string_view deviceId, const std::vector<StoredSinkRecord>& records,
                            const std::vector<StoredEvent>& events) {
    std::string page =
        HtmlPageStart("Shoal sinks of " + std::string(deviceId), kColumnStyle) +
        std::string(kLogoutButton) + "<h1>What each sink received</h1>\n<p>Installation <code>" +
        EscapeMarkup(deviceId) +
        "</code>, newest first. <a href=\"/sinks.html\">Other installations</a></p>\n"
        "<div class=\"sinks\">\n";
    // Looping over the known names rather than the records gives a sink without records its column
    // too, headed (0). A record whose sink is not in kSinkNames appears in no column.
    for (const std::string_view sink : kSinkNames) {
        std::string entries;
        std::size_t count = 0;
        for (const auto& stored : records) {
            if (stored.sink == sink) {
                entries += Entry(stored.record.timeMs, stored.record.name, stored.record.payload);
                ++count;
            }
        }
        page += Column(sink, count, entries);
    }
    std::string entries;
    for (const auto& stored : events) {
        entries +=
            Entry(stored.event.clientTimeMs, stored.event.eventName, EventDetails(stored.event));
    }
    page += Column("backend events", events.size(), entries);
    page += "</div>\n";
    page += kHtmlPageEnd;
    return page;
}

std::string RenderDevicePicker(const std::vector<std::string>& devices) {
    std::string page = HtmlPageStart("Shoal sinks") + std::string(kLogoutButton) +
                       "<h1>What each sink received</h1>\n";
    if (devices.empty()) {
        page += "<p>No installation has sent anything yet.</p>\n";
    } else {
        page += "<p>Choose an installation:</p>\n<ul>\n";
        for (const auto& device : devices) {
            // Encoded twice for two readers: percent-encoding keeps an "&" in the id from starting
            // another query parameter ("a&b" becomes "a%26b"), then the escaping fits the result
            // into the HTML attribute.
            page += "<li><a href=\"/sinks.html?device_id=" +
                    EscapeMarkup(httplib::detail::encode_query_param(device)) + "\">" +
                    EscapeMarkup(device) + "</a></li>\n";
        }
        page += "</ul>\n";
    }
    page += kHtmlPageEnd;
    return page;
}

}  // namespace shoal::backend
