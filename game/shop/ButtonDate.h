#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace shoal::engine {
class Text;
class Image;
}  // namespace shoal::engine

namespace shoal::game {

// The visual parts of an upgrade button, gathered so the button logic needs one reference.
class ButtonDate : public engine::Component {
    SHOAL_COMPONENT(ButtonDate)
  public:
    engine::Text* _textPrice = nullptr;
    engine::Text* _textLabel = nullptr;
    engine::Image* _imageIcon = nullptr;
    engine::Image* _imageBackGround = nullptr;
    engine::Image* _blackout = nullptr;

    engine::Text* TextPrice() const { return _textPrice; }
    engine::Text* TextLabel() const { return _textLabel; }
    engine::Image* ImageIcon() const { return _imageIcon; }
    engine::Image* ImageBackGround() const { return _imageBackGround; }
    engine::Image* Blackout() const { return _blackout; }

  protected:
    void RemapReferences(const engine::CloneMap& map) override;
};

}  // namespace shoal::game
