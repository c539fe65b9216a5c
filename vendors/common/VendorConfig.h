#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace shoal::vendors {

// The behaviour file of one stand-in: a JSON object of optional settings. Every read names its
// default and range; a missing, damaged or out-of-range setting gets one clear log line and the
// default, never a failure.
class VendorConfig {
  public:
    static constexpr std::size_t LargestFile = 1024 * 1024;
    static constexpr int DeepestNesting = 16;

    // `<folder>/<vendor>.json`; an absent file means every default.
    static VendorConfig Load(const std::filesystem::path& folder, const std::string& vendor);
    // `source` names the text in log lines.
    static VendorConfig Parse(std::string_view text, std::string source);
    static VendorConfig Defaults(std::string source);

    double Number(const std::string& key, double fallback, double least, double most) const;
    std::int64_t Integer(const std::string& key, std::int64_t fallback, std::int64_t least,
                         std::int64_t most) const;
    bool Flag(const std::string& key, bool fallback) const;
    std::string Text(const std::string& key, const std::string& fallback,
                     std::size_t longest = 1024) const;
    // A nested object; an absent or malformed one reads as all defaults.
    VendorConfig Section(const std::string& key) const;
    // Nested objects of a list; anything else in the list is skipped with a log line.
    std::vector<VendorConfig> Sections(const std::string& key, std::size_t most = 64) const;
    bool Has(const std::string& key) const { return _values.contains(key); }
    const std::string& Source() const { return _source; }

  private:
    VendorConfig(nlohmann::json values, std::string source)
        : _values(std::move(values)), _source(std::move(source)) {}

    const nlohmann::json* Find(const std::string& key) const;
    void Complain(const std::string& key, const std::string& problem) const;

    nlohmann::json _values;
    std::string _source;
};

}  // namespace shoal::vendors
