#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/shop/ButtonDate.h"

namespace shoal::game::testing {

inline constexpr const char* AffordableSprite = "button-green";
inline constexpr const char* GreySprite = "button-grey";

// A shop button as a region scene lays it out: the button component, its visual parts and a
// tappable Button on the same object.
template <class T>
T& MakeShopButton(engine::Runtime& runtime, const std::string& name) {
    engine::GameObject& object = runtime.CreateObject(name);
    object.AddComponent<engine::Button>();
    auto& date = object.AddComponent<ButtonDate>();
    date._imageBackGround = &object.AddComponent<engine::Image>();
    date._textPrice =
        &runtime.CreateObject("price", &object.transform()).AddComponent<engine::Text>();
    date._textLabel =
        &runtime.CreateObject("label", &object.transform()).AddComponent<engine::Text>();
    date._blackout =
        &runtime.CreateObject("blackout", &object.transform()).AddComponent<engine::Image>();
    auto& button = object.AddComponent<T>();
    button._buttonDate = &date;
    button._backGround = AffordableSprite;
    button._grayBackGround = GreySprite;
    return button;
}

inline void Tap(engine::Component& button) {
    button.gameObject().GetComponent<engine::Button>()->Tap();
}

inline const std::string& PriceText(const engine::Component& button) {
    return button.gameObject().GetComponent<ButtonDate>()->TextPrice()->text;
}

// Greyed: the overlay is on and the background shows the grey sprite.
inline bool LooksGrey(const engine::Component& button) {
    const ButtonDate& date = *button.gameObject().GetComponent<ButtonDate>();
    const bool overlay = date.Blackout()->enabled();
    const bool grey = date.ImageBackGround()->sprite == GreySprite;
    EXPECT_EQ(overlay, grey) << "the overlay and the background disagree";
    return overlay && grey;
}

}  // namespace shoal::game::testing
