/*
 * Looks up a fish kind's name in a table indexed by the enum value, so both must keep the same
 * order; a value past the end, such as 9, gives "9".
 */
#include "game/fishing/FishType.h"

#include <array>

namespace shoal::game {

std::string FishTypeName(FishType type) {
    static constexpr std::array<const char*, 8> Names{"Brown",  "Clown", "Dory",      "Tune",
                                                      "Morish", "Sword", "Barracuda", "Count"};
    const int index = static_cast<int>(type);
    if (index < 0 || index >= static_cast<int>(Names.size())) {
        return std::to_string(index);
    }
    return Names[static_cast<std::size_t>(index)];
}

}  // namespace shoal::game
