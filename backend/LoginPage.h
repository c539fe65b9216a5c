#pragma once

#include <string>
#include <string_view>

namespace shoal::backend {

// The pages a person may open in a browser after typing the token once.
bool IsBrowserPage(std::string_view path);

// Where the login returns to: `requested` when it is one of those pages (with its query), else
// the events page. Never a link elsewhere, nor text that could break the Location header.
std::string PageAfterLogin(std::string_view requested);

// Asks for the token and posts it to /login, which then returns to `page`.
std::string RenderLoginPage(std::string_view page, bool afterWrongToken);

}  // namespace shoal::backend
