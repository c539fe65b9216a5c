#pragma once

#include <initializer_list>
#include <string_view>

namespace shoal::engine {

// The engine's fixed table of 32 named layers. A scene object's layer is an index into it; a
// layer mask has bit (1 << index) set for every layer it selects.
//
//   0 "Default"   1 "TransparentFX"   2 "Ignore Raycast"   4 "Water"   5 "UI"
//   6 "Fish"      7 "NotReflection"   8 "Boat"             9 "Player"  10 "Trail"
//
// The other indices have no name.
class LayerMask {
  public:
    static constexpr int LayerCount = 32;
    static constexpr int Default = 0;
    static constexpr int IgnoreRaycast = 2;
    static constexpr int Water = 4;
    static constexpr int UI = 5;
    static constexpr int Fish = 6;
    static constexpr int NotReflection = 7;
    static constexpr int Boat = 8;

    // -1 for a name that is not in the table (names compare exactly).
    static int NameToLayer(std::string_view name);
    // Empty for an index without a name or outside 0..31.
    static std::string_view LayerToName(int layer);
    // The mask of the named layers; unknown names add nothing.
    static int GetMask(std::initializer_list<std::string_view> names);
    static constexpr int MaskOf(int layer) {
        return layer >= 0 && layer < LayerCount ? static_cast<int>(1u << layer) : 0;
    }
    static constexpr bool Contains(int mask, int layer) { return (mask & MaskOf(layer)) != 0; }
};

}  // namespace shoal::engine
