#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace shoal::frontend {

// Finds the TrueType font the front end draws with, at run time: the file named by SHOAL_FONT,
// then what fontconfig offers for "DejaVu Sans", then the paths where Debian's font packages put
// it.
class FontLocator {
  public:
    static constexpr const char* EnvironmentVariable = "SHOAL_FONT";

    std::optional<std::filesystem::path> Find() const;
    // The places that were tried, for the error message when nothing was found.
    std::string DescribeSearch() const;

    static const std::vector<std::filesystem::path>& KnownPaths();
};

}  // namespace shoal::frontend
