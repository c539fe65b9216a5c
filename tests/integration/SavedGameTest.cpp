/*
 * Plays a session that touches every part of the save, closes the database file, and then checks
 * it in two ways. One test reopens the file with a new store and compares what each region shows
 * with what was noted during play. The other reads the table through SQLite itself and compares
 * keys, types and chosen values with the written format. Both start from PlayTwoRegions, which
 * leaves the file closed and the notes in the fixture's members. Game and store must end in that
 * order, because the running game uses the store.
 */
#include "tests/integration/GameSession.h"

#include <sqlite3.h>

#include <map>

#include "engine/storage/SqlitePreferenceStore.h"
#include "game/boats/BoatEllipseMoverCreator.h"
#include "game/boats/BoatMerger.h"
#include "game/boats/BoatSeller.h"
#include "game/fishing/AgentAdder.h"
#include "game/fishing/FishOpener.h"
#include "game/presentation/CameraSwitcher.h"
#include "game/session/Level.h"
#include "game/session/Money.h"
#include "game/shop/FishSeller.h"
#include "game/shop/IncomeBoost.h"
#include "game/shop/RegionReturner.h"
#include "game/shop/RegionSeller.h"
#include "tests/support/SortableTime.h"
#include "tests/support/TempFolder.h"

namespace shoal::integration {
namespace {

// The start of several keys in the save format, leading space included. It is part of the stored
// key, so not one character may change.
constexpr const char* P = " kslfnsdkflnsdlfksdnlfkvsdflvfsflkn";

// What a region shows of its saved state.
struct RegionState {
    int boatSellerLevel = 0;
    int fishSellerLevel = 0;
    int incomeBoostLevel = 0;
    std::vector<std::size_t> boatsPerLane;
    int fish = 0;
    int camera = 0;
    bool regionButtonShown = false;

    // Compares every field, so a field added here is covered by the restart test as soon as State
    // fills it.
    bool operator==(const RegionState&) const = default;
    // Lets a failed comparison print both states in words, as in "levels 4/1/1, boats 1 1, 30
    // fish, camera 1, region button shown".
    friend std::ostream& operator<<(std::ostream& out, const RegionState& state) {
        out << "levels " << state.boatSellerLevel << "/" << state.fishSellerLevel << "/"
            << state.incomeBoostLevel << ", boats";
        for (std::size_t boats : state.boatsPerLane) {
            out << " " << boats;
        }
        return out << ", " << state.fish << " fish, camera " << state.camera << ", region button "
                   << (state.regionButtonShown ? "shown" : "hidden");
    }
};

// A session on prefs.db that changes every saved value: boats bought and merged, a fish group,
// a boost, the second region bought and a boat bought there.
class SavedGameTest : public GameSession {
  protected:
    // The game quits before its store goes.
    ~SavedGameTest() override { Quit(); }

    // A launch on prefs.db in the folder, opened afresh as a new process would.
    engine::SqlitePreferenceStore& LaunchOnFile(float wallet = -1.0f) {
        // The running game is ended first, as it still uses the store that the next line closes.
        Quit();
        // Without this reset the assignment below would open the new store before destroying the
        // old one, and two would hold the same file at once.
        store.reset();
        store = std::make_unique<engine::SqlitePreferenceStore>(folder.Path());
        // A negative wallet, the default, means that the money in the file is kept; 0 is a valid
        // amount to set.
        if (wallet >= 0.0f) {
            store->SetFloat(game::Money::SaveKey, wallet);
        }
        Launch(*store);
        return *store;
    }

    // Reads the region that is open now, so the state of a region has to be taken before leaving
    // it.
    RegionState State() {
        RegionState state;
        state.boatSellerLevel = Find<game::BoatSeller>().Level();
        state.fishSellerLevel = Find<game::FishSeller>().Level();
        state.incomeBoostLevel = Find<game::IncomeBoost>().Level();
        for (game::BoatEllipseCase* lane : Find<game::BoatEllipseMoverCreator>().Lanes()) {
            state.boatsPerLane.push_back(lane->boats.size());
        }
        state.fish = Find<game::AgentAdder>().CountFish();
        state.camera = Find<game::CameraSwitcher>().CurrentCamera();
        // A region may have no seller at all. That counts as a hidden button, and the null check
        // comes first so that _root is not reached.
        auto* seller = runtime().FindObjectOfType<game::RegionSeller>();
        state.regionButtonShown = seller != nullptr && seller->_root->activeSelf();
        return state;
    }

    void PlayTwoRegions() {
        LaunchOnFile(1.0e6f);
        // Four boats are bought and the merge turns three of them into one on the next lane. One
        // stays on lane 0 and one stands on lane 1, while the seller's level remains 4.
        for (int boat = 0; boat < 4; ++boat) {
            Tap(Find<game::BoatSeller>().gameObject());
        }
        Tap(*Find<game::BoatMerger>()._root);
        Tap(Find<game::FishSeller>().gameObject());
        Tap(*Find<game::FishOpener>()._root);
        Tap(Find<game::IncomeBoost>().gameObject());
        // Long enough for the region button to appear.
        Seconds(game::RegionSeller::TimeBeforeShow + 1.0f);
        lake1 = State();
        Tap(*Find<game::RegionSeller>()._root);
        Frames(2);
        Tap(Find<game::BoatSeller>().gameObject());
        Seconds(1.0);
        lake2 = State();
        // Taken from the store and not from the running game, because this is the amount the next
        // launch will load.
        savedWallet = store->GetFloat(game::Money::SaveKey, -1.0f);
        Quit();
        // Closing the store puts every write in the file.
        store.reset();
    }

    // Members are destroyed in reverse order, so the store closes its file before the folder
    // around it goes.
    shoal::testing::TempFolder folder;
    std::unique_ptr<engine::SqlitePreferenceStore> store;
    RegionState lake1;
    RegionState lake2;
    float savedWallet = 0.0f;
};

TEST_F(SavedGameTest, ARestartFromTheSameFileRestoresEveryRegion) {
    PlayTwoRegions();
    // Without a merge the session would not cover the second lane, and a match of the states would
    // prove less.
    ASSERT_EQ(lake1.boatsPerLane[1], 1u) << "the session merged";

    LaunchOnFile();
    ASSERT_EQ(Region(), "Lake2") << "the region played last opens";
    EXPECT_EQ(State(), lake2);
    EXPECT_EQ(game::Money::Value(),
              savedWallet + static_cast<float>(game::Level::GetIncomeByName("Lake1")))
        << "the saved wallet, and the first region's income paid at arrival";

    // Going back builds the first region from the reopened file, so its state is tested as well as
    // that of the region opened at launch.
    Tap(Find<game::RegionReturner>().gameObject());
    Frames(2);
    ASSERT_EQ(Region(), "Lake1");
    EXPECT_EQ(State(), lake1);
}

// Every key of the save format, stored exactly as written in the format.
TEST_F(SavedGameTest, TheFileHoldsTheKeysOfTheSaveFormatExactly) {
    PlayTwoRegions();
    // Maps each key to its type. The comparison below is of the whole map, so a key that is
    // missing, extra or of another type fails; a new saved value needs an entry here.
    std::map<std::string, std::string> expected{
        {"Money", "float"},
        {"msdkfjnskjvnbsdjfasf", "string"},
        {std::string(P) + "Lake1", "int"},
        {std::string(P) + "Lake2", "int"},
        {"akfmlkdsfghjfjt6.,tf6tnLake1", "int"},
        {"akfmlkdsfghjfjt6.,tf6tnLake2", "int"},
        {"BoatSellerLake1", "int"},
        {"FishSellerLake1", "int"},
        {"IncomeBoostLake1", "int"},
        {"BoatSellerLake2", "int"},
        {std::string(P) + "kshjsbaet34g5.hw3gvrsgLake1", "int"},
        {"CurrentTime", "float"},
        {"AgentPopulationLake1", "int"},
        {std::string(P) + "skjnfjsBrownLake1", "int"},
        {std::string(P) + "skjnfjsClownLake1", "int"},
        {std::string(P) + "skjnfjsClownLake2", "int"},
        {"CurrentCameraLake1", "int"},
        {"CurrentLevelTimePlay", "int"},
        {"LastTimeInGame", "string"},
        {std::string(P) + "IsStudyBoatSeller", "int"},
        // Whether the tutorial's second step is offered, decided at the first start that has it.
        {std::string(P) + "IsStudyHintsOffered", "int"},
        // A lane writes its count whenever a boat comes or goes, so lanes never used have none.
        {"Lake1fksjfkhsasd3141k0", "int"},
        {"Lake1fksjfkhsasd3141k1", "int"},
        {"Lake2fksjfkhsasd3141k0", "int"},
        // The celebrations, so each is shown once: the highest boat level seen, and the opening
        // of each region after the first.
        {"CelebratedBoatLevel", "int"},
        {std::string(P) + "CelebratedRegionOpeningLake2", "int"},
    };

    // Opened read-only, and only after the game's store is closed, so the test sees the finished
    // file and cannot alter it.
    sqlite3* database = nullptr;
    ASSERT_EQ(sqlite3_open_v2((folder.Path() / "prefs.db").c_str(), &database, SQLITE_OPEN_READONLY,
                              nullptr),
              SQLITE_OK);
    sqlite3_stmt* rows = nullptr;
    ASSERT_EQ(
        sqlite3_prepare_v2(database, "SELECT key, type, value FROM prefs", -1, &rows, nullptr),
        SQLITE_OK);
    std::map<std::string, std::string> stored;
    std::map<std::string, std::string> texts;
    std::map<std::string, long long> integers;
    while (sqlite3_step(rows) == SQLITE_ROW) {
        // The key is taken as raw bytes with its length, so it is compared exactly, even if it
        // held a zero byte.
        const std::string key(reinterpret_cast<const char*>(sqlite3_column_blob(rows, 0)),
                              static_cast<std::size_t>(sqlite3_column_bytes(rows, 0)));
        // SQLite's text pointer lasts only until the next step, so the text is copied into a
        // string at once.
        stored[key] = reinterpret_cast<const char*>(sqlite3_column_text(rows, 1));
        if (stored[key] == "string") {
            texts[key] = reinterpret_cast<const char*>(sqlite3_column_text(rows, 2));
        } else {
            // Float rows come here too, converted to integers by SQLite; none of them is checked
            // by value.
            integers[key] = sqlite3_column_int64(rows, 2);
        }
    }
    // The statement is finalized first, because sqlite3_close refuses to close a connection with
    // an open statement.
    sqlite3_finalize(rows);
    sqlite3_close(database);

    EXPECT_EQ(stored, expected);
    // Indexing a key that is absent gives an empty text or 0, so the check fails instead of
    // stopping the test.
    EXPECT_EQ(texts["msdkfjnskjvnbsdjfasf"], "Lake2");
    EXPECT_EQ(integers[std::string(P) + "Lake1"], 1);
    EXPECT_EQ(integers["BoatSellerLake1"], 4);
    EXPECT_EQ(integers["Lake1fksjfkhsasd3141k0"], 1);
    EXPECT_EQ(integers["Lake1fksjfkhsasd3141k1"], 1);
    EXPECT_EQ(integers["CurrentCameraLake1"], 1);
    EXPECT_EQ(integers["AgentPopulationLake1"], 1);
    // A lower bound and not an exact figure, since the taps and single frames add their own time
    // to the waits.
    EXPECT_GE(integers["CurrentLevelTimePlay"], 31);
    EXPECT_EQ(integers["CelebratedBoatLevel"], 1);
    EXPECT_EQ(integers[std::string(P) + "CelebratedRegionOpeningLake2"], 1);
    EXPECT_TRUE(shoal::testing::IsUniversalSortableTime(texts["LastTimeInGame"]))
        << texts["LastTimeInGame"];
}

}  // namespace
}  // namespace shoal::integration
