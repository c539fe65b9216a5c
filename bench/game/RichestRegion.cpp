/*
 * Fills a preference store with the save of a fully bought region, and loads region tuning from
 * the JSON files in the content folder. The counts it saves are derived from the RegionData passed
 * in, so the seeded save matches that region's groups, lanes and cameras. Seeding only sets keys
 * and leaves others in the store as they were.
 */
#include "bench/game/RichestRegion.h"

#include "content/scenes/GameScenes.h"

#include <string>

#include "game/boats/BoatEllipseCase.h"
#include "game/fishing/AgentAdder.h"
#include "game/presentation/StudyBoatSeller.h"
#include "game/session/CustomPrefs.h"
#include "game/session/Level.h"
#include "game/shop/RegionSeller.h"

namespace shoal::bench {
namespace {

constexpr int BoughtBoostLevels = 10;
constexpr int BoughtBoats = 100;
constexpr int OtherRegionIncome = 1000;
constexpr float Wallet = 1.0e9f;

std::string Key(const std::string& key) {
    return std::string(game::CustomPrefs::BoolPrefix) + key;
}

}  // namespace

void SeedRichestRegion(platform::IPreferenceStore& prefs, const content::RegionData& region) {
    const std::string name = region.name;
    prefs.SetInt(Key(game::StudyBoatSeller::IsStudyBoatSeller), 1);
    prefs.SetString(game::Level::LastLevelKey, name);
    prefs.SetFloat("Money", Wallet);
    prefs.SetFloat(game::RegionSeller::CurrentTime, game::RegionSeller::TimeBeforeShow + 1.0f);
    for (const char* opened : content::RegionNames) {
        prefs.SetInt(Key(opened), 1);
        // `name` is a std::string, so this compares the text, not the pointers.
        if (opened != name) {
            prefs.SetInt(std::string(game::Level::IncomeKey) + opened, OtherRegionIncome);
        }
    }
    const int groups = static_cast<int>(region.purchasableGroups.size());
    prefs.SetInt(std::string(game::AgentAdder::AgentPopulation) + name, groups);
    prefs.SetInt("FishSeller" + name, groups);
    prefs.SetInt("IncomeBoost" + name, BoughtBoostLevels);
    prefs.SetInt("BoatSeller" + name, BoughtBoats);
    for (std::size_t lane = 0; lane < region.lanes.size(); ++lane) {
        // The boats that fit on a full circle at this spacing: a distanceAngle of 15 gives 24.
        // `boats` is indexed by lane, so it needs an entry for each one.
        prefs.SetInt(name + game::BoatEllipseCase::BoatCountSaveKey + std::to_string(lane),
                     360 / region.boats[lane].distanceAngle);
    }
    // The saved camera is a zero-based index: with three cameras it is 2.
    prefs.SetInt("CurrentCamera" + name, static_cast<int>(region.cameras.size()) - 1);
}

content::RegionData LoadRegion(const char* name) {
    return content::LoadRegionData(content::RegionsFolder() / (std::string(name) + ".json"), name);
}

content::RegionData LoadRichestRegion() {
    return LoadRegion(RichestRegion);
}

}  // namespace shoal::bench
