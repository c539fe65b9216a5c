#pragma once

#include <cstddef>
#include <string_view>

namespace shoal::sdk {

// The bounds a configuration document must keep before any part of it is applied or cached. The
// readers that follow the check (the record readers, the re-serialised "game_config" text) recurse
// once per level of nesting, so an unbounded document could overflow the stack; and a cached
// document is read at every start, so one that broke them would break every start.
struct ConfigDocumentLimits {
    static constexpr std::size_t MaxBytes = 2 * 1024 * 1024;
    static constexpr int MaxDepth = 64;
};

// Reads the whole text once, without recursion, and throws std::invalid_argument naming the
// broken bound when it is larger than MaxBytes, nests deeper than MaxDepth or is not JSON.
void CheckConfigDocument(std::string_view text);

}  // namespace shoal::sdk
