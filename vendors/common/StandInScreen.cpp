#include "vendors/common/StandInScreen.h"

#include "engine/core/Runtime.h"
#include "engine/physics/LayerMask.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace shoal::vendors {
namespace {

constexpr engine::Vector2 kReferenceScreen{1080.0f, 1920.0f};
constexpr engine::Color kButtonColour{0.95f, 0.75f, 0.2f, 1.0f};
constexpr engine::Color kButtonTextColour{0.1f, 0.1f, 0.1f, 1.0f};

engine::GameObject& Element(engine::GameObject& parent, std::string name) {
    engine::GameObject& element =
        engine::Runtime::Current().CreateObject(std::move(name), &parent.transform());
    element.SetLayer(engine::LayerMask::UI);
    return element;
}

void Hang(engine::GameObject& element, engine::Vector2 min, engine::Vector2 max,
          engine::Vector2 pivot, engine::Vector2 position, engine::Vector2 size) {
    auto& rect = element.AddComponent<engine::RectTransform>();
    rect.anchorMin = min;
    rect.anchorMax = max;
    rect.pivot = pivot;
    rect.sizeDelta = size;
    rect.SetAnchoredPosition(position);
}

}  // namespace

engine::GameObject& StandInScreen::Overlay(std::string name, int sortingOrder) {
    engine::Runtime& runtime = engine::Runtime::Current();
    engine::GameObject& object = runtime.CreateObject(std::move(name));
    object.SetLayer(engine::LayerMask::UI);
    object.AddComponent<engine::Canvas>().sortingOrder = sortingOrder;
    object.AddComponent<engine::CanvasScaler>().referenceResolution = kReferenceScreen;
    object.AddComponent<engine::RectTransform>().sizeDelta = kReferenceScreen;
    runtime.DontDestroyOnLoad(object);
    return object;
}

engine::GameObject& StandInScreen::Panel(engine::GameObject& parent, std::string name,
                                         engine::Vector2 anchor, engine::Vector2 position,
                                         engine::Vector2 size, engine::Color color) {
    engine::GameObject& panel = Element(parent, std::move(name));
    Hang(panel, anchor, anchor, anchor, position, size);
    panel.AddComponent<engine::Image>().color = color;
    return panel;
}

engine::GameObject& StandInScreen::Cover(engine::GameObject& parent, engine::Color color) {
    engine::GameObject& cover = Element(parent, "Cover");
    Hang(cover, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    cover.AddComponent<engine::Image>().color = color;
    return cover;
}

engine::Text& StandInScreen::Label(engine::GameObject& parent, std::string name, std::string text,
                                   int fontSize, engine::Vector2 anchor, engine::Vector2 position,
                                   engine::Vector2 size) {
    engine::GameObject& object = Element(parent, std::move(name));
    Hang(object, anchor, anchor, anchor, position, size);
    auto& label = object.AddComponent<engine::Text>();
    label.text = std::move(text);
    label.fontSize = fontSize;
    label.raycastTarget = false;
    return label;
}

engine::Button& StandInScreen::TextButton(engine::GameObject& parent, std::string name,
                                          std::string label, engine::Vector2 anchor,
                                          engine::Vector2 position, engine::Vector2 size) {
    engine::GameObject& object =
        Panel(parent, std::move(name), anchor, position, size, kButtonColour);
    engine::Text& text =
        Label(object, "Label", std::move(label), 44, {0.5f, 0.5f}, {0.0f, 0.0f}, size);
    text.color = kButtonTextColour;
    return object.AddComponent<engine::Button>();
}

}  // namespace shoal::vendors
