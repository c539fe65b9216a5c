#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Runtime.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace shoal::engine {

class CanvasGroup;
class Graphic;
class Transform;

// Runs the tweens of one runtime after every frame step (after the routines), by game time
// unless a tween asks for real time. A tween made during a frame takes its first step in the
// next frame. A tween on an object (move, fade) dies with that object, without completing.
// Ended tweens return their record to a free list, so steady play allocates nothing.
class TweenSystem : public RuntimeFacility, public IRuntimeSystem {
  public:
    explicit TweenSystem(Runtime& runtime);

    // World position to `to`.
    Tween Move(Transform& transform, Vector3 to, float duration);
    // World y to `to`, x and z left to others.
    Tween MoveY(Transform& transform, float to, float duration);
    Tween LocalMove(Transform& transform, Vector3 to, float duration);
    // Alpha of a text or image to `to`.
    Tween Fade(Graphic& graphic, float to, float duration);
    Tween Fade(CanvasGroup& group, float to, float duration);
    // Calls setter with values from `from` to `to`.
    Tween Value(float from, float to, float duration, std::function<void(float)> setter);

    // Kills every tween on or linked to the object.
    void Kill(const GameObject& object, bool complete = false);
    void KillAll();
    std::size_t activeCount() const { return activeCount_; }
    // Whether a running tween moves or fades an object that `matches`.
    template <class Matches>
    bool AnyActiveOn(Matches matches) const {
        for (const Record& record : records_) {
            if (record.active && record.target != nullptr && matches(*record.target)) {
                return true;
            }
        }
        return false;
    }
    // Records ever made (active and free): stays flat in steady play.
    std::size_t recordCapacity() const { return records_.size(); }

    void AfterFrame() override;

  private:
    friend class Tween;
    friend class TweenLink;

    enum class Kind { Position, PositionY, LocalPosition, GraphicAlpha, GroupAlpha, Value };

    struct Record {
        std::uint32_t generation = 0;
        bool active = false;
        bool started = false;
        bool useCurve = false;
        bool ignoreTimeScale = false;
        Kind kind = Kind::Value;
        Ease ease = Ease::Linear;
        Transform* transform = nullptr;
        Graphic* graphic = nullptr;
        CanvasGroup* group = nullptr;
        const GameObject* target = nullptr;
        const GameObject* link = nullptr;
        Vector3 from{0.0f};
        Vector3 to{0.0f};
        float duration = 0.0f;
        float delay = 0.0f;
        float elapsed = 0.0f;
        std::uint64_t createdFrame = 0;
        AnimationCurve curve;
        std::function<void(float)> setter;
        std::function<void()> onComplete;
    };

    Tween Start(Kind kind, const GameObject* target, Vector3 to, float duration);
    Record* Find(std::uint32_t index, std::uint32_t generation);
    void Link(const GameObject& object);
    void CaptureStart(Record& record);
    void Apply(Record& record, float progress);
    float Progress(const Record& record, float fraction) const;
    void Advance(std::uint32_t index, float deltaTime);
    void Complete(std::uint32_t index);
    void Release(std::uint32_t index);
    void ForgetObject(const GameObject& object);

    Runtime& runtime_;
    std::vector<Record> records_;
    std::vector<std::uint32_t> free_;
    std::size_t activeCount_ = 0;
};

// Game-facing tweens of the current runtime.
class Tweens {
  public:
    static Tween Move(Transform& transform, Vector3 to, float duration);
    static Tween MoveY(Transform& transform, float to, float duration);
    static Tween LocalMove(Transform& transform, Vector3 to, float duration);
    static Tween Fade(Graphic& graphic, float to, float duration);
    static Tween Fade(CanvasGroup& group, float to, float duration);
    static Tween Value(float from, float to, float duration, std::function<void(float)> setter);
    static void Kill(const GameObject& object, bool complete = false);
    static TweenSystem& System();
};

}  // namespace shoal::engine
