#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/Color.h"
#include "engine/ui/Text.h"

namespace shoal::vendors {

// What the stand-ins put on the screen (test ads, the consent form) is made of the engine's UI
// model, so the front end draws it as it draws the game's own screens. Sizes are pixels of the
// 1080 x 1920 reference screen.
class StandInScreen {
  public:
    // An overlay canvas over everything the game shows, kept across scene changes.
    static engine::GameObject& Overlay(std::string name, int sortingOrder);
    // A coloured rectangle hanging by its `anchor` point from the same point of `parent`.
    static engine::GameObject& Panel(engine::GameObject& parent, std::string name,
                                     engine::Vector2 anchor, engine::Vector2 position,
                                     engine::Vector2 size, engine::Color color);
    // A rectangle over the whole of `parent` that takes every tap meant for what lies below.
    static engine::GameObject& Cover(engine::GameObject& parent, engine::Color color);
    static engine::Text& Label(engine::GameObject& parent, std::string name, std::string text,
                               int fontSize, engine::Vector2 anchor, engine::Vector2 position,
                               engine::Vector2 size);
    static engine::Button& TextButton(engine::GameObject& parent, std::string name,
                                      std::string label, engine::Vector2 anchor,
                                      engine::Vector2 position, engine::Vector2 size);
};

}  // namespace shoal::vendors
