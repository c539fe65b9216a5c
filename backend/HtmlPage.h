#pragma once

#include <string>
#include <string_view>

namespace shoal::backend {

// The opening of one of the backend's self-contained pages, up to and including <body>: no
// outside style sheets or scripts, so a page works from a machine without a network.
std::string HtmlPageStart(std::string_view title, std::string_view extraStyle = {});
// The button of the pages a person opened with the token: it ends their session.
inline constexpr std::string_view kLogoutButton =
    "<form method=\"post\" action=\"/logout\" style=\"float:right\"><button>Log out</button>"
    "</form>\n";
inline constexpr std::string_view kHtmlPageEnd = "</body></html>\n";

}  // namespace shoal::backend
