#include "web/platform/BrowserPreferenceStore.h"

#include <emscripten/threading.h>
#include <nlohmann/json.hpp>

#include <limits>
#include <variant>

namespace shoal::web {
namespace {

constexpr int kFormatVersion = 1;

// {"version": 1, "values": {"key": {"int": 5}, "other": {"float": 0.5}, "name": {"string": "x"}}}
std::string Serialized(const engine::PreferenceTable& table) {
    nlohmann::json values = nlohmann::json::object();
    for (const auto& [key, value] : table.Entries()) {
        std::visit(
            [&values, &key = key](const auto& typed) {
                using T = std::decay_t<decltype(typed)>;
                const char* type = std::is_same_v<T, int>     ? "int"
                                   : std::is_same_v<T, float> ? "float"
                                                              : "string";
                values[key] = {{type, typed}};
            },
            value);
    }
    // Text that is not UTF-8 cannot be JSON: its bad bytes become U+FFFD rather than losing
    // the whole table.
    return nlohmann::json{{"version", kFormatVersion}, {"values", values}}.dump(
        -1, ' ', false, nlohmann::json::error_handler_t::replace);
}

engine::PreferenceValue ValueOf(const nlohmann::json& entry) {
    if (!entry.is_object() || entry.size() != 1) {
        throw std::runtime_error("a value is not one typed entry");
    }
    const auto only = entry.begin();
    const std::string type = only.key();
    const nlohmann::json& value = only.value();
    if (type == "int" && value.is_number_integer() &&
        value.get<long long>() >= std::numeric_limits<int>::min() &&
        value.get<long long>() <= std::numeric_limits<int>::max()) {
        return value.get<int>();
    }
    if (type == "float" && value.is_number()) {
        return value.get<float>();
    }
    if (type == "string" && value.is_string()) {
        return value.get<std::string>();
    }
    throw std::runtime_error("a value of unknown type \"" + type + "\"");
}

engine::PreferenceTable Parsed(const std::string& text) {
    const nlohmann::json document = nlohmann::json::parse(text);
    if (!document.is_object() || document.value("version", 0) != kFormatVersion ||
        !document.contains("values") || !document["values"].is_object()) {
        throw std::runtime_error("not a saved-game record of version " +
                                 std::to_string(kFormatVersion));
    }
    engine::PreferenceTable table;
    for (const auto& [key, entry] : document["values"].items()) {
        table.Set(key, ValueOf(entry));
    }
    return table;
}

}  // namespace

BrowserPreferenceStore::BrowserPreferenceStore(TextRecords& records,
                                               std::function<void(const std::string&)> report)
    : records_(records), report_(std::move(report)) {
    Load();
}

void BrowserPreferenceStore::Load() {
    const std::optional<std::string> text = records_.Read(kRecordName);
    if (!text) {
        return;
    }
    try {
        values_ = Parsed(*text);
        return;
    } catch (const std::exception& error) {
        const std::string aside = std::string(kRecordName) + ".damaged";
        const bool kept = records_.Read(aside).has_value() || records_.Write(aside, *text);
        report_(std::string("the saved game in the browser is damaged (") + error.what() + "); " +
                (kept ? "it is kept aside as " + aside : "it could not be kept aside") +
                " and the game starts from defaults");
    }
}

void BrowserPreferenceStore::Change(const std::function<void(engine::PreferenceTable&)>& change) {
    std::lock_guard lock(valuesMutex_);
    change(values_);
    ++generation_;
}

bool BrowserPreferenceStore::Flush() {
    // The browser's storage lives on the main thread, and one writer there keeps an older table
    // from landing after a newer one.
    if (!emscripten_is_main_runtime_thread()) {
        return emscripten_sync_run_in_main_runtime_thread(
                   EM_FUNC_SIG_II,
                   +[](BrowserPreferenceStore* store) { return store->Flush() ? 1 : 0; },
                   this) != 0;
    }
    std::string text;
    std::uint64_t generation = 0;
    {
        // The write itself runs outside the lock: callers on other threads never wait for it.
        std::lock_guard lock(valuesMutex_);
        if (generation_ == writtenGeneration_) {
            return true;
        }
        text = Serialized(values_);
        generation = generation_;
    }
    if (!records_.Write(kRecordName, text)) {
        if (!failing_) {
            report_("the browser refused to store the saved game; the game retries");
        }
        failing_ = true;
        return false;
    }
    failing_ = false;
    std::lock_guard lock(valuesMutex_);
    writtenGeneration_ = generation;
    return generation_ == writtenGeneration_;
}

void BrowserPreferenceStore::SetInt(const std::string& key, int value) {
    Change([&](engine::PreferenceTable& table) { table.Set(key, value); });
}

void BrowserPreferenceStore::SetFloat(const std::string& key, float value) {
    Change([&](engine::PreferenceTable& table) { table.Set(key, value); });
}

void BrowserPreferenceStore::SetString(const std::string& key, const std::string& value) {
    Change([&](engine::PreferenceTable& table) { table.Set(key, value); });
}

void BrowserPreferenceStore::DeleteKey(const std::string& key) {
    Change([&](engine::PreferenceTable& table) { table.Delete(key); });
}

}  // namespace shoal::web
