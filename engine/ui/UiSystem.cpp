/*
 * Finds the UI elements under a screen point and turns presses and releases into clicks. A query
 * refreshes the canvases, tests each registered graphic and sorts the hits; a tap then climbs from
 * the topmost hit to the nearest object with a live handler. Graphics and canvases are held as raw
 * pointers, so they must be removed before they die. The scratch_ and walk_ vectors are kept
 * between calls to reuse their storage.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerClickHandler.h"
#include "engine/ui/RectTransform.h"

namespace shoal::engine {
namespace {

GameObject* ParentObject(const GameObject& object) {
    Transform* parent = object.transform().parent();
    return parent != nullptr ? &parent->gameObject() : nullptr;
}

}  // namespace

UiSystem::UiSystem(Runtime& runtime) : runtime_(runtime) {
    runtime.AddSystem(*this);
}

void UiSystem::Add(Graphic& graphic) {
    graphics_.push_back(&graphic);
}

void UiSystem::Remove(Graphic& graphic) {
    std::erase(graphics_, &graphic);
}

void UiSystem::Add(Canvas& canvas) {
    canvases_.push_back(&canvas);
}

void UiSystem::Remove(Canvas& canvas) {
    std::erase(canvases_, &canvas);
}

void UiSystem::RefreshCanvases() {
    // Indexing with a fresh size check stays valid even if a refresh adds a canvas and the vector
    // reallocates.
    for (std::size_t i = 0; i < canvases_.size(); ++i) {
        canvases_[i]->RefreshPlacement();
    }
}

std::vector<UiRaycastResult> UiSystem::RaycastAll(Vector2 screenPoint) {
    std::vector<UiRaycastResult> results;
    RaycastAll(screenPoint, results);
    return results;
}

void UiSystem::RaycastAll(Vector2 screenPoint, std::vector<UiRaycastResult>& results) {
    // Hits are tested against the transforms, so the canvases have to be in place first.
    RefreshCanvases();
    results.clear();
    for (Graphic* graphic : graphics_) {
        UiRaycastResult result;
        if (Hit(*graphic, screenPoint, result)) {
            results.push_back(result);
        }
    }
    SortTopmostFirst(results);
}

// Runs the cheap rejections before the geometry and fills `result` only on a hit. The point is
// brought into the element's local space, where rect() can be compared with it directly.
bool UiSystem::Hit(Graphic& graphic, Vector2 screenPoint, UiRaycastResult& result) {
    if (!graphic.raycastTarget) {
        return false;
    }
    Canvas* canvas = graphic.canvas();
    if (canvas == nullptr) {
        return false;
    }
    Canvas& root = canvas->rootCanvas();
    if (!root.isActiveAndEnabled()) {
        return false;
    }
    GameObject& object = graphic.gameObject();
    auto* rect = object.GetComponent<RectTransform>();
    if (rect == nullptr || !EffectiveGroupState(object).blocksRaycasts) {
        return false;
    }
    const Transform& place = object.transform();
    Vector2 local;
    float distance = 0.0f;
    if (root.renderMode == RenderMode::ScreenSpaceOverlay) {
        // Elements of an overlay have screen pixels as world x and y, so the screen point serves
        // as a world point.
        local = Vector2(place.InverseTransformPoint(Vector3(screenPoint, 0.0f)));
    } else {
        Camera* camera = root.worldCamera != nullptr ? root.worldCamera : Camera::Main();
        if (camera == nullptr) {
            return false;
        }
        Ray ray = camera->ScreenPointToRay(screenPoint);
        Vector3 origin = place.InverseTransformPoint(ray.origin);
        // Subtracting two transformed points cancels the translation but keeps rotation and scale,
        // so `along` below counts lengths of the world ray's direction.
        Vector3 direction = place.InverseTransformPoint(ray.origin + ray.direction) - origin;
        // A ray parallel to the element's plane never meets it, and the division below would blow
        // up.
        if (std::abs(direction.z) < 1e-9f) {
            return false;
        }
        // Solves origin.z + along * direction.z = 0: with origin.z -10 and direction.z 2 the plane
        // is met at 5. A negative result lies behind the ray's origin.
        float along = -origin.z / direction.z;
        if (along < 0.0f) {
            return false;
        }
        Vector3 onPlane = origin + direction * along;
        local = Vector2(onPlane);
        // Measured back in world space, so hits on elements of different scale can be compared.
        distance = glm::length(place.TransformPoint(onPlane) - ray.origin);
    }
    if (!rect->rect().Contains(local)) {
        return false;
    }
    result.gameObject = &object;
    result.graphic = &graphic;
    result.layer = object.layer();
    result.sortingOrder = root.sortingOrder;
    result.distance = distance;
    // Only a placeholder; SortTopmostFirst assigns the real number.
    result.depth = 0;
    return true;
}

void UiSystem::SortTopmostFirst(std::vector<UiRaycastResult>& results) {
    if (results.empty()) {
        return;
    }
    // Draw order: a walk through each hit's canvas tree, parents before children and earlier
    // siblings first, numbers every hit object.
    for (UiRaycastResult& result : results) {
        // Marks a hit as not yet numbered; since a walk numbers the hits of a whole tree, each
        // canvas tree is walked only once.
        result.depth = -1;
    }
    for (UiRaycastResult& seed : results) {
        if (seed.depth >= 0) {
            continue;
        }
        Transform& root = seed.graphic->canvas()->rootCanvas().transform();
        int order = 0;
        walk_.assign(1, &root);
        while (!walk_.empty()) {
            Transform* current = walk_.back();
            walk_.pop_back();
            // Graphics on one object share a number, and the stable sort then leaves them in their
            // order of registration.
            for (UiRaycastResult& result : results) {
                if (&result.gameObject->transform() == current) {
                    result.depth = order;
                }
            }
            ++order;
            const auto& children = current->children();
            // Pushed in reverse because the stack pops from the back: of children A and B, A and
            // its whole subtree are numbered before B.
            walk_.insert(walk_.end(), children.rbegin(), children.rend());
        }
    }
    auto isOverlay = [](const UiRaycastResult& result) {
        return result.graphic->canvas()->rootCanvas().renderMode == RenderMode::ScreenSpaceOverlay;
    };
    auto above = [&](const UiRaycastResult& a, const UiRaycastResult& b) {
        bool overlayA = isOverlay(a);
        bool overlayB = isOverlay(b);
        if (overlayA != overlayB) {
            return overlayA;
        }
        if (a.sortingOrder != b.sortingOrder) {
            return a.sortingOrder > b.sortingOrder;
        }
        // Distance separates only world-space hits of equal sortingOrder; overlays go straight on
        // to depth.
        if (!overlayA && a.distance != b.distance) {
            return a.distance < b.distance;
        }
        return a.depth > b.depth;
    };
    // A stable insertion sort: hits are few, and it needs no buffer (the rod asks every physics
    // step while the pointer is held).
    for (std::size_t i = 1; i < results.size(); ++i) {
        UiRaycastResult moving = results[i];
        std::size_t j = i;
        // `above` is strict, so equal hits are not moved past each other.
        for (; j > 0 && above(moving, results[j - 1]); --j) {
            results[j] = results[j - 1];
        }
        results[j] = moving;
    }
}

bool UiSystem::HasClickHandler(const GameObject& object) {
    for (const auto& component : object.components()) {
        if (component->isActiveAndEnabled() &&
            dynamic_cast<IPointerClickHandler*>(component.get()) != nullptr) {
            return true;
        }
    }
    return false;
}

void UiSystem::DeliverClick(GameObject& object) {
    // Collected first: a handler may add or remove components of the object.
    std::vector<Component*> handlers;
    for (const auto& component : object.components()) {
        if (dynamic_cast<IPointerClickHandler*>(component.get()) != nullptr) {
            handlers.push_back(component.get());
        }
    }
    for (Component* component : handlers) {
        // Checked just before the call, since an earlier handler may have disabled this one.
        if (component->isActiveAndEnabled()) {
            Log::ReportingExceptions(
                [component] { dynamic_cast<IPointerClickHandler*>(component)->OnPointerClick(); },
                [component] { return Runtime::PlaceOf(*component, "tap handler"); });
        }
    }
}

// Leaves its hits in scratch_, which the next call overwrites; only the returned object outlasts
// it.
GameObject* UiSystem::TapReceiverAt(Vector2 screenPoint) {
    RaycastAll(screenPoint, scratch_);
    if (scratch_.empty()) {
        return nullptr;
    }
    // The topmost element takes the tap even when nothing on it listens: it covers what lies
    // below.
    for (GameObject* object = scratch_.front().gameObject; object != nullptr;
         object = ParentObject(*object)) {
        if (HasClickHandler(*object)) {
            return object;
        }
    }
    return nullptr;
}

GameObject* UiSystem::Tap(Vector2 screenPoint) {
    GameObject* receiver = TapReceiverAt(screenPoint);
    if (receiver != nullptr) {
        DeliverClick(*receiver);
    }
    return receiver;
}

void UiSystem::AfterFrame() {
    InputSystem& input = runtime_.Facility<InputSystem>();
    // Both points are looked up in the frame of the release, so the press is judged by where the
    // elements are now, not where they were when it began.
    if (!input.wasReleasedThisFrame()) {
        return;
    }
    GameObject* pressedOn = TapReceiverAt(input.pressPosition());
    // Receivers are compared, not elements: pressing a button's label and releasing on its icon
    // still counts. A press that reached no handler skips the second query.
    if (pressedOn != nullptr && pressedOn == TapReceiverAt(input.position())) {
        DeliverClick(*pressedOn);
    }
}

void UiSystem::AfterLateFrame() {
    RefreshCanvases();
}

std::vector<UiRaycastResult> UiEvents::RaycastAll(Vector2 screenPoint) {
    return System().RaycastAll(screenPoint);
}

GameObject* UiEvents::Tap(Vector2 screenPoint) {
    return System().Tap(screenPoint);
}

UiSystem& UiEvents::System() {
    // Looked up on each call, so these static functions follow whichever runtime is current.
    return Runtime::Current().Facility<UiSystem>();
}

}  // namespace shoal::engine
