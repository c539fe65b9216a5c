#include "sdk/backend/VelloraLocalizationText.h"

#include <algorithm>
#include <cctype>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "sdk/backend/VelloraLocalization.h"

namespace shoal::sdk {

void VelloraLocalizationText::UpdateText() {
    std::string text = VelloraLocalization::GetLocalizedText(key);
    if (textTransformation != TextTransformation::AsIs) {
        const bool upper = textTransformation == TextTransformation::ToUpper;
        std::transform(text.begin(), text.end(), text.begin(), [upper](unsigned char c) {
            return static_cast<char>(upper ? std::toupper(c) : std::tolower(c));
        });
    }
    auto* textComponent = gameObject().GetComponent<engine::Text>();
    if (textComponent == nullptr) {
        engine::Log::Error("No Text component attached!!");
        return;
    }
    textComponent->text = text;
}

}  // namespace shoal::sdk
