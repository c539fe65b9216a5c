/*
 * Turns a region's JSON document into a RegionData, keeping the built-in default for a value it
 * cannot use and logging where that value stood. LoadRegionData reads the file and passes the
 * document to ParseRegionData, which lets one RegionParser fill a freshly made RegionData.
 * RegionParser decides which values are read and in what range, while TuningReader does the
 * checked read of a single member. The order of the pass matters: groups and boats refer to the
 * region's fish, so the fish list is read before them. Lanes, boats and cameras are parallel
 * lists, in which one index means one level.
 */
#include "content/scenes/RegionData.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <limits>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace shoal::content {
namespace {

using nlohmann::json;

// Compares the text with FishTypeName for each value below Count, so the names a file may use
// follow the game's own without a second table. The match is exact, and an unknown name gives
// nullopt.
std::optional<game::FishType> FishTypeNamed(std::string_view name) {
    for (int value = 0; value < static_cast<int>(game::FishType::Count); ++value) {
        auto type = static_cast<game::FishType>(value);
        if (game::FishTypeName(type) == name) {
            return type;
        }
    }
    return std::nullopt;
}

// The match is exact and minds case, so "Line" gives nothing. The message in RegionParser::Boat
// lists the same four names and has to change along with these.
std::optional<BoatAnimatorKind> AnimatorNamed(std::string_view name) {
    if (name == "line") {
        return BoatAnimatorKind::Line;
    }
    if (name == "figure") {
        return BoatAnimatorKind::Figure;
    }
    if (name == "net") {
        return BoatAnimatorKind::Net;
    }
    if (name == "fixedNet") {
        return BoatAnimatorKind::FixedNet;
    }
    return std::nullopt;
}

// Reads the members of one document, logging every value that is missing or that it cannot use
// with the file and the path inside it; the target then keeps its default.
class TuningReader {
  public:
    // The source is kept as a view, not a copy, so the text behind it must outlive this reader and
    // the readers that Optional() makes from it.
    TuningReader(std::string_view source, bool reportMissing)
        : source_(source), reportMissing_(reportMissing) {}

    // The same reader for values a file may leave out: they keep their defaults quietly.
    TuningReader Optional() const { return TuningReader(source_, false); }

    // Only logs, for example "file: lake.minSpeed: must be above 0; using the default". Keeping
    // the default is up to the caller, which returns without writing its target.
    void Problem(const std::string& where, std::string_view what) const {
        engine::Log::Warning(std::string(source_) + ": " + where + ": " + std::string(what) +
                             "; using the default");
    }

    // The member, or nothing when it is missing or not an object.
    const json* Object(const json& parent, const char* key, const std::string& where) const {
        // The returned pointer leads into the document itself, so it is good only while the
        // document lives and stays unchanged.
        const json* member = Present(parent, key, where);
        if (member == nullptr) {
            return nullptr;
        }
        // A member that is present but holds a JSON null counts as the wrong type, not as missing,
        // so an optional reader reports it too.
        if (!member->is_object()) {
            Problem(Join(where, key), "expected an object");
            return nullptr;
        }
        return member;
    }

    // An empty list is returned like any other, not as a null pointer, so callers that need at
    // least one entry must check for that themselves.
    const json* Array(const json& parent, const char* key, const std::string& where) const {
        const json* member = Present(parent, key, where);
        if (member == nullptr) {
            return nullptr;
        }
        if (!member->is_array()) {
            Problem(Join(where, key), "expected a list");
            return nullptr;
        }
        return member;
    }

    // The target must already hold its default, because it is written only after the checks have
    // passed. Whole numbers are taken too: 3 is read as 3.0f.
    void Number(const json& parent, const char* key, const std::string& where, float& target,
                const std::function<bool(float)>& valid = {}, std::string_view rule = {}) const {
        const json* member = Present(parent, key, where);
        if (member == nullptr) {
            return;
        }
        if (!member->is_number()) {
            Problem(Join(where, key), "expected a number");
            return;
        }
        float value = member->get<float>();
        // An empty std::function tests false, so a value without a rule skips this check. Calling
        // the empty function would throw.
        if (valid && !valid(value)) {
            Problem(Join(where, key), rule);
            return;
        }
        target = value;
    }

    void Integer(const json& parent, const char* key, const std::string& where, int& target,
                 const std::function<bool(int)>& valid = {}, std::string_view rule = {}) const {
        const json* member = Present(parent, key, where);
        if (member == nullptr) {
            return;
        }
        // Tests how the number is written, not its value: 2 is taken, but 2.0 is stored as a
        // floating-point number and refused.
        if (!member->is_number_integer()) {
            Problem(Join(where, key), "expected a whole number");
            return;
        }
        // Read in a wider type first, so that 3000000000 is seen to exceed an int instead of being
        // narrowed to some other number. The rule runs only after the range test, when the cast to
        // int keeps the value.
        auto value = member->get<long long>();
        if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max() ||
            (valid && !valid(static_cast<int>(value)))) {
            // A call without a rule has no text of its own, so a number too large for an int gets
            // this general one.
            Problem(Join(where, key), rule.empty() ? "out of range" : rule);
            return;
        }
        target = static_cast<int>(value);
    }

    void Boolean(const json& parent, const char* key, const std::string& where,
                 bool& target) const {
        const json* member = Present(parent, key, where);
        if (member == nullptr) {
            return;
        }
        if (!member->is_boolean()) {
            Problem(Join(where, key), "expected true or false");
            return;
        }
        target = member->get<bool>();
    }

    // A pair or triple of numbers.
    template <class Vector>
    void Numbers(const json& parent, const char* key, const std::string& where,
                 Vector& target) const {
        const json* member = Present(parent, key, where);
        if (member == nullptr) {
            return;
        }
        // The expected length comes from the vector type, so a list of two numbers for a triple is
        // refused as a whole instead of filling two components.
        constexpr auto size = static_cast<std::size_t>(Vector::length());
        if (!member->is_array() || member->size() != size) {
            Problem(Join(where, key), "expected a list of " + std::to_string(size) + " numbers");
            return;
        }
        // Filled to one side, so that a bad late entry cannot leave the target half changed: [1,
        // 2, "x"] keeps all three default components.
        Vector value{};
        for (std::size_t i = 0; i < size; ++i) {
            if (!(*member)[i].is_number()) {
                Problem(Join(where, key), "expected numbers");
                return;
            }
            value[static_cast<typename Vector::length_type>(i)] = (*member)[i].get<float>();
        }
        target = value;
    }

    // There is no default to fall back on here, so the result is empty and the caller drops its
    // entry. It looks the member up through Member, not Present, so a missing name is reported
    // once, and by an optional reader as well.
    std::optional<game::FishType> Fish(const json& parent, const char* key,
                                       const std::string& where) const {
        const json* member = Member(parent, key);
        if (member == nullptr || !member->is_string()) {
            Problem(Join(where, key), "expected the name of a fish type");
            return std::nullopt;
        }
        const std::string name = member->get<std::string>();
        auto type = FishTypeNamed(name);
        if (!type || *type == game::FishType::Count) {
            Problem(Join(where, key), std::string("no fish type is named ").append(name));
            return std::nullopt;
        }
        return type;
    }

    // Keys as [time, value] (straight segments between them) or [time, value, in, out].
    void Curve(const json& parent, const char* key, const std::string& where,
               engine::AnimationCurve& target) const {
        const json* member = Present(parent, key, where);
        if (member == nullptr) {
            return;
        }
        // One bad key rejects the whole curve. The default curve then stays as it was, rather than
        // being mixed with keys from the file.
        auto keys = CurveKeys(*member);
        if (!keys) {
            Problem(Join(where, key),
                    "expected a list of at least one [time, value] or [time, value, in, out]");
            return;
        }
        target = engine::AnimationCurve(std::move(*keys));
    }

    std::string_view Source() const { return source_; }

    // Builds the paths for the log: Join("", "lake") gives "lake", and Join("levels[0]", "boat")
    // gives "levels[0].boat". The positions that Index adds count from zero.
    static std::string Join(const std::string& where, const std::string& key) {
        return where.empty() ? key : where + "." + key;
    }
    static std::string Index(const std::string& where, std::size_t index) {
        return where + "[" + std::to_string(index) + "]";
    }

  private:
    // The one place that looks at reportMissing_. An optional reader is therefore quiet about
    // absent members only, and still reports a wrong type or a value out of range.
    const json* Present(const json& parent, const char* key, const std::string& where) const {
        const json* member = Member(parent, key);
        if (member == nullptr && reportMissing_) {
            Problem(Join(where, key), "missing");
        }
        return member;
    }

    // A null pointer means that the key is absent. A key whose value is JSON null still gives a
    // pointer.
    static const json* Member(const json& parent, const char* key) {
        auto it = parent.find(key);
        return it == parent.end() ? nullptr : &*it;
    }

    // Works in two passes, because a key's outgoing slope needs the key after it. For [[0, 0], [1,
    // 2], [3, 2]] the segment slopes are 2 and 0, so the first key leaves with 2, the middle one
    // arrives with 2 and leaves with 0, and the last arrives with 0.
    static std::optional<std::vector<engine::Keyframe>> CurveKeys(const json& list) {
        if (!list.is_array() || list.empty()) {
            return std::nullopt;
        }
        std::vector<engine::Keyframe> keys;
        std::vector<bool> explicitTangents;
        for (const json& entry : list) {
            if (!entry.is_array() || (entry.size() != 2 && entry.size() != 4)) {
                return std::nullopt;
            }
            for (const json& number : entry) {
                if (!number.is_number()) {
                    return std::nullopt;
                }
            }
            engine::Keyframe key{entry[0].get<float>(), entry[1].get<float>()};
            // Times must rise strictly. Two keys at the same time would make Slope divide by zero,
            // and keys out of order are refused, not sorted.
            if (!keys.empty() && key.time <= keys.back().time) {
                return std::nullopt;
            }
            if (entry.size() == 4) {
                key.inTangent = entry[2].get<float>();
                key.outTangent = entry[3].get<float>();
            }
            // Kept beside the keys because a Keyframe does not show whether its tangents came from
            // the file, and the second pass must not overwrite those that did.
            explicitTangents.push_back(entry.size() == 4);
            keys.push_back(key);
        }
        // Two-number keys take the slopes of their neighbouring segments, which makes each
        // Hermite segment between them a straight line.
        for (std::size_t i = 0; i < keys.size(); ++i) {
            if (explicitTangents[i]) {
                continue;
            }
            // The first key has no segment before it and the last none after it, so those outer
            // tangents keep the Keyframe's defaults. A single key keeps both.
            if (i > 0) {
                keys[i].inTangent = Slope(keys[i - 1], keys[i]);
            }
            if (i + 1 < keys.size()) {
                keys[i].outTangent = Slope(keys[i], keys[i + 1]);
            }
        }
        return keys;
    }

    // Needs b to be later than a, which CurveKeys has checked by then. From (1, 2) to (3, 8) the
    // slope is 6 / 2 = 3.
    static float Slope(const engine::Keyframe& a, const engine::Keyframe& b) {
        return (b.value - a.value) / (b.time - a.time);
    }

    std::string_view source_;
    bool reportMissing_;
};

// Refuses zero as well, unlike NotNegative below, so it suits sizes, times and speeds for which
// zero is not accepted.
bool Positive(float value) {
    return value > 0.0f;
}
bool NotNegative(float value) {
    return value >= 0.0f;
}
bool NotNegativeCount(int value) {
    return value >= 0;
}
// Both ends belong to the range, so 0 and 1 themselves pass.
bool Fraction(float value) {
    return value >= 0.0f && value <= 1.0f;
}

// Fills the caller's RegionData in place, through a reference. That region must be freshly made:
// the scalar fields supply the defaults, and the fish and level lists are appended to without
// being cleared first. One parser is meant for one document.
class RegionParser {
  public:
    RegionParser(RegionData& region, std::string_view source, bool reportMissing)
        : region_(region), read_(source, reportMissing), unused_(read_.Optional()) {}

    void Parse(const json& document) {
        if (!document.is_object()) {
            read_.Problem("the document", "expected an object");
            return;
        }
        // The last region sells no region after it.
        read_.Optional().Number(document, "regionPrice", "", region_.regionPrice, NotNegative,
                                "must not be negative");
        // Object gives null for an absent or unusable section, so the whole section keeps its
        // defaults after a single message instead of one for each value in it.
        if (const json* lake = read_.Object(document, "lake", "")) {
            Lake(*lake);
        }
        // Must come before the groups and levels. They look their fish up in this list,
        // DefaultBoat walks it, and the fallback group takes its first entry. Fish() leaves at
        // least one entry, so front() is valid.
        Fish(document);
        region_.defaultGroups = Groups(document, "defaultGroups", read_.Optional());
        region_.purchasableGroups = Groups(document, "purchasableGroups", read_);
        // Covers an absent list as well as one whose entries were all refused. The purchasable
        // groups get no such fallback and may stay empty.
        if (region_.defaultGroups.empty()) {
            read_.Problem("defaultGroups", "the lake has no fish of its own");
            region_.defaultGroups.push_back(
                {region_.fish.front().type, FishGroupData::FallbackCount});
        }
        if (const json* respawn = read_.Object(document, "respawn", "")) {
            read_.Number(*respawn, "percentPerSecond", "respawn", region_.respawn.percentPerSecond,
                         Positive, "must be above 0");
            read_.Curve(*respawn, "curve", "respawn", region_.respawn.curve);
        }
        Levels(document);
        // Needs both the default groups and the finished boats, so it has to follow Levels().
        WarnOfIdleBoats();
        if (const json* buttons = read_.Object(document, "buttons", "")) {
            Buttons(*buttons);
        }
        if (const json* rod = read_.Object(document, "rod", "")) {
            Rod(*rod);
        }
        if (const json* texts = read_.Object(document, "moneyText", "")) {
            MoneyText(*texts, "player", region_.playerMoneyText);
            MoneyText(*texts, "boat", region_.boatMoneyText);
        }
        if (const json* effects = read_.Object(document, "effects", "")) {
            Effects(*effects);
        }
        if (const json* view = read_.Object(document, "view", "")) {
            read_.Number(
                *view, "fieldOfView", "view", region_.view.fieldOfView,
                [](float degrees) { return degrees > 0.0f && degrees < 180.0f; },
                "must lie between 0 and 180 degrees");
            read_.Number(*view, "blendTime", "view", region_.view.blendTime, NotNegative,
                         "must not be negative");
        }
    }

  private:
    void Lake(const json& lake) {
        LakeData& data = region_.lake;
        // The two heights carry no rule, so negative numbers are taken as well.
        read_.Number(lake, "waterHeight", "lake", data.waterHeight);
        read_.Number(lake, "swimCellSize", "lake", data.swimCellSize, Positive, "must be above 0");
        read_.Number(lake, "swimHeight", "lake", data.swimHeight);
        read_.Integer(
            lake, "swimCellsY", "lake", data.swimCellsY, [](int cells) { return cells > 0; },
            "must be above 0");
        read_.Integer(lake, "offsetX", "lake", data.offsetX, NotNegativeCount,
                      "must not be negative");
        read_.Integer(lake, "offsetZ", "lake", data.offsetZ, NotNegativeCount,
                      "must not be negative");
        read_.Number(lake, "minSpeed", "lake", data.minSpeed, Positive, "must be above 0");
        read_.Number(lake, "maxSpeed", "lake", data.maxSpeed, Positive, "must be above 0");
        // Each speed has passed its own check by now, but the pair can still be out of order. With
        // a minSpeed of 5 and a maxSpeed of 3 both return to their defaults, since resetting only
        // one could leave the order wrong. Equal speeds are accepted.
        if (data.maxSpeed < data.minSpeed) {
            read_.Problem("lake.maxSpeed", "is below minSpeed");
            data.minSpeed = LakeData{}.minSpeed;
            data.maxSpeed = LakeData{}.maxSpeed;
        }
    }

    void Fish(const json& document) {
        // Read with the optional reader because an absent list gets its own message below, and one
        // is enough.
        const json* list = read_.Optional().Array(document, "fish", "");
        if (list == nullptr) {
            read_.Problem("fish", "the region names no fish");
            // One default entry keeps the list from being empty, which Parse relies on when it
            // takes the first fish.
            region_.fish.push_back({});
            return;
        }
        for (std::size_t i = 0; i < list->size(); ++i) {
            std::string where = TuningReader::Index("fish", i);
            const json& entry = (*list)[i];
            if (!entry.is_object()) {
                read_.Problem(where, "expected an object");
                continue;
            }
            auto type = read_.Fish(entry, "type", where);
            if (!type) {
                continue;
            }
            // Keeps each type unique in the list. FindFish stops at the first match, so a second
            // entry's price and radius would never be found through it.
            if (region_.FindFish(*type) != nullptr) {
                read_.Problem(where, "the fish type is listed twice; keeping the first");
                continue;
            }
            // Starts from the defaults of FishKindData, so a bad price or radius costs only that
            // value and the fish stays in the list.
            FishKindData kind{*type};
            read_.Integer(entry, "price", where, kind.price, NotNegativeCount,
                          "must not be negative");
            read_.Number(entry, "colliderRadius", where, kind.colliderRadius, Positive,
                         "must be above 0");
            region_.fish.push_back(kind);
        }
        // Reached with nothing when the list was empty or none of its entries could be used.
        if (region_.fish.empty()) {
            region_.fish.push_back({});
        }
    }

    // Stricter than TuningReader::Fish: the type must also be in the region's own list. Groups and
    // catches both go through here, so the fish they name can be found again with FindFish.
    std::optional<game::FishType> KnownFish(const json& entry, const char* key,
                                            const std::string& where) const {
        auto type = read_.Fish(entry, key, where);
        if (type && region_.FindFish(*type) == nullptr) {
            read_.Problem(where, "the fish " + game::FishTypeName(*type) +
                                     " is not in the region's fish list; left out");
            return std::nullopt;
        }
        return type;
    }

    // `listReader` reads the list itself: an absent list of default groups has a complaint of
    // its own, which says more than "missing".
    std::vector<FishGroupData> Groups(const json& document, const char* key,
                                      const TuningReader& listReader) {
        std::vector<FishGroupData> groups;
        const json* list = listReader.Array(document, key, "");
        if (list == nullptr) {
            return groups;
        }
        for (std::size_t i = 0; i < list->size(); ++i) {
            std::string where = TuningReader::Index(key, i);
            const json& entry = (*list)[i];
            if (!entry.is_object()) {
                read_.Problem(where, "expected an object");
                continue;
            }
            auto type = KnownFish(entry, "fish", where);
            if (!type) {
                continue;
            }
            // The count starts at 1, so an entry with a good fish but a missing or bad count still
            // becomes a group of one.
            FishGroupData group{*type, 1};
            read_.Integer(
                entry, "count", where, group.count, [](int count) { return count > 0; },
                "must be above 0");
            // Refused entries leave no gap, so the third entry of the file may become the second
            // group. Two entries for the same fish stay two groups.
            groups.push_back(group);
        }
        return groups;
    }

    void Levels(const json& document) {
        const json* list = read_.Optional().Array(document, "levels", "");
        if (list != nullptr) {
            for (std::size_t i = 0; i < list->size(); ++i) {
                std::string where = TuningReader::Index("levels", i);
                if (!(*list)[i].is_object()) {
                    read_.Problem(where, "expected an object");
                    continue;
                }
                // Adds exactly one lane, one boat and one camera. An entry skipped above adds
                // none, so the three lists keep the same length.
                Level((*list)[i], where);
            }
        }
        // Testing the lanes is enough, because the three lists grow together. The fallback must
        // likewise add to all three, and it uses DefaultBoat so that the boat has fish to catch.
        if (region_.lanes.empty()) {
            read_.Problem("levels", "the region has no boat levels; one plain lane is made");
            region_.lanes.push_back({});
            region_.boats.push_back(DefaultBoat());
            region_.cameras.push_back({});
        }
    }

    // A boat fishes only fish whose type is open in the lake, and only the default groups are
    // open from the start.
    void WarnOfIdleBoats() const {
        for (std::size_t level = 0; level < region_.boats.size(); ++level) {
            const std::vector<CatchChanceData>& catches = region_.boats[level].catches;
            // A single type shared with the default groups is enough. The check only warns and
            // leaves the boat as it is, since a level may well be meant for a fish that is bought
            // later.
            const bool fishesFromTheStart =
                std::any_of(catches.begin(), catches.end(), [&](const CatchChanceData& chance) {
                    return std::any_of(
                        region_.defaultGroups.begin(), region_.defaultGroups.end(),
                        [&](const FishGroupData& group) { return group.fish == chance.fish; });
                });
            if (!fishesFromTheStart) {
                engine::Log::Warning(std::string(read_.Source()) + ": " +
                                     TuningReader::Index("levels", level) +
                                     ".boat.catches: no fish of the default groups; the boat "
                                     "idles until one of its fish is bought");
            }
        }
    }

    // Lists every fish of the region with the same weight of 1. It reads region_.fish, so it gives
    // a useful boat only after Fish() has run.
    BoatData DefaultBoat() const {
        BoatData boat;
        for (const FishKindData& kind : region_.fish) {
            boat.catches.push_back({kind.type, 1.0f});
        }
        return boat;
    }

    void Level(const json& level, const std::string& where) {
        LaneData lane;
        if (const json* data = read_.Object(level, "lane", where)) {
            std::string at = TuningReader::Join(where, "lane");
            read_.Number(*data, "length", at, lane.length, Positive, "must be above 0");
            read_.Number(*data, "xLength", at, lane.xLength, Positive, "must be above 0");
            read_.Number(*data, "yLength", at, lane.yLength, Positive, "must be above 0");
            // No rule here, so zero and negative speeds are taken.
            read_.Number(*data, "speed", at, lane.speed);
            read_.Number(*data, "rotateLerp", at, lane.rotateLerp, NotNegative,
                         "must not be negative");
            read_.Number(*data, "moveLerp", at, lane.moveLerp, NotNegative, "must not be negative");
            read_.Integer(*data, "startBoats", at, lane.startBoats, NotNegativeCount,
                          "must not be negative");
        }
        // Begins with a boat that catches every fish, so a level whose "boat" or "catches" is
        // missing or unusable still has something to catch.
        BoatData boat = DefaultBoat();
        if (const json* data = read_.Object(level, "boat", where)) {
            Boat(*data, TuningReader::Join(where, "boat"), boat);
        }
        CameraData camera;
        if (const json* data = read_.Object(level, "camera", where)) {
            Camera(*data, TuningReader::Join(where, "camera"), camera);
        }
        // The three are appended together, and nothing above returns early. That keeps index n
        // pointing at the same level in each list.
        region_.lanes.push_back(lane);
        region_.boats.push_back(std::move(boat));
        region_.cameras.push_back(camera);
    }

    void Boat(const json& data, const std::string& where, BoatData& boat) {
        read_.Integer(
            data, "distanceAngle", where, boat.distanceAngle,
            [](int angle) { return angle > 0 && angle <= 360; }, "must be from 1 to 360 degrees");
        read_.Number(data, "moneyPerSecond", where, boat.moneyPerSecond, NotNegative,
                     "must not be negative");
        read_.Number(data, "time", where, boat.time, Positive, "must be above 0");
        read_.Number(data, "scale", where, boat.scale, Positive, "must be above 0");
        if (const json* animators = read_.Array(data, "animators", where)) {
            // The names are gathered apart and replace the default only if at least one is known.
            // ["line", "oar"] gives just Line and one warning, while ["oar"] or an empty list
            // keeps the default looks.
            std::vector<BoatAnimatorKind> kinds;
            for (std::size_t i = 0; i < animators->size(); ++i) {
                const json& name = (*animators)[i];
                auto kind =
                    name.is_string() ? AnimatorNamed(name.get<std::string>()) : std::nullopt;
                if (!kind) {
                    read_.Problem(TuningReader::Index(where + ".animators", i),
                                  "expected \"line\", \"figure\", \"net\" or \"fixedNet\"");
                    continue;
                }
                kinds.push_back(*kind);
            }
            if (!kinds.empty()) {
                boat.animators = std::move(kinds);
            }
        }
        // Each look of a boat needs only its own values: the rods their landing zone, the nets
        // their fish.
        const auto uses = [&](std::initializer_list<BoatAnimatorKind> kinds) {
            return std::any_of(boat.animators.begin(), boat.animators.end(), [&](auto kind) {
                return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
            });
        };
        // Depends on boat.animators, so the animators must have been read before this point. The
        // choice decides only whether an absent value is reported: a boat with nets alone may
        // leave out fishZoneLength, but a negative one is still refused with a message.
        const TuningReader& lines =
            uses({BoatAnimatorKind::Line, BoatAnimatorKind::Figure}) ? read_ : unused_;
        lines.Number(data, "fishZoneLength", where, boat.fishZoneLength, Positive,
                     "must be above 0");
        const TuningReader& nets =
            uses({BoatAnimatorKind::Net, BoatAnimatorKind::FixedNet}) ? read_ : unused_;
        nets.Integer(
            data, "netFishCount", where, boat.netFishCount, [](int count) { return count > 0; },
            "must be above 0");
        if (const json* catches = read_.Array(data, "catches", where)) {
            std::vector<CatchChanceData> chances;
            for (std::size_t i = 0; i < catches->size(); ++i) {
                std::string at = TuningReader::Index(where + ".catches", i);
                const json& entry = (*catches)[i];
                if (!entry.is_object()) {
                    read_.Problem(at, "expected an object");
                    continue;
                }
                auto type = KnownFish(entry, "fish", at);
                if (!type) {
                    continue;
                }
                // The weight starts from the default of CatchChanceData, so an entry may name only
                // its fish, though the missing weight is logged. A weight of 0 is accepted.
                CatchChanceData chance{*type};
                read_.Number(entry, "weight", at, chance.weight, NotNegative,
                             "must not be negative");
                chances.push_back(chance);
            }
            if (!chances.empty()) {
                // Replaces the full list from DefaultBoat instead of adding to it. Once a file
                // names one usable catch, the boat no longer has the region's other fish.
                boat.catches = std::move(chances);
            } else {
                read_.Problem(where + ".catches", "no usable entry; the boat catches every fish");
            }
        }
    }

    void Camera(const json& data, const std::string& where, CameraData& camera) {
        // Both ends are refused, so neither 0 nor 90 itself is a valid angle.
        read_.Number(
            data, "angle", where, camera.angle,
            [](float angle) { return angle > 0.0f && angle < 90.0f; },
            "must lie between 0 and 90 degrees");
        read_.Number(data, "angleRotation", where, camera.angleRotation);
        read_.Number(data, "distance", where, camera.distance, Positive, "must be above 0");
        // Refinements of the follow camera that a plain level leaves at their defaults.
        const TuningReader refinements = read_.Optional();
        refinements.Number(data, "multiplierX", where, camera.multiplierX);
        refinements.Number(data, "multiplierZ", where, camera.multiplierZ);
        // Being optional excuses only absence: "fixY": 1 is still reported, because a number is
        // not taken as a boolean.
        refinements.Boolean(data, "fixY", where, camera.fixY);
        refinements.Integer(
            data, "rootHeight", where, camera.rootHeight, [](int height) { return height > 0; },
            "must be above 0");
    }

    void Buttons(const json& buttons) {
        Price(buttons, "BoatSeller", region_.boatSeller);
        Price(buttons, "BoatMerger", region_.boatMerger);
        // Price hands back the button's object, so the extra value of this button is read without
        // a second lookup, which would log a missing button twice. The same holds for IncomeBoost
        // below.
        if (const json* fish = Price(buttons, "FishSeller", region_.fishSeller)) {
            read_.Number(*fish, "fishAddByLevel", "buttons.FishSeller", region_.fishAddByLevel,
                         NotNegative, "must not be negative");
        }
        if (const json* boost = Price(buttons, "IncomeBoost", region_.incomeBoost)) {
            read_.Number(*boost, "speedByLevel", "buttons.IncomeBoost", region_.speedByLevel,
                         NotNegative, "must not be negative");
        }
    }

    // Reads the two values that the four buttons share. With a null result the price keeps its
    // defaults, and the caller skips the button's extra values.
    const json* Price(const json& buttons, const char* name, ButtonPriceData& price) {
        const json* button = read_.Object(buttons, name, "buttons");
        if (button == nullptr) {
            return nullptr;
        }
        std::string where = TuningReader::Join("buttons", name);
        read_.Number(*button, "startPrice", where, price.startPrice, NotNegative,
                     "must not be negative");
        // A growth of 1 would divide the price formula by zero.
        read_.Number(
            *button, "priceIncrease", where, price.priceIncrease,
            [](float growth) { return growth > 0.0f && growth != 1.0f; },
            "must be above 0 and not 1");
        return button;
    }

    void Rod(const json& rod) {
        read_.Number(rod, "radius", "rod", region_.rod.radius, Positive, "must be above 0");
        read_.Number(rod, "heightTrail", "rod", region_.rod.heightTrail, NotNegative,
                     "must not be negative");
        // The list must have as many numbers as drawOffset has components. They may have any sign.
        read_.Numbers(rod, "drawOffset", "rod", region_.rod.drawOffset);
        read_.Number(rod, "flightTime", "rod", region_.rod.flightTime, Positive, "must be above 0");
        read_.Number(rod, "flightHeight", "rod", region_.rod.flightHeight);
    }

    void Effects(const json& effects) {
        EffectsData& data = region_.effects;
        // Pairs each key with the address of the field it fills, so one call serves them all. The
        // first entry spells out std::pair because the list's element type is deduced from it, and
        // a new effect needs its own line here.
        for (auto [key, target] : {std::pair{"splash", &data.splash},
                                   {"smoke", &data.smoke},
                                   {"confetti", &data.confetti},
                                   {"upgrade", &data.upgrade},
                                   {"landing", &data.landing}}) {
            read_.Number(effects, key, "effects", *target, Positive, "must be above 0");
        }
    }

    // Shared by the player's and the boat's text, which have the same shape. The key serves both
    // for the lookup and for the path in the log.
    void MoneyText(const json& texts, const char* key, MoneyTextData& text) {
        const json* data = read_.Object(texts, key, "moneyText");
        if (data == nullptr) {
            return;
        }
        std::string where = TuningReader::Join("moneyText", key);
        read_.Number(*data, "time", where, text.time, Positive, "must be above 0");
        read_.Number(*data, "height", where, text.height);
        // Despite its name the value is a fraction, not a percentage: 0.25 is taken, while 25 is
        // refused and the default stays.
        read_.Number(*data, "percentHideTime", where, text.percentHideTime, Fraction,
                     "must lie between 0 and 1");
        read_.Curve(*data, "heightFly", where, text.heightFly);
    }

    RegionData& region_;
    // Must stay declared before unused_. Members are initialised in the order of their
    // declaration, and the constructor makes unused_ from this reader.
    TuningReader read_;
    // For values the region's data does not use in that place.
    TuningReader unused_;
};

}  // namespace

// Returns null when the region does not list the type. The pointer leads into the fish vector, so
// adding to that vector may invalidate it.
const FishKindData* RegionData::FindFish(game::FishType type) const {
    for (const FishKindData& kind : fish) {
        if (kind.type == type) {
            return &kind;
        }
    }
    return nullptr;
}

namespace {

// The region starts out with its defaults, as RegionParser needs. The parser is a temporary that
// is gone after this statement, so its reference to the region and its view of the source do not
// outlive them.
RegionData Parse(const nlohmann::json& document, std::string name, std::string_view source,
                 bool reportMissing) {
    RegionData region;
    region.name = std::move(name);
    RegionParser(region, source, reportMissing).Parse(document);
    return region;
}

// The built-in region, after one line that said why: naming every value as missing would bury it.
RegionData DefaultRegion(std::string name, std::string_view source) {
    // Sends an empty object through the same parser instead of returning a bare RegionData, so
    // that the fallback fish, group and level are filled in here too.
    return Parse(nlohmann::json::object(), std::move(name), source, false);
}

}  // namespace

// The entry for a document that is already parsed. Absent values are reported here, because a
// document that could be read is expected to name them.
RegionData ParseRegionData(const nlohmann::json& document, std::string name,
                           std::string_view source) {
    return Parse(document, std::move(name), source, true);
}

// The name comes from the caller and is not read from the file. An unreadable or malformed file
// still gives a region, so the log is the only sign of the failure.
RegionData LoadRegionData(const std::filesystem::path& file, std::string name) {
    // Held in a local string because the readers keep only a view of it, and it must last until
    // parsing is done.
    const std::string source = file.string();
    std::ifstream stream(file);
    if (!stream) {
        engine::Log::Error(source + ": cannot be read; the region uses its built-in defaults");
        return DefaultRegion(std::move(name), source);
    }
    // The last argument turns exceptions off, so malformed text gives a discarded value for the
    // test below instead of throwing. Valid JSON that is not an object, such as [1], gets past
    // that test and is reported by RegionParser::Parse.
    nlohmann::json document = nlohmann::json::parse(stream, nullptr, false);
    if (document.is_discarded()) {
        engine::Log::Error(source + ": is not valid JSON; the region uses its built-in defaults");
        return DefaultRegion(std::move(name), source);
    }
    return ParseRegionData(document, std::move(name), source);
}

}  // namespace shoal::content
