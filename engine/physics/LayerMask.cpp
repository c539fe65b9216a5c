/*
 * Translates between layer names, layer numbers and bit masks through one constant table. Both
 * directions of lookup use the position in the table as the layer number, and GetMask chains the
 * name lookup with MaskOf to gather bits. There is no changing state, so the calls need no
 * particular order.
 */
#include "engine/physics/LayerMask.h"

#include <array>

namespace shoal::engine {
namespace {

// Position is meaning here: moving an entry changes the bit its name selects and breaks the match
// with the constants in the header, such as Water at 4 and Boat at 8.
constexpr std::array<std::string_view, LayerMask::LayerCount> kLayerNames = {"Default",
                                                                             "TransparentFX",
                                                                             "Ignore Raycast",
                                                                             "",
                                                                             "Water",
                                                                             "UI",
                                                                             "Fish",
                                                                             "NotReflection",
                                                                             "Boat",
                                                                             "Player",
                                                                             "Trail",
                                                                             "",
                                                                             "",
                                                                             "",
                                                                             "",
                                                                             "",
                                                                             "",
                                                                             "",
                                                                             "",
                                                                             "",
                                                                             "",
                                                                             "",
                                                                             "",
                                                                             "",
                                                                             "",
                                                                             "",
                                                                             "",
                                                                             "",
                                                                             "",
                                                                             "",
                                                                             "",
                                                                             ""};

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    // An empty name is refused before the search, so asking for no name cannot yield a layer.
    if (name.empty()) {
        return -1;
    }
    for (int layer = 0; layer < LayerCount; ++layer) {
        if (kLayerNames[static_cast<std::size_t>(layer)] == name) {
            return layer;
        }
    }
    return -1;
}

// The returned view points at constant data that lives as long as the program, so callers may keep
// it.
std::string_view LayerMask::LayerToName(int layer) {
    // The range check has to come before the cast below, which would turn a negative layer into a
    // huge index.
    if (layer < 0 || layer >= LayerCount) {
        return {};
    }
    return kLayerNames[static_cast<std::size_t>(layer)];
}

// "Water" and "UI" give 16 | 32 = 48. Repeating a name changes nothing, and an empty list gives 0,
// a mask that selects no layer.
int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    int mask = 0;
    for (std::string_view name : names) {
        // An unknown name arrives as -1, which MaskOf turns into 0 instead of shifting by a
        // negative amount.
        mask |= MaskOf(NameToLayer(name));
    }
    return mask;
}

}  // namespace shoal::engine
