#pragma once

#include <string>

#include "engine/core/Component.h"

namespace shoal::sdk {

enum class TextTransformation { AsIs = 0, ToLower = 1, ToUpper = 2 };

// Shows one localised key on the text element of its object, once, when it starts. The engine has
// one text element for screen and world texts alike, so one look-up serves both.
class VelloraLocalizationText final : public engine::Component {
    SHOAL_COMPONENT(VelloraLocalizationText)

  public:
    std::string key;
    TextTransformation textTransformation = TextTransformation::AsIs;

    void UpdateText();

  protected:
    void OnStarted() override { UpdateText(); }
};

}  // namespace shoal::sdk
