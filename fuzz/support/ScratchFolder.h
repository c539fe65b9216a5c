#pragma once

#include <filesystem>
#include <random>
#include <string>
#include <system_error>

namespace shoal::fuzz {

// A fresh folder under the temporary folder for one input, removed with everything in it.
struct ScratchFolder {
    ScratchFolder() {
        static std::mt19937_64 unique{std::random_device{}()};
        path = std::filesystem::temp_directory_path() / ("shoal-fuzz-" + std::to_string(unique()));
        std::filesystem::create_directories(path);
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    std::filesystem::path path;
};

}  // namespace shoal::fuzz
