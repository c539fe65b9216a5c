/*
 * Turns the JSON body of a batch into checked SinkRecord values. DecodeSinkBatch parses with a
 * depth limit, checks the outer shape and hands each array item to RecordFrom, which takes the
 * fields through Text and TimeMs. Each of these helpers throws std::invalid_argument with a
 * message that starts with the record's index, so the first bad record ends the decoding and no
 * partial batch is returned.
 */
#include "backend/SinkRecords.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <stdexcept>

#include "engine/net/DepthLimitedJson.h"

namespace shoal::backend {
namespace {

using nlohmann::json;

// Payloads are written back out recursively, so their depth is bounded before anything is built.
constexpr int kDeepestNesting = 64;
// 9999-12-31T23:59:59.999Z: far enough for any clock, near enough to be a real time.
constexpr std::int64_t kLatestTimeMs = 253402300799999;

// The key of a text field and its largest allowed length, inclusive, counted in characters rather
// than bytes.
struct TextBounds {
    const char* key;
    std::size_t longest;
};

// Counts code points: "é" is the bytes C3 A9, of which C3 is counted and A9, matching the pattern
// 10xxxxxx, is not, giving 1.
std::size_t CharacterCount(const std::string& text) {
    // The parser has already refused broken UTF-8, so every byte that does not continue a
    // sequence starts a character.
    return static_cast<std::size_t>(std::count_if(
        text.begin(), text.end(), [](unsigned char c) { return (c & 0xC0) != 0x80; }));
}

// A missing key, a value of another type, an empty text and one that is too long all end in the
// same exception.
std::string Text(const json& record, TextBounds bounds, const std::string& where) {
    const auto found = record.find(bounds.key);
    if (found != record.end() && found->is_string()) {
        const auto& text = found->get_ref<const std::string&>();
        const std::size_t length = CharacterCount(text);
        if (length >= 1 && length <= bounds.longest) {
            return text;
        }
    }
    throw std::invalid_argument(where + std::string(bounds.key) + " must be text of 1 to " +
                                std::to_string(bounds.longest) + " characters");
}

// The parser stores non-negative integers as unsigned, so those are compared as uint64 first;
// reading 2^63 as int64 straight away would turn it negative. A number written as 1.0 is a float
// to the parser and is refused.
std::int64_t TimeMs(const json& record, const std::string& where) {
    const auto found = record.find("time_ms");
    if (found != record.end() && found->is_number_integer() &&
        (found->is_number_unsigned()
             ? found->get<std::uint64_t>() <= kLatestTimeMs
             : found->get<std::int64_t>() >= 0 && found->get<std::int64_t>() <= kLatestTimeMs)) {
        return found->get<std::int64_t>();
    }
    throw std::invalid_argument(where +
                                "time_ms must be a whole number of milliseconds from 0 to " +
                                std::to_string(kLatestTimeMs));
}

SinkRecord RecordFrom(const json& item, std::size_t index) {
    const std::string where = "record " + std::to_string(index) + ": ";
    if (!item.is_object()) {
        throw std::invalid_argument(where + "must be a JSON object");
    }
    // Only the key has to exist: the payload may be any JSON value, null included.
    if (!item.contains("payload")) {
        throw std::invalid_argument(where + "payload is missing");
    }
    SinkRecord record;
    record.recordId = Text(item, {"record_id", 64}, where);
    record.deviceId = Text(item, {"device_id", 128}, where);
    record.timeMs = TimeMs(item, where);
    record.name = Text(item, {"name", 200}, where);
    record.payload = item.at("payload").dump(-1, ' ', false, json::error_handler_t::replace);
    return record;
}

}  // namespace

bool IsSinkName(std::string_view name) {
    return std::find(kSinkNames.begin(), kSinkNames.end(), name) != kSinkNames.end();
}

std::vector<SinkRecord> DecodeSinkBatch(std::string_view body) {
    const json batch = engine::net::ParseDepthLimited(body, kDeepestNesting);
    if (!batch.is_object() || !batch.contains("records") || !batch.at("records").is_array()) {
        throw std::invalid_argument("a batch must be an object with a \"records\" array");
    }
    std::vector<SinkRecord> records;
    for (const auto& item : batch.at("records")) {
        // The size before the push is the zero-based index of this item, so the first record is
        // reported as "record 0: ". An empty array yields an empty result, not an error.
        records.push_back(RecordFrom(item, records.size()));
    }
    return records;
}

}  // namespace shoal::backend
