/*
 * Builds the form that asks for the backend's token and decides where a browser goes after login.
 * PageAfterLogin tests a requested address with IsBrowserPage, and RenderLoginPage carries the
 * page in a hidden field, so it is posted along with the token.
 */
#include "backend/LoginPage.h"

#include <algorithm>

#include "backend/HtmlPage.h"
#include "engine/core/MarkupText.h"

namespace shoal::backend {

bool IsBrowserPage(std::string_view path) {
    return path == "/events.html" || path == "/sinks.html";
}

std::string PageAfterLogin(std::string_view requested) {
    // Without a '?' find gives npos and substr keeps the whole text, so "/events.html?x=1" and
    // "/events.html" both give "/events.html".
    const std::string_view path = requested.substr(0, requested.find('?'));
    // The query is tested too: a space, a line break or a byte from 0x7f up anywhere sends the
    // login to the events page.
    const bool printable = std::all_of(requested.begin(), requested.end(),
                                       [](unsigned char c) { return c > 0x20 && c < 0x7f; });
    return IsBrowserPage(path) && printable ? std::string(requested) : "/events.html";
}

std::string RenderLoginPage(std::string_view page, bool afterWrongToken) {
    std::string html = HtmlPageStart("Shoal backend: token") +
                       "<h1>Shoal development backend</h1>\n<p>Type the backend's bearer token "
                       "once; this browser then keeps a session until it closes.</p>\n";
    if (afterWrongToken) {
        html += "<p><b>That is not the backend's token.</b></p>\n";
    }
    html +=
        "<form method=\"post\" action=\"/login\">"
        "<input type=\"hidden\" name=\"page\" value=\"" +
        engine::EscapeMarkup(page) +
        "\"><input type=\"password\" name=\"token\" autocomplete=\"off\" autofocus size=\"40\">"
        " <button type=\"submit\">Open</button></form>\n";
    html += kHtmlPageEnd;
    return html;
}

}  // namespace shoal::backend
