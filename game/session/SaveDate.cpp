/*
 * Joins the fields into one line of labelled values; numbers go through InvariantText, the name is
 * inserted as it is.
 */
#include "game/session/SaveDate.h"

#include "game/session/InvariantText.h"

namespace shoal::game {

std::string SaveDate::ToString() const {
    return "Name: " + Name + ", Level: " + InvariantText(Level) +
           ", Price: " + InvariantText(Price) + ", CurrentIncome: " + InvariantText(CurrentIncome) +
           ", TimeToUp: " + InvariantText(TimeToUp);
}

}  // namespace shoal::game
