/*
 * Plays the shop one action per call. Shop tries a merge first, then prices the buttons gathered
 * by the constructor, lets Cheapest choose among those AtMax does not rule out, and buys if that
 * button agrees. The GameTester is held by reference and its buttons by pointer, so they must
 * outlive the shopper.
 */
#include "apps/sim/SensibleShopper.h"

#include "game/boats/BoatMerger.h"
#include "game/boats/BoatSeller.h"
#include "game/session/GameTester.h"
#include "game/session/Money.h"
#include "engine/ui/Text.h"
#include "game/shop/ButtonDate.h"
#include "game/shop/FishSeller.h"
#include "game/shop/IncomeBoost.h"

namespace shoal::apps {

std::optional<std::size_t> SensibleShopper::Cheapest(const std::vector<Offer>& offers) {
    std::optional<std::size_t> cheapest;
    for (std::size_t i = 0; i < offers.size(); ++i) {
        // The strict comparison keeps the earlier of two equal prices: with 50 at MAX, then 80 and
        // 80, the result is index 1.
        if (!offers[i].atMax && (!cheapest || offers[i].price < offers[*cheapest].price)) {
            cheapest = i;
        }
    }
    return cheapest;
}

SensibleShopper::SensibleShopper(const game::GameTester& shop) : shop_(shop) {
    // The casts give the three button types one common type for the list; buttons the region lacks
    // are skipped.
    for (game::PriceChanger* button : {static_cast<game::PriceChanger*>(shop._boatSeller),
                                       static_cast<game::PriceChanger*>(shop._incomeBoost),
                                       static_cast<game::PriceChanger*>(shop._fishSeller)}) {
        if (button != nullptr) {
            buttons_.push_back(button);
        }
    }
}

// A button that cannot sell though the wallet covers its price, or that says MAX (asking it
// whether it sells is what writes MAX on a full one).
bool SensibleShopper::AtMax(game::PriceChanger& button) {
    // Asked first because the answer settles the matter when yes, and because asking refreshes the
    // label read below. Refused at a price of 200 with 500 in the wallet means full; with 100 it
    // means still saving, unless the label says MAX.
    if (button.TryBuy()) {
        return false;
    }
    return button.CurrentPrice() <= game::Money::Value() ||
           (button._buttonDate != nullptr && button._buttonDate->TextPrice()->text == "MAX");
}

bool SensibleShopper::Shop() {
    if (shop_._boatMerger != nullptr && shop_._boatMerger->TryMergeBoats()) {
        shop_._boatMerger->Buy();
        return true;
    }
    offers_.clear();
    for (game::PriceChanger* button : buttons_) {
        // Filled in the order of buttons_, so an index from Cheapest is valid for both lists.
        offers_.push_back({button->CurrentPrice(), AtMax(*button)});
    }
    const std::optional<std::size_t> cheapest = Cheapest(offers_);
    // A refusal here means saving up: the step ends without trying a dearer button.
    if (!cheapest || !buttons_[*cheapest]->TryBuy()) {
        return false;
    }
    buttons_[*cheapest]->Buy();
    return true;
}

}  // namespace shoal::apps
