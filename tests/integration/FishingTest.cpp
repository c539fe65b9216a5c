/*
 * Catches fish in the running game by holding the pointer on them, and checks that a catch pays
 * the price of the fish and takes it out of the lake, while a pointer that merely hovers does
 * nothing. A catch is recognised by comparing the list of swimming fish before and after, because
 * the rod may take a neighbour of the fish aimed at. The store is filled before launch so that the
 * bought groups are there from the start.
 */
#include "tests/integration/GameSession.h"

#include <map>

#include "engine/camera/Camera.h"
#include "engine/flocking/FlockPopulation.h"
#include "engine/flocking/SwimArea.h"
#include "game/fishing/AgentAdder.h"
#include "game/fishing/FishModel.h"
#include "game/fishing/FishSwim.h"
#include "game/session/Money.h"

namespace shoal::integration {
namespace {

// Every fish group of the lake bought, so every kind of fish swims.
class FishingTest : public GameSession {
  protected:
    void SetUp() override {
        // The key is completed with the region's name and holds how many groups were bought, so
        // the size of the list means all of them.
        prefs.SetInt(std::string(game::AgentAdder::AgentPopulation) + "Lake1",
                     static_cast<int>(Lake1().purchasableGroups.size()));
        Launch();
    }

    // Lists the active children of the swim area that carry a FishSwim. A fish that is switched
    // off or taken out of the area drops from the list, which is what the tests use to detect a
    // catch.
    std::vector<game::FishSwim*> Swimming() {
        std::vector<game::FishSwim*> fish;
        for (engine::Transform* child :
             Find<game::AgentAdder>()._swimArea->transform().children()) {
            auto* swimming = child->gameObject().GetComponent<game::FishSwim>();
            if (swimming != nullptr && child->gameObject().activeSelf()) {
                fish.push_back(swimming);
            }
        }
        return fish;
    }

    // The fish is brought to the middle of the lake, in view of the first camera.
    void HoldPointerOnFishInTheMiddle(game::FishSwim& fish) {
        fish.transform().SetPosition({0.0f, Lake1().lake.swimHeight + 0.5f, 0.0f});
        HoldPointerOn(fish);
    }
};

TEST_F(FishingTest, ACaughtFishPaysItsPriceAndLeavesTheLake) {
    std::map<game::FishType, game::FishSwim*> oneOfEachKind;
    for (game::FishSwim* fish : Swimming()) {
        // The first fish of a kind stays in the map, as emplace ignores a key that is already
        // there. The size check below then makes sure that no kind in the tuning is left out.
        oneOfEachKind.emplace(fish->CatchModel()->Type(), fish);
    }
    ASSERT_EQ(oneOfEachKind.size(), Lake1().fish.size());

    for (const auto& [type, fish] : oneOfEachKind) {
        SCOPED_TRACE(game::FishTypeName(type));
        // Read afresh for every kind, since each catch changes both the shoal and the wallet.
        const std::vector<game::FishSwim*> before = Swimming();
        const float wallet = game::Money::Value();
        HoldPointerOnFishInTheMiddle(*fish);

        // The rod takes the first fish its sweep meets; with a shoal about, that may be another.
        std::vector<game::FishSwim*> caught;
        const std::vector<game::FishSwim*> after = Swimming();
        for (game::FishSwim* swimming : before) {
            if (std::find(after.begin(), after.end(), swimming) == after.end()) {
                caught.push_back(swimming);
            }
        }
        ASSERT_EQ(caught.size(), 1u);
        EXPECT_EQ(game::Money::Value(), wallet + static_cast<float>(caught.front()->Price()));
        // Compared with the tuning of the kind that was really caught, not of the kind aimed at,
        // as the two can differ.
        EXPECT_EQ(caught.front()->Price(),
                  Lake1().FindFish(caught.front()->CatchModel()->Type())->price);
    }
}

TEST_F(FishingTest, APointerThatIsNotHeldCatchesNothing) {
    const float wallet = game::Money::Value();
    const std::size_t swimming = Swimming().size();
    game::FishSwim& fish = *Swimming().front();
    // The same spot where the other test catches fish, so the missing press is what makes the
    // difference here.
    fish.transform().SetPosition({0.0f, Lake1().lake.swimHeight + 0.5f, 0.0f});
    engine::Input::MovePointer(
        engine::Vector2(engine::Camera::Main()->WorldToScreenPoint(fish.transform().position())));
    Frames(2);

    EXPECT_EQ(game::Money::Value(), wallet);
    EXPECT_EQ(Swimming().size(), swimming);
}

}  // namespace
}  // namespace shoal::integration
