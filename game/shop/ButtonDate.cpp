/*
 * Passes the button's five part references through the clone map; a part added later needs its own
 * line.
 */
#include "game/shop/ButtonDate.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace shoal::game {

void ButtonDate::RemapReferences(const engine::CloneMap& map) {
    map.Remap(_textPrice);
    map.Remap(_textLabel);
    map.Remap(_imageIcon);
    map.Remap(_imageBackGround);
    map.Remap(_blackout);
}

}  // namespace shoal::game
