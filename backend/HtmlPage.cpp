/*
 * Assembles the shared page opening; the title is escaped, while the extra style goes in unescaped
 * after the common rules, so it can override them.
 */
#include "backend/HtmlPage.h"

#include "engine/core/MarkupText.h"

namespace shoal::backend {

std::string HtmlPageStart(std::string_view title, std::string_view extraStyle) {
    return "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" +
           engine::EscapeMarkup(title) +
           "</title><style>body{font-family:sans-serif}table{border-collapse:collapse}"
           "td,th{border:1px solid #ccc;padding:2px 6px;font-size:13px;vertical-align:top}" +
           std::string(extraStyle) + "</style></head><body>\n";
}

}  // namespace shoal::backend
