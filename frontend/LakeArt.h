#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "frontend/Palette.h"

namespace shoal::frontend {

// How the trees of a lake grow.
enum class TreeKind { Round, Pine, Palm };

// An island in the lake, placed by its direction from the lake's middle and its distance as a
// share of the way to the shore.
struct IslandArt {
    float angle = 0.0f;  // degrees round the lake, 0 along +x
    float distance = 0.0f;
    float radius = 2.0f;
    float height = 1.0f;
    // Length across over length along its direction; islands other than round ones read apart.
    float stretch = 1.0f;
    int trees = 1;
    int rocks = 0;
};

// The look of one lake, as read from content/art/<Region>.json: its sky and water, the land
// round it, what grows there and the islands in it. Every member starts at the value a lake
// gets when its file leaves it out or gives something unusable.
struct LakeArt {
    Rgba skyTop = palette::SkyTop;
    Rgba skyHorizon = palette::SkyHorizon;
    Rgba waterShallow = palette::WaterNear;
    Rgba waterDeep = palette::WaterFar;
    float waveHeight = 0.08f;
    // How far the lake reaches past its outermost lane, as a share of that lane.
    float shoreMargin = 1.25f;
    Rgba sand{0.90f, 0.83f, 0.60f, 1.0f};
    Rgba grass{0.44f, 0.74f, 0.30f, 1.0f};
    Rgba hill{0.30f, 0.56f, 0.24f, 1.0f};
    Rgba rock{0.55f, 0.55f, 0.56f, 1.0f};
    // Height of the hills behind the shore, in world units.
    float hills = 4.0f;
    TreeKind tree = TreeKind::Round;
    Rgba foliage{0.22f, 0.56f, 0.22f, 1.0f};
    Rgba trunk{0.48f, 0.32f, 0.18f, 1.0f};
    Rgba reed{0.50f, 0.68f, 0.24f, 1.0f};
    int shoreTrees = 40;
    int shoreRocks = 8;
    int reedClumps = 14;
    std::vector<IslandArt> islands;
    // Places the decorations; two lakes with the same art still differ by it.
    int seed = 1;
};

// Reads a lake's art. A file that cannot be read or is not JSON is logged once and gives the
// built-in look; a value that is missing or unusable is logged with the file and its place, and
// the look keeps its default there.
LakeArt LoadLakeArt(const std::filesystem::path& file);
LakeArt ParseLakeArt(const nlohmann::json& document, std::string_view source);

// The art of each region by its scene's name, read from `folder` the first time it is asked
// for.
class LakeArtBook {
  public:
    explicit LakeArtBook(std::filesystem::path folder);

    const LakeArt& For(const std::string& region);

  private:
    std::filesystem::path folder_;
    std::map<std::string, LakeArt> read_;
};

// Where the game's lake art lives in the source tree.
std::filesystem::path LakeArtFolder();

}  // namespace shoal::frontend
