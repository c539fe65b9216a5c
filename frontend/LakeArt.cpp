/*
 * Turns a region's JSON file into the LakeArt that describes its lake. LakeArtBook::For checks the
 * region's name, loads the file on first request and keeps the result, failures included.
 * LoadLakeArt deals with files that cannot be read or parsed, and ParseLakeArt walks the sections,
 * giving each an ArtReader that knows its place in the document. A reader overwrites a default
 * only after the value has passed its checks, so bad input ends in log warnings and default values
 * instead of an error for the caller.
 */
#include "frontend/LakeArt.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <optional>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace shoal::frontend {
namespace {

using nlohmann::json;

// Takes exactly "#" and six hex digits in either case, with no short form and no alpha. "#ff8000"
// becomes 0xff8000, so red is 1, green 128 / 255 or about 0.502, blue 0, and alpha is set to 1.
std::optional<Rgba> ParseHexColour(const std::string& text) {
    if (text.size() != 7 || text[0] != '#') {
        return std::nullopt;
    }
    unsigned value = 0;
    for (std::size_t i = 1; i < text.size(); ++i) {
        const char c = text[i];
        unsigned digit = 0;
        if (c >= '0' && c <= '9') {
            digit = static_cast<unsigned>(c - '0');
        } else if (c >= 'a' && c <= 'f') {
            digit = static_cast<unsigned>(c - 'a' + 10);
        } else if (c >= 'A' && c <= 'F') {
            digit = static_cast<unsigned>(c - 'A' + 10);
        } else {
            return std::nullopt;
        }
        // Each digit moves the earlier ones up four bits; six digits fill 24 bits, so the value
        // cannot overflow.
        value = value * 16 + digit;
    }
    return Rgba{static_cast<float>((value >> 16) & 0xff) / 255.0f,
                static_cast<float>((value >> 8) & 0xff) / 255.0f,
                static_cast<float>(value & 0xff) / 255.0f, 1.0f};
}

// Reads members of one object of the file; whatever it cannot use is logged with the file and
// the place, and the target keeps its default. Every member may be left out.
class ArtReader {
  public:
    ArtReader(std::string_view source, std::string where)
        : source_(source), where_(std::move(where)) {}

    // Builds the dotted place shown in warnings: the reader for "shore" reports its member "sand"
    // as "shore.sand". At the top level where_ is empty and no dot is added.
    ArtReader In(const std::string& key) const {
        return {source_, where_.empty() ? key : where_ + "." + key};
    }

    void Problem(std::string_view key, std::string_view what) const {
        engine::Log::Warning(std::string(source_) + ": " + Place(key) + ": " + std::string(what) +
                             "; using the default");
    }

    void Colour(const json& object, const char* key, Rgba& target) const {
        const json* member = Member(object, key);
        if (member == nullptr) {
            return;
        }
        // A value of the wrong type and a malformed string both leave this empty, so they share
        // one warning.
        std::optional<Rgba> colour;
        if (member->is_string()) {
            colour = ParseHexColour(member->get<std::string>());
        }
        if (!colour) {
            Problem(key, "expected a colour as \"#rrggbb\"");
            return;
        }
        target = *colour;
    }

    void Number(const json& object, const char* key, float& target, float low, float high) const {
        const json* member = Member(object, key);
        if (member == nullptr) {
            return;
        }
        if (!member->is_number()) {
            Problem(key, "expected a number");
            return;
        }
        // The range is tested on the double, before narrowing, so a number too large for a float
        // is refused here and never converted.
        const auto value = member->get<double>();
        if (!std::isfinite(value) || value < low || value > high) {
            Problem(key, "expected a number from " + Text(low) + " to " + Text(high));
            return;
        }
        target = static_cast<float>(value);
    }

    void Count(const json& object, const char* key, int& target, int high) const {
        const json* member = Member(object, key);
        if (member == nullptr) {
            return;
        }
        // The type test must come first, because get would throw on a string. A value such as 3.0
        // is stored as a float by the JSON library and is refused. Reading as long long lets
        // 5000000000 be compared with the limit before it is narrowed to int.
        if (!member->is_number_integer() || member->get<long long>() < 0 ||
            member->get<long long>() > high) {
            Problem(key, "expected a whole number from 0 to " + std::to_string(high));
            return;
        }
        target = static_cast<int>(member->get<long long>());
    }

    void Tree(const json& object, const char* key, TreeKind& target) const {
        const json* member = Member(object, key);
        if (member == nullptr) {
            return;
        }
        // A value that is not a string matches none of the names and ends in the same warning as
        // an unknown one.
        const std::string name = member->is_string() ? member->get<std::string>() : "";
        if (name == "round") {
            target = TreeKind::Round;
        } else if (name == "pine") {
            target = TreeKind::Pine;
        } else if (name == "palm") {
            target = TreeKind::Palm;
        } else {
            Problem(key, "expected \"round\", \"pine\" or \"palm\"");
        }
    }

    // The member when it is an object, else nothing (logged when present).
    const json* Object(const json& object, const char* key) const {
        // Missing and wrongly typed sections both come back as null, so callers skip either with a
        // single test; only the second is logged.
        const json* member = Member(object, key);
        if (member != nullptr && !member->is_object()) {
            Problem(key, "expected an object");
            return nullptr;
        }
        return member;
    }

    const std::string& where() const { return where_; }

  private:
    // The pointer leads into the caller's document and is good only while that document lives
    // unchanged. find adds nothing for an absent key.
    static const json* Member(const json& object, const char* key) {
        auto it = object.find(key);
        return it == object.end() ? nullptr : &*it;
    }
    // std::to_string writes six decimals, so 0.98 arrives as "0.980000" and is cut to "0.98". For
    // 40 the trimming stops at the point, leaving "40.", and the point is then dropped, so the
    // zero of 40 itself survives.
    static std::string Text(float value) {
        std::string text = std::to_string(value);
        text.erase(text.find_last_not_of('0') + 1);
        if (!text.empty() && text.back() == '.') {
            text.pop_back();
        }
        return text;
    }
    std::string Place(std::string_view key) const {
        return where_.empty() ? std::string(key) : where_ + "." + std::string(key);
    }

    // Only a view: the text behind it must outlive the reader and the readers made from it by In.
    // The place is an owned string because In builds it afresh.
    std::string_view source_;
    std::string where_;
};

// Counts above the limit are refused, not clamped: 401 shore trees leave the default of 40.
constexpr int MostDecorations = 400;
constexpr int MostIslands = 24;

// Members are judged one by one, so an unusable radius leaves 2 while the island's other values
// still apply. The distance stops at 0.98, which keeps the island's middle short of the shore.
IslandArt ParseIsland(const json& object, const ArtReader& read) {
    IslandArt island;
    read.Number(object, "angle", island.angle, -360.0f, 360.0f);
    read.Number(object, "distance", island.distance, 0.0f, 0.98f);
    read.Number(object, "radius", island.radius, 0.3f, 20.0f);
    read.Number(object, "height", island.height, 0.1f, 10.0f);
    read.Number(object, "stretch", island.stretch, 0.2f, 5.0f);
    read.Count(object, "trees", island.trees, 40);
    read.Count(object, "rocks", island.rocks, 40);
    return island;
}

}  // namespace

LakeArt ParseLakeArt(const json& document, std::string_view source) {
    LakeArt art;
    const ArtReader read(source, "");
    // The lookups below need an object, so a list or a bare value at the top gives the complete
    // default look.
    if (!document.is_object()) {
        read.Problem("(document)", "expected an object");
        return art;
    }
    read.Count(document, "seed", art.seed, 1 << 30);
    if (const json* sky = read.Object(document, "sky")) {
        const ArtReader in = read.In("sky");
        in.Colour(*sky, "top", art.skyTop);
        in.Colour(*sky, "horizon", art.skyHorizon);
    }
    if (const json* water = read.Object(document, "water")) {
        const ArtReader in = read.In("water");
        in.Colour(*water, "shallow", art.waterShallow);
        in.Colour(*water, "deep", art.waterDeep);
        in.Number(*water, "waveHeight", art.waveHeight, 0.0f, 1.0f);
    }
    if (const json* shore = read.Object(document, "shore")) {
        const ArtReader in = read.In("shore");
        in.Number(*shore, "margin", art.shoreMargin, 1.05f, 3.0f);
        in.Colour(*shore, "sand", art.sand);
        in.Colour(*shore, "grass", art.grass);
        in.Colour(*shore, "hill", art.hill);
        in.Colour(*shore, "rock", art.rock);
        in.Number(*shore, "hills", art.hills, 0.0f, 40.0f);
        in.Count(*shore, "trees", art.shoreTrees, MostDecorations);
        in.Count(*shore, "rocks", art.shoreRocks, MostDecorations);
        in.Count(*shore, "reeds", art.reedClumps, MostDecorations);
    }
    if (const json* plants = read.Object(document, "plants")) {
        const ArtReader in = read.In("plants");
        in.Tree(*plants, "tree", art.tree);
        in.Colour(*plants, "foliage", art.foliage);
        in.Colour(*plants, "trunk", art.trunk);
        in.Colour(*plants, "reed", art.reed);
    }
    // Looked up directly because Object accepts only JSON objects. A list that is too long is
    // dropped whole, not cut to the first 24.
    if (auto it = document.find("islands"); it != document.end()) {
        if (!it->is_array() || it->size() > MostIslands) {
            read.Problem("islands",
                         "expected a list of at most " + std::to_string(MostIslands) + " islands");
        } else {
            for (std::size_t i = 0; i < it->size(); ++i) {
                // The place uses the index in the file. Since unusable entries are skipped, the
                // same island may sit at a lower index in art.islands.
                const ArtReader in = read.In("islands[" + std::to_string(i) + "]");
                if (!(*it)[i].is_object()) {
                    in.Problem("(island)", "expected an object; the island is left out");
                    continue;
                }
                art.islands.push_back(ParseIsland((*it)[i], in));
            }
        }
    }
    return art;
}

LakeArt LoadLakeArt(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) {
        engine::Log::Warning(file.string() + ": cannot be read; the lake keeps the built-in look");
        return {};
    }
    // With exceptions turned off by the last argument, bad JSON yields a discarded value, which
    // has to be tested before use.
    json document = json::parse(in, nullptr, false);
    if (document.is_discarded()) {
        engine::Log::Warning(file.string() + ": is not JSON; the lake keeps the built-in look");
        return {};
    }
    // The temporary string lives until the call returns, which is long enough: the source is used
    // only for messages and is not kept in the result.
    return ParseLakeArt(document, file.string());
}

LakeArtBook::LakeArtBook(std::filesystem::path folder) : folder_(std::move(folder)) {}

// Entries are never erased and map nodes do not move, so the reference stays good as long as the
// book. A file edited after its first read is not read again by this book.
const LakeArt& LakeArtBook::For(const std::string& region) {
    auto it = read_.find(region);
    if (it != read_.end()) {
        return it->second;
    }
    // The name becomes a file name, so it may not lead out of the folder.
    const bool plain = !region.empty() && std::all_of(region.begin(), region.end(), [](char c) {
        // std::isalnum is undefined for negative values, which a plain char may hold for bytes
        // outside ASCII, hence the cast. A dot or slash fails the test, so "../x" is refused.
        return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '-';
    });
    if (!plain) {
        engine::Log::Warning("\"" + region +
                             "\" is not a region's name; the lake keeps the built-in look");
        // The defaults are stored under the refused name too, so its warning appears once and not
        // on each request.
        return read_.emplace(region, LakeArt{}).first->second;
    }
    return read_.emplace(region, LoadLakeArt(folder_ / (region + ".json"))).first->second;
}

std::filesystem::path LakeArtFolder() {
    return SHOAL_LAKE_ART_DIR;
}

}  // namespace shoal::frontend
