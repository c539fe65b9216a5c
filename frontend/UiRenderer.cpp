/*
 * Walks the overlay canvases and turns their elements into pictures and texts in a ScreenBatch.
 * Draw refreshes the canvases, gathers the root ones and sorts them, then DrawTree goes down each
 * tree, parent before children. For each object BoxOf converts the layout rectangle to pixels, and
 * the object's components are drawn into it by SpriteArt or the text painter.
 */
#include "frontend/UiRenderer.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "frontend/ScreenBatch.h"
#include "frontend/SpriteArt.h"
#include "frontend/TextPainter.h"
#include "game/fishing/FishModel.h"

namespace shoal::frontend {
namespace {

struct PixelBox {
    SDL_FRect rect;
    // Window pixels per layout unit of the element, for font sizes.
    float scale;
};

// The element's rectangle in window pixels. Overlay canvases lay out in screen pixels with the
// origin at the bottom-left; the window's origin is the top-left.
std::optional<PixelBox> BoxOf(engine::Runtime& runtime, const engine::GameObject& object,
                              int height) {
    const auto* rect = runtime.ComponentOf<engine::RectTransform>(object);
    if (rect == nullptr) {
        return std::nullopt;
    }
    engine::Vector3 corners[4];
    rect->GetWorldCorners(corners);
    // The extremes of all four corners are taken, so a rotated element gets the upright box around
    // it.
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const engine::Vector3& corner : corners) {
        minX = std::min(minX, corner.x);
        maxX = std::max(maxX, corner.x);
        minY = std::min(minY, corner.y);
        maxY = std::max(maxY, corner.y);
    }
    const float layoutHeight = rect->height();
    // A layout height of 100 that covers 300 pixels gives 3, so a font size of 20 is drawn at 60.
    // An element without height cannot be divided by, so its transform's scale stands in.
    const float scale = layoutHeight > 0.0f ? (maxY - minY) / layoutHeight
                                            : std::abs(object.transform().lossyScale().y);
    const auto h = static_cast<float>(height);
    // Flips y: on a screen 1920 high, an upper edge at 1900 becomes a top of 20.
    return PixelBox{{minX, h - maxY, maxX - minX, maxY - minY}, scale};
}

// A plain overlay on a button face (its grey shade) keeps to the face's rounded corners.
float CornerOf(engine::Runtime& runtime, const engine::Image& image) {
    // Only an image without a sprite, lying directly under a button face, gets the rounded
    // corners; a deeper descendant stays square.
    const engine::Transform* parent = image.transform().parent();
    if (!image.sprite.empty() || parent == nullptr) {
        return 0.0f;
    }
    const auto* face = runtime.ComponentOf<engine::Image>(parent->gameObject());
    return face != nullptr && SpriteArt::IsButtonFace(face->sprite) ? SpriteArt::ButtonCorner
                                                                    : 0.0f;
}

Rgba ColourOf(const engine::Graphic& graphic) {
    Rgba colour = Rgba::From(graphic.color);
    // Replaces the colour's own alpha instead of multiplying the two.
    colour.a = graphic.EffectiveAlpha();
    return colour;
}

}  // namespace

void UiRenderer::Draw(engine::Runtime& runtime, int height, ScreenBatch& batch) {
    // Must come before the tree walk, which reads the rectangles' corners.
    runtime.Facility<engine::UiSystem>().RefreshCanvases();
    std::vector<engine::Canvas*>& roots = roots_;
    roots.clear();
    for (engine::Canvas* canvas : runtime.ListOf<engine::Canvas>()) {
        // Nested canvases are left out because their root's tree walk reaches them; listing them
        // too would draw them twice.
        if (canvas->isActiveAndEnabled() && canvas->isRootCanvas() &&
            canvas->renderMode == engine::RenderMode::ScreenSpaceOverlay) {
            roots.push_back(canvas);
        }
    }
    // Stable, and without stable_sort's buffer: canvases are few.
    for (std::size_t i = 1; i < roots.size(); ++i) {
        // The strict comparison never swaps equal orders, so such canvases keep their listed
        // sequence: orders 1, 0, 1 become 0, 1, 1 with the two ones as they were.
        for (std::size_t j = i; j > 0 && roots[j]->sortingOrder < roots[j - 1]->sortingOrder; --j) {
            std::swap(roots[j], roots[j - 1]);
        }
    }
    for (engine::Canvas* root : roots) {
        DrawTree(runtime, root->transform(), height, batch);
    }
}

void UiRenderer::DrawTree(engine::Runtime& runtime, const engine::Transform& node, int height,
                          ScreenBatch& batch) {
    const engine::GameObject& object = node.gameObject();
    // An inactive object ends the walk here, and its whole subtree goes undrawn.
    if (!object.activeInHierarchy()) {
        return;
    }
    // An object without a RectTransform draws nothing itself, but its children are still visited
    // below.
    if (auto box = BoxOf(runtime, object, height)) {
        for (const auto& component : object.components()) {
            // A disabled component hides just itself, not its siblings or the object's children.
            if (!component->isActiveAndEnabled()) {
                continue;
            }
            if (auto* image = runtime.AsListed<engine::Image>(*component)) {
                SpriteArt::Draw(batch, image->sprite, box->rect, ColourOf(*image),
                                CornerOf(runtime, *image));
            } else if (auto* text = runtime.AsListed<engine::Text>(*component)) {
                text_.Draw(batch, text->text, static_cast<float>(text->fontSize) * box->scale,
                           ColourOf(*text), box->rect, text->alignment, true);
            } else if (auto* model = runtime.AsListed<game::FishModel>(*component)) {
                SpriteArt::Fish(batch, model->Type(), box->rect, {1.0f, 1.0f, 1.0f, 1.0f});
            }
        }
    }
    // Children come after the object's own components, so they lie over it, and later siblings lie
    // over earlier ones.
    for (const engine::Transform* child : node.children()) {
        DrawTree(runtime, *child, height, batch);
    }
}

}  // namespace shoal::frontend
