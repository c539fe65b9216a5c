#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace shoal::vendors {

// Appends `text` as a JSON string: quoted, escaped, and with any byte that is not part of valid
// UTF-8 replaced by U+FFFD, so what is written always parses.
void AppendJsonString(std::string& out, std::string_view text);

// Writes one flat JSON object straight into a text buffer, for callers that record thousands of
// objects a second and must not build a document for each.
class JsonObjectText {
  public:
    explicit JsonObjectText(std::string& out) : _out(out) { _out += '{'; }
    JsonObjectText(const JsonObjectText&) = delete;
    JsonObjectText& operator=(const JsonObjectText&) = delete;

    JsonObjectText& Add(std::string_view key, std::string_view value);
    JsonObjectText& Add(std::string_view key, const char* value) {
        return Add(key, std::string_view(value));
    }
    JsonObjectText& Add(std::string_view key, const std::string& value) {
        return Add(key, std::string_view(value));
    }
    JsonObjectText& Add(std::string_view key, std::int64_t value);
    // Not a number and the infinities have no JSON form; they are written as null.
    JsonObjectText& Add(std::string_view key, double value);
    JsonObjectText& Add(std::string_view key, bool value);
    void Close() { _out += '}'; }

  private:
    void Key(std::string_view key);

    std::string& _out;
    bool _first = true;
};

}  // namespace shoal::vendors
