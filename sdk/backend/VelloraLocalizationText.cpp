/*
 * Looks up the component's key, changes the case if asked and writes the result to the Text
 * component on the same object; an unknown key shows as empty text, and a missing Text component
 * is logged and nothing is written.
 */
#include "sdk/backend/VelloraLocalizationText.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "sdk/backend/UnicodeCase.h"
#include "sdk/backend/VelloraLocalization.h"

namespace shoal::sdk {

void VelloraLocalizationText::UpdateText() {
    std::string text = VelloraLocalization::GetLocalizedText(key);
    if (textTransformation == TextTransformation::ToUpper) {
        text = ToUpperText(text);
    } else if (textTransformation == TextTransformation::ToLower) {
        text = ToLowerText(text);
    }
    auto* textComponent = gameObject().GetComponent<engine::Text>();
    if (textComponent == nullptr) {
        engine::Log::Error("No Text component attached!!");
        return;
    }
    textComponent->text = text;
}

}  // namespace shoal::sdk
