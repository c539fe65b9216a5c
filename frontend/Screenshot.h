#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "frontend/Viewport.h"

namespace shoal::engine {
class Runtime;
}  // namespace shoal::engine

namespace shoal::frontend {

// Writes RGBA pixels (top row first) to a PNG file; returns the error text, none on success.
std::optional<std::string> SavePixelsPng(const std::vector<std::uint8_t>& pixels, int width,
                                         int height, const std::filesystem::path& file);

// Draws the runtime's current frame through the game's renderer with no display (an EGL context
// on the software driver) at the given size, the game's screen fitted to it as `viewport` says,
// and writes it to a PNG file. Returns the error text, none on success.
std::optional<std::string> SaveOffscreenPng(engine::Runtime& runtime, int width, int height,
                                            const Viewport& viewport,
                                            const std::filesystem::path& font,
                                            const std::filesystem::path& file);

}  // namespace shoal::frontend
