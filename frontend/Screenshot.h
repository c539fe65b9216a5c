#pragma once

#include <SDL.h>

#include <filesystem>
#include <optional>
#include <string>

#include "frontend/Viewport.h"

namespace shoal::engine {
class Runtime;
}  // namespace shoal::engine

namespace shoal::frontend {

// Writes what a renderer shows to a PNG file; returns the error text, none on success.
std::optional<std::string> SaveRendererPng(SDL_Renderer& renderer, int width, int height,
                                           const std::filesystem::path& file);

// Draws the runtime's current frame with SDL's software renderer on a surface of the given size
// (no display needed), the game's screen fitted to it as `viewport` says, and writes it to a PNG
// file. Returns the error text, none on success.
std::optional<std::string> SaveOffscreenPng(engine::Runtime& runtime, int width, int height,
                                            const Viewport& viewport,
                                            const std::filesystem::path& font,
                                            const std::filesystem::path& file);

}  // namespace shoal::frontend
