/*
 * Writes JSON piece by piece onto the end of a caller's string, without building a document. The
 * object writer opens its brace on construction, each Add goes through Key for the comma and the
 * name before it appends the value, and the text is complete only after Close. Keys and string
 * values share AppendJsonString, which copies well-formed UTF-8 as it is and replaces other bytes
 * above ASCII one at a time. Repeated keys are not detected.
 */
#include "vendors/common/JsonText.h"

#include <cmath>
#include <iterator>

#include <fmt/format.h>

namespace shoal::vendors {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// Bytes of the well-formed UTF-8 character at the start of `text`, or 0 where there is none
// (stray or missing continuation bytes, overlong forms, surrogates, beyond U+10FFFF).
std::size_t CharacterLength(std::string_view text) {
    // The text must not be empty, as the lead byte is read without a check.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // Only the second byte needs a narrower range. After 0xE0 or 0xF0 a smaller one would be
        // an overlong form, after 0xED a larger one a surrogate, and after 0xF4 a larger one a
        // value past U+10FFFF.
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    // The size is tested first, so byte(1) is not read past the end.
    if (text.size() < length || byte(1) < low || byte(1) > high) {
        return 0;
    }
    for (std::size_t i = 2; i < length; ++i) {
        if (!IsContinuation(byte(i))) {
            return 0;
        }
    }
    return length;
}

}  // namespace

void AppendJsonString(std::string& out, std::string_view text) {
    out += '"';
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            const std::size_t length = CharacterLength(text.substr(i));
            if (length == 0) {
                out += kReplacement;
                // Moves on by a single byte, so a valid character right after a broken one is
                // kept. For \xe2\x82 the lead lacks its third byte and \x82 cannot lead, which
                // gives two replacements.
                ++i;
            } else {
                out.append(text.substr(i, length));
                i += length;
            }
            continue;
        }
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20) {
                    fmt::format_to(std::back_inserter(out), "\\u{:04x}", c);
                } else {
                    out += static_cast<char>(c);
                }
        }
        ++i;
    }
    out += '"';
}

void JsonObjectText::Key(std::string_view key) {
    if (!_first) {
        _out += ',';
    }
    _first = false;
    AppendJsonString(_out, key);
    _out += ':';
}

JsonObjectText& JsonObjectText::Add(std::string_view key, std::string_view value) {
    Key(key);
    AppendJsonString(_out, value);
    return *this;
}

JsonObjectText& JsonObjectText::Add(std::string_view key, std::int64_t value) {
    Key(key);
    fmt::format_to(std::back_inserter(_out), "{}", value);
    return *this;
}

JsonObjectText& JsonObjectText::Add(std::string_view key, double value) {
    Key(key);
    if (!std::isfinite(value)) {
        _out += "null";
        return *this;
    }
    // The search for a point or exponent starts here because earlier text may contain one: the e
    // in the key "whole" would otherwise leave 2 without its ".0".
    const std::size_t start = _out.size();
    fmt::format_to(std::back_inserter(_out), "{}", value);
    // A whole number still reads back as a floating-point one.
    if (_out.find_first_of(".e", start) == std::string::npos) {
        _out += ".0";
    }
    return *this;
}

// A string literal would convert to bool in preference to std::string_view; the class has a const
// char* overload that keeps it a string.
JsonObjectText& JsonObjectText::Add(std::string_view key, bool value) {
    Key(key);
    _out += value ? "true" : "false";
    return *this;
}

}  // namespace shoal::vendors
