/*
 * Creates a uniquely named folder under the temp directory and deletes it with its contents on
 * destruction.
 */
#include "apps/sim/SealedDataFolder.h"

#include <stdlib.h>

#include <stdexcept>
#include <string>
#include <system_error>

namespace shoal::apps {

SealedDataFolder::SealedDataFolder() {
    std::string pattern = std::filesystem::temp_directory_path() / "shoal-sim-XXXXXX";
    // mkdtemp replaces the X's in place, so afterwards the pattern is the real path.
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a data folder of its own from " + pattern);
    }
    path_ = pattern;
}

SealedDataFolder::~SealedDataFolder() {
    // With an error code remove_all reports a failure instead of throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace shoal::apps
