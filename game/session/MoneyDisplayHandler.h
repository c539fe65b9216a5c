#pragma once

#include <array>
#include <string>

namespace shoal::game {

// The one money-to-text formatting of the game, used on every price, counter and label.
class MoneyDisplayHandler {
  public:
    static constexpr std::array<const char*, 4> Postfix{"", "k", "m", "b"};

    // 999 -> "999", 1250 -> "1.2k", 1350 -> "1.4k", 999950 -> "1000k", 2.5e9 -> "2.5b".
    static std::string CastMoney(float money);
};

}  // namespace shoal::game
