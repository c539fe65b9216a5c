/*
 * Turns the saved game, the outbox and a folder's files into versioned JSON texts and back. Each
 * writer builds its content, wraps it with Record and serialises it with Dumped. Each reader
 * parses the text, lets Content check the version and the field's type, then checks the entries
 * one by one. A reader throws at the first bad entry, so its caller gets the complete result or
 * nothing.
 */
#include "web/platform/RecordFormats.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <limits>
#include <stdexcept>
#include <string_view>
#include <type_traits>
#include <variant>

#include "web/platform/Base64.h"

namespace shoal::web {
namespace {

using nlohmann::json;

constexpr int kFormatVersion = 1;

// Text that is not UTF-8 cannot be JSON: its bad bytes become U+FFFD rather than losing the
// whole record.
std::string Dumped(const json& document) {
    // Indent -1 keeps the record on one line, and false leaves non-ASCII characters as they are
    // instead of escaping them.
    return document.dump(-1, ' ', false, json::error_handler_t::replace);
}

// Both inner lists are pairs starting with a string, so nlohmann builds an object from them, not
// an array.
json Record(const char* field, json content) {
    return json{{"version", kFormatVersion}, {field, std::move(content)}};
}

// The record's one field, checked to be of `type`.
const json& Content(const json& document, const char* field, json::value_t type, const char* kind) {
    // The order matters: the type is tested before the conversion, so a version of "1" or 3.4e39
    // is refused without being converted.
    const bool ourVersion = document.is_object() && document.contains("version") &&
                            document["version"].is_number_integer() &&
                            document["version"].get<std::int64_t>() == kFormatVersion;
    if (!ourVersion || !document.contains(field) || document[field].type() != type) {
        throw std::runtime_error(std::string("not ") + kind + " record of version " +
                                 std::to_string(kFormatVersion));
    }
    // The reference points into `document`, so a reader must keep the parsed document in a
    // variable of its own while it loops over the content.
    return document[field];
}

// JSON has no numbers for these: they are kept by name, or one of them would make the whole
// saved game unreadable.
constexpr std::array<std::string_view, 3> kNonFinite{"nan", "inf", "-inf"};
// Same order as kNonFinite: ValueOf finds a name's index there and takes the value from here.
constexpr std::array<float, 3> kNonFiniteValues{std::numeric_limits<float>::quiet_NaN(),
                                                std::numeric_limits<float>::infinity(),
                                                -std::numeric_limits<float>::infinity()};

json FloatValue(float value) {
    if (std::isnan(value)) {
        return kNonFinite[0];
    }
    if (std::isinf(value)) {
        return kNonFinite[value > 0 ? 1 : 2];
    }
    // Widening to JSON's double loses nothing: 0.1f is written as 0.10000000149011612 and narrows
    // back to the same float.
    return value;
}

engine::PreferenceValue ValueOf(const json& entry) {
    if (!entry.is_object() || entry.size() != 1) {
        throw std::runtime_error("a value is not one typed entry");
    }
    const auto only = entry.begin();
    const std::string type = only.key();
    const json& value = only.value();
    // The range is checked before narrowing, so 99999999999 falls through to the throw at the end
    // instead of being cut to an int.
    if (type == "int" && value.is_number_integer() &&
        value.get<long long>() >= std::numeric_limits<int>::min() &&
        value.get<long long>() <= std::numeric_limits<int>::max()) {
        return value.get<int>();
    }
    // Whole numbers pass too, as in {"float": 1}. A double such as 1e300 has no float counterpart
    // and is refused.
    if (type == "float" && value.is_number() &&
        std::abs(value.get<double>()) <= std::numeric_limits<float>::max()) {
        return value.get<float>();
    }
    if (type == "float" && value.is_string()) {
        const auto named =
            std::find(kNonFinite.begin(), kNonFinite.end(), value.get<std::string>());
        if (named != kNonFinite.end()) {
            return kNonFiniteValues[static_cast<std::size_t>(named - kNonFinite.begin())];
        }
    }
    if (type == "string" && value.is_string()) {
        return value.get<std::string>();
    }
    throw std::runtime_error("a value of unknown type \"" + type + "\"");
}

// A stored name may only lead to a file inside the folder.
bool IsPlainRelative(const std::string& name) {
    const std::filesystem::path path(name);
    if (path.empty() || path.is_absolute() || path.has_root_name() || path.has_root_directory()) {
        return false;
    }
    // Going part by part refuses "a/./b" for its middle part, and "a/" for the empty part its
    // trailing slash leaves.
    return std::none_of(path.begin(), path.end(), [](const std::filesystem::path& part) {
        return part == ".." || part == "." || part.empty();
    });
}

}  // namespace

std::string WritePreferencesRecord(const engine::PreferenceTable& table) {
    // Starting from an object rather than a default null lets an empty table be written as {} and
    // pass the type check in Content.
    json values = json::object();
    for (const auto& [key, value] : table.Entries()) {
        std::visit(
            [&values, &key = key](const auto& typed) {
                using T = std::decay_t<decltype(typed)>;
                if constexpr (std::is_same_v<T, int>) {
                    values[key] = {{"int", typed}};
                } else if constexpr (std::is_same_v<T, float>) {
                    values[key] = {{"float", FloatValue(typed)}};
                } else {
                    // Whatever is neither int nor float lands here, so another alternative in the
                    // variant needs its own branch here and in ValueOf.
                    values[key] = {{"string", typed}};
                }
            },
            value);
    }
    return Dumped(Record("values", std::move(values)));
}

engine::PreferenceTable ReadPreferencesRecord(const std::string& text) {
    const json document = json::parse(text);
    engine::PreferenceTable table;
    for (const auto& [key, entry] :
         Content(document, "values", json::value_t::object, "a saved-game").items()) {
        table.Set(key, ValueOf(entry));
    }
    return table;
}

std::string WriteOutboxRecord(const std::deque<OutboxEntry>& entries) {
    json events = json::array();
    for (const OutboxEntry& entry : entries) {
        events.push_back({entry.sequence, entry.eventId, entry.payload});
    }
    return Dumped(Record("events", std::move(events)));
}

std::deque<OutboxEntry> ReadOutboxRecord(const std::string& text) {
    const json document = json::parse(text);
    std::deque<OutboxEntry> entries;
    for (const json& row : Content(document, "events", json::value_t::array, "an outbox")) {
        // The size is tested before any index is used. Sequences must rise strictly but may have
        // gaps: 4 then 9 is read, 5 then 2 or 5 twice is refused.
        if (!row.is_array() || row.size() != 3 || !row[0].is_number_integer() ||
            !row[1].is_string() || !row[2].is_string() ||
            (!entries.empty() && row[0].get<std::int64_t>() <= entries.back().sequence)) {
            throw std::runtime_error("an entry is not [rising sequence, id, payload]");
        }
        entries.push_back(
            {row[0].get<std::int64_t>(), row[1].get<std::string>(), row[2].get<std::string>()});
    }
    return entries;
}

std::string WriteFolderRecord(const FolderFiles& files) {
    json encoded = json::object();
    for (const auto& [name, bytes] : files) {
        // File bytes need not be UTF-8, and Dumped would replace the bad ones; base64 carries them
        // unchanged.
        encoded[name] = EncodeBase64(bytes);
    }
    return Dumped(Record("files", std::move(encoded)));
}

FolderFiles ReadFolderRecord(const std::string& text) {
    const json document = json::parse(text);
    FolderFiles files;
    for (const auto& [name, encoded] :
         Content(document, "files", json::value_t::object, "a folder").items()) {
        // An entry that is not a string becomes nullopt, as undecodable base64 does, so one check
        // below refuses both.
        std::optional<std::string> bytes =
            encoded.is_string() ? DecodeBase64(encoded.get<std::string>()) : std::nullopt;
        if (!IsPlainRelative(name) || !bytes) {
            throw std::runtime_error("the entry \"" + name + "\" is not a file of the folder");
        }
        files.emplace(name, std::move(*bytes));
    }
    return files;
}

}  // namespace shoal::web
