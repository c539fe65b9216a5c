#include "vendors/common/VendorConfig.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace shoal::vendors {
namespace {

using nlohmann::json;

}  // namespace

VendorConfig VendorConfig::Defaults(std::string source) {
    return VendorConfig(json::object(), std::move(source));
}

VendorConfig VendorConfig::Load(const std::filesystem::path& folder, const std::string& vendor) {
    const std::filesystem::path path = folder / (vendor + ".json");
    std::error_code error;
    if (folder.empty() || !std::filesystem::exists(path, error)) {
        return Defaults(path.string());
    }
    if (!std::filesystem::is_regular_file(path, error)) {
        engine::Log::Error(path.string() + " is not a file; " + vendor + " uses its defaults");
        return Defaults(path.string());
    }
    const auto size = std::filesystem::file_size(path, error);
    if (error || size > LargestFile) {
        engine::Log::Error(path.string() + " is larger than " + std::to_string(LargestFile) +
                           " bytes; " + vendor + " uses its defaults");
        return Defaults(path.string());
    }
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return Parse(text.str(), path.string());
}

VendorConfig VendorConfig::Parse(std::string_view text, std::string source) {
    if (text.size() > LargestFile) {
        engine::Log::Error(source + " is larger than " + std::to_string(LargestFile) +
                           " bytes; using the defaults");
        return Defaults(std::move(source));
    }
    bool tooDeep = false;
    const json::parser_callback_t depthGuard = [&tooDeep](int depth, json::parse_event_t, json&) {
        if (depth > DeepestNesting) {
            tooDeep = true;
        }
        return !tooDeep;
    };
    json values = json::parse(text, depthGuard, /*allow_exceptions=*/false);
    if (tooDeep) {
        engine::Log::Error(source + " nests deeper than " + std::to_string(DeepestNesting) +
                           " levels; using the defaults");
        return Defaults(std::move(source));
    }
    if (values.is_discarded() || !values.is_object()) {
        engine::Log::Error(source + " is not a JSON object; using the defaults");
        return Defaults(std::move(source));
    }
    return VendorConfig(std::move(values), std::move(source));
}

const json* VendorConfig::Find(const std::string& key) const {
    const auto found = _values.find(key);
    return found == _values.end() ? nullptr : &*found;
}

void VendorConfig::Complain(const std::string& key, const std::string& problem) const {
    engine::Log::Error(_source + ": \"" + key + "\" " + problem + "; using the default");
}

double VendorConfig::Number(const std::string& key, double fallback, double least,
                            double most) const {
    const json* value = Find(key);
    if (value == nullptr) {
        return fallback;
    }
    if (!value->is_number()) {
        Complain(key, "is not a number");
        return fallback;
    }
    const double number = value->get<double>();
    if (!std::isfinite(number) || number < least || number > most) {
        std::ostringstream range;
        range << "must be from " << least << " to " << most;
        Complain(key, range.str());
        return fallback;
    }
    return number;
}

std::int64_t VendorConfig::Integer(const std::string& key, std::int64_t fallback,
                                   std::int64_t least, std::int64_t most) const {
    const json* value = Find(key);
    if (value == nullptr) {
        return fallback;
    }
    if (!value->is_number_integer()) {
        Complain(key, "is not a whole number");
        return fallback;
    }
    // Unsigned values above the signed range read as out of range, not as wrapped negatives.
    if (value->is_number_unsigned() &&
        value->get<std::uint64_t>() > static_cast<std::uint64_t>(most)) {
        Complain(key, "must be from " + std::to_string(least) + " to " + std::to_string(most));
        return fallback;
    }
    const std::int64_t number = value->get<std::int64_t>();
    if (number < least || number > most) {
        Complain(key, "must be from " + std::to_string(least) + " to " + std::to_string(most));
        return fallback;
    }
    return number;
}

bool VendorConfig::Flag(const std::string& key, bool fallback) const {
    const json* value = Find(key);
    if (value == nullptr) {
        return fallback;
    }
    if (!value->is_boolean()) {
        Complain(key, "is not true or false");
        return fallback;
    }
    return value->get<bool>();
}

std::string VendorConfig::Text(const std::string& key, const std::string& fallback,
                               std::size_t longest) const {
    const json* value = Find(key);
    if (value == nullptr) {
        return fallback;
    }
    if (!value->is_string()) {
        Complain(key, "is not a text");
        return fallback;
    }
    auto text = value->get<std::string>();
    if (text.size() > longest) {
        Complain(key, "is longer than " + std::to_string(longest) + " bytes");
        return fallback;
    }
    return text;
}

VendorConfig VendorConfig::Section(const std::string& key) const {
    const json* value = Find(key);
    const std::string source = _source + ": " + key;
    if (value == nullptr) {
        return Defaults(source);
    }
    if (!value->is_object()) {
        Complain(key, "is not an object");
        return Defaults(source);
    }
    return VendorConfig(*value, source);
}

std::vector<VendorConfig> VendorConfig::Sections(const std::string& key, std::size_t most) const {
    std::vector<VendorConfig> sections;
    const json* value = Find(key);
    if (value == nullptr) {
        return sections;
    }
    if (!value->is_array()) {
        Complain(key, "is not a list");
        return sections;
    }
    for (std::size_t i = 0; i < value->size() && sections.size() < most; ++i) {
        const std::string source = _source + ": " + key + "[" + std::to_string(i) + "]";
        if ((*value)[i].is_object()) {
            sections.push_back(VendorConfig((*value)[i], source));
        } else {
            engine::Log::Error(source + " is not an object; skipped");
        }
    }
    if (value->size() > most) {
        engine::Log::Error(_source + ": \"" + key + "\" has more than " + std::to_string(most) +
                           " entries; the rest are ignored");
    }
    return sections;
}

}  // namespace shoal::vendors
