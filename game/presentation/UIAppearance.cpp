/*
 * Slides an element along one axis between its laid-out place and a point beyond a screen edge.
 * Set-up runs once at creation and measures the offset for all four sides from the root canvas,
 * the screen and the element. Init then picks a side's offset, stops the slide under way and
 * starts a new routine, which moves the element by the curve. Leaving uses the same path with the
 * clock running backwards. Until set-up has succeeded, Init only activates the object.
 */
#include "game/presentation/UIAppearance.h"

#include <algorithm>
#include <stdexcept>

#include "engine/camera/Screen.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

namespace shoal::game {
namespace {

// Must stay strictly between 0 and 1: SetUp divides by both this weight and its complement.
constexpr float MatchWeight = 0.5f;
// Added to the pixel-to-canvas factor, so the start place lies clearly beyond the edge.
constexpr float OffscreenMargin = 1.2f;

bool IsVertical(AppearSide side) {
    return side == AppearSide::Up || side == AppearSide::Down;
}

// Returns the given transform itself when it has no parent.
engine::Transform& RootOf(engine::Transform& transform) {
    engine::Transform* root = &transform;
    while (root->parent() != nullptr) {
        root = root->parent();
    }
    return *root;
}

}  // namespace

void UIAppearance::OnCreated() {
    // A missing canvas is a scene error: it is reported like any failure of a created step and
    // the element stays where it is, while the rest of the scene goes on.
    try {
        SetUp();
    } catch (const std::logic_error& error) {
        engine::Log::Exception(error, engine::Log::CurrentStackTrace());
    }
}

void UIAppearance::SetUp() {
    if (_transform == nullptr) {
        _transform = gameObject().GetComponent<engine::RectTransform>();
    }
    // Only the topmost object is searched, so the canvas and its scaler must both sit there.
    engine::GameObject& root = RootOf(transform()).gameObject();
    _canvasRect = root.GetComponent<engine::RectTransform>();
    if (_canvasRect == nullptr || _transform == nullptr) {
        throw std::logic_error("No canvas in root");
    }
    auto* scaler = root.GetComponent<engine::CanvasScaler>();
    if (scaler == nullptr) {
        throw std::logic_error("No canvas scaler in root");
    }
    scaler->SetScreenMatchMode(engine::CanvasScaler::ScreenMatchMode::MatchWidthOrHeight);
    scaler->SetMatchWidthOrHeight(MatchWeight);
    const float a = scaler->matchWidthOrHeight;

    _screenCenter = {_canvasRect->width() * 0.5f, _canvasRect->height() * 0.5f};
    const auto screenWidth = static_cast<float>(engine::Screen::Width());
    const auto screenHeight = static_cast<float>(engine::Screen::Height());
    // At a weight of 0.5 the halves cancel, leaving canvas size over screen size plus the margin.
    // A canvas 1080 wide on a screen 540 wide gives 540 / (0.5 * 540) + 1.2 = 3.2.
    _modifier = {_screenCenter.x / (a * screenWidth) + OffscreenMargin,
                 _screenCenter.y / ((1.0f - a) * screenHeight) + OffscreenMargin};

    for (AppearSide side :
         {AppearSide::Up, AppearSide::Down, AppearSide::Left, AppearSide::Right}) {
        const float distance = DistanceTo(side);
        // Animating subtracts the offset from the laid-out place, so a positive one starts the
        // element below or to the left, and a negative one above or to the right.
        const bool towardsPositive = side == AppearSide::Down || side == AppearSide::Left;
        _offsetBySide[static_cast<std::size_t>(side)] = towardsPositive ? distance : -distance;
    }
    _startOffset = _offsetBySide[static_cast<std::size_t>(_appearSide)];
    // Must be read before a slide moves the element, since every later slide starts from or ends
    // at this place.
    _initialPos = _transform->transform().localPosition();
    // Set last: an exception above leaves it false, and Init then never slides with half-measured
    // offsets.
    _isSetUp = true;
}

// Distance from the element's position to the edge plus its full size, scaled by the axis factor.
// For Down with y 100, height 50 and a factor of 2.2 this is 2.2 * 150 = 330.
float UIAppearance::DistanceTo(AppearSide side) const {
    const engine::Vector3 p = _transform->transform().position();
    const float w = _transform->width();
    const float h = _transform->height();
    const auto screenWidth = static_cast<float>(engine::Screen::Width());
    const auto screenHeight = static_cast<float>(engine::Screen::Height());
    switch (side) {
        case AppearSide::Up:
            return _modifier.y * (screenHeight - p.y + h);
        case AppearSide::Down:
            return _modifier.y * (p.y + h);
        case AppearSide::Left:
            return _modifier.x * (p.x + w);
        case AppearSide::Right:
            return _modifier.x * (screenWidth - p.x + w);
    }
    return 0.0f;
}

void UIAppearance::OnEnabled() {
    if (_animateOnEnable) {
        Init(_appearSide, _currentState);
    }
}

void UIAppearance::Init() {
    Init(_appearSide, _currentState);
}

void UIAppearance::Init(AppearSide side, CurrentState state) {
    // Comes before the checks, so the element is activated even when no slide can start. In that
    // case the requested side and state are not kept.
    gameObject().SetActive(true);
    if (!_isSetUp || !isActiveAndEnabled()) {
        return;
    }
    // Remembered, so the Init without arguments and the next enable repeat the last accepted
    // request rather than the scene's setting.
    _appearSide = side;
    _currentState = state;
    _startOffset = _offsetBySide[static_cast<std::size_t>(side)];
    // Activating the object may itself have started a slide (animate on enable); only the last
    // request moves the element.
    _slide.Stop();
    _slide = StartRoutine(Animating(side, state));
}

engine::Routine UIAppearance::Animating(AppearSide side, CurrentState state) {
    engine::Transform& element = _transform->transform();
    const bool vertical = IsVertical(side);
    // With a laid-out y of 100 and a Down offset of 330, the start is -230; a curve value of 0.5
    // gives -65, and 1 gives 100 again.
    const engine::Vector2 start =
        vertical ? engine::Vector2(_initialPos.x, _initialPos.y - _startOffset)
                 : engine::Vector2(_initialPos.x - _startOffset, _initialPos.y);
    float elapsed = 0.0f;
    if (state == CurrentState::Enter) {
        element.SetLocalPosition({start, 0.0f});
    } else {
        element.SetLocalPosition(_initialPos);
        // Exit starts with the clock full and counts down to 0, so it follows the curve in
        // reverse.
        elapsed = _animationTime;
    }
    // The frame that steps past the slide's time is computed at its end: at a high game speed
    // or a long frame the slide would otherwise stop short of its place, where the player taps.
    for (;;) {
        // With a time of 0.5, a step from 0.48 to 0.58 is clamped to 0.5, so the curve is read
        // exactly at its end. A time of zero reads the curve at 1 instead of dividing by zero.
        const float clamped = std::clamp(elapsed, 0.0f, _animationTime);
        const float f =
            _animationCurve.Evaluate(_animationTime > 0.0f ? clamped / _animationTime : 1.0f);
        // The other axis is read back each frame, so the slide writes it unchanged.
        const engine::Vector3 current = element.localPosition();
        element.SetLocalPosition(
            vertical ? engine::Vector3(current.x, start.y + f * _startOffset, 0.0f)
                     : engine::Vector3(start.x + f * _startOffset, current.y, 0.0f));
        // Tested on the unclamped clock and after the position is written, so the end position is
        // in place before the loop stops.
        const bool ended =
            state == CurrentState::Enter ? elapsed >= _animationTime : elapsed <= 0.0f;
        if (ended) {
            break;
        }
        const float step = engine::Time::DeltaTime();
        elapsed += state == CurrentState::Enter ? step : -step;
        co_await engine::NextFrame{};
    }
}

void UIAppearance::RemapReferences(const engine::CloneMap& map) {
    map.Remap(_transform);
}

}  // namespace shoal::game
