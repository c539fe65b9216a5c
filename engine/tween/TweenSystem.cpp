/*
 * Steps tweens held as records in one vector, addressed by index so that growth does not break
 * handles. Start takes a free or new record, and the typed starters then fill in what it animates.
 * On later frames AfterFrame calls Advance, which uses up the delay, reads the start value once,
 * and either applies the eased value or completes the tween. Completion, kills and the object's
 * destruction all end in Release, which bumps the generation so that old handles stop matching.
 * Tween's methods look their record up through Find, and Tweens forwards to the current runtime's
 * system.
 */
#include "engine/tween/TweenSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenLink.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace shoal::engine {

TweenSystem::TweenSystem(Runtime& runtime) : runtime_(runtime) {
    runtime.AddSystem(*this);
}

// Resets a reused record field by field, except for generation, which must carry on so that
// handles to the last tween stay dead. The old curve may also remain, since useCurve is false
// until SetEase stores a new one. The call may grow records_, so a Record reference taken before
// it must not be used after it; the starters look the record up by index.
Tween TweenSystem::Start(Kind kind, const GameObject* target, Vector3 to, float duration) {
    std::uint32_t index = 0;
    if (free_.empty()) {
        index = static_cast<std::uint32_t>(records_.size());
        records_.emplace_back();
    } else {
        index = free_.back();
        free_.pop_back();
    }
    Record& record = records_[index];
    record.active = true;
    record.started = false;
    record.useCurve = false;
    record.ignoreTimeScale = false;
    record.kind = kind;
    record.ease = Ease::Linear;
    record.transform = nullptr;
    record.graphic = nullptr;
    record.group = nullptr;
    record.target = target;
    record.link = nullptr;
    record.from = Vector3(0.0f);
    record.to = to;
    // Zero, negative and NaN durations all become 0, which Advance treats as finished on the first
    // step.
    record.duration = duration > 0.0f ? duration : 0.0f;
    record.delay = 0.0f;
    record.elapsed = 0.0f;
    record.createdFrame = runtime_.time().frameCount;
    record.setter = nullptr;
    record.onComplete = nullptr;
    ++activeCount_;
    if (target != nullptr) {
        Link(*target);
    }
    return Tween(this, index, record.generation);
}

// Adds one TweenLink per object, however many tweens bind to it; its destructor is what ends them.
// The cast is needed because targets are held as const.
void TweenSystem::Link(const GameObject& object) {
    if (object.GetComponent<TweenLink>() == nullptr) {
        const_cast<GameObject&>(object).AddComponent<TweenLink>(*this);
    }
}

Tween TweenSystem::Move(Transform& transform, Vector3 to, float duration) {
    Tween tween = Start(Kind::Position, &transform.gameObject(), to, duration);
    records_[tween.index_].transform = &transform;
    return tween;
}

// Scalar kinds carry their number in the x component of the vectors, here the target y.
Tween TweenSystem::MoveY(Transform& transform, float to, float duration) {
    Tween tween =
        Start(Kind::PositionY, &transform.gameObject(), Vector3(to, 0.0f, 0.0f), duration);
    records_[tween.index_].transform = &transform;
    return tween;
}

Tween TweenSystem::LocalMove(Transform& transform, Vector3 to, float duration) {
    Tween tween = Start(Kind::LocalPosition, &transform.gameObject(), to, duration);
    records_[tween.index_].transform = &transform;
    return tween;
}

Tween TweenSystem::Fade(Graphic& graphic, float to, float duration) {
    Tween tween =
        Start(Kind::GraphicAlpha, &graphic.gameObject(), Vector3(to, 0.0f, 0.0f), duration);
    records_[tween.index_].graphic = &graphic;
    return tween;
}

Tween TweenSystem::Fade(CanvasGroup& group, float to, float duration) {
    Tween tween = Start(Kind::GroupAlpha, &group.gameObject(), Vector3(to, 0.0f, 0.0f), duration);
    records_[tween.index_].group = &group;
    return tween;
}

Tween TweenSystem::Value(float from, float to, float duration, std::function<void(float)> setter) {
    Tween tween = Start(Kind::Value, nullptr, Vector3(to, 0.0f, 0.0f), duration);
    Record& record = records_[tween.index_];
    // CaptureStart leaves this kind alone, so the start must be set here.
    record.from = Vector3(from, 0.0f, 0.0f);
    record.setter = std::move(setter);
    return tween;
}

// A record reused at the same index has a different generation: a handle for index 3, generation 0
// finds nothing once Release has made it 1. The returned pointer is good only until records_
// grows.
TweenSystem::Record* TweenSystem::Find(std::uint32_t index, std::uint32_t generation) {
    if (index >= records_.size()) {
        return nullptr;
    }
    Record& record = records_[index];
    return record.active && record.generation == generation ? &record : nullptr;
}

void TweenSystem::CaptureStart(Record& record) {
    switch (record.kind) {
        case Kind::Position:
            record.from = record.transform->position();
            break;
        case Kind::PositionY:
            record.from.x = record.transform->position().y;
            break;
        case Kind::LocalPosition:
            record.from = record.transform->localPosition();
            break;
        case Kind::GraphicAlpha:
            record.from.x = record.graphic->color.a;
            break;
        case Kind::GroupAlpha:
            record.from.x = record.group->alpha;
            break;
        case Kind::Value:
            break;
    }
    record.started = true;
}

float TweenSystem::Progress(const Record& record, float fraction) const {
    return record.useCurve ? record.curve.Evaluate(fraction) : Evaluate(record.ease, fraction);
}

void TweenSystem::Apply(Record& record, float progress) {
    // Not clamped: overshooting eases and curves move past the end value and back.
    Vector3 value = record.from + (record.to - record.from) * progress;
    switch (record.kind) {
        case Kind::Position:
            record.transform->SetPosition(value);
            break;
        case Kind::PositionY: {
            // Read afresh at each step so that x and z changed by other code are kept. Going from
            // y 2 to 6, progress 0.5 makes value.x 4.
            Vector3 position = record.transform->position();
            position.y = value.x;
            record.transform->SetPosition(position);
            break;
        }
        case Kind::LocalPosition:
            record.transform->SetLocalPosition(value);
            break;
        case Kind::GraphicAlpha:
            record.graphic->color.a = value.x;
            break;
        case Kind::GroupAlpha:
            record.group->alpha = value.x;
            break;
        case Kind::Value:
            if (record.setter) {
                record.setter(value.x);
            }
            break;
    }
}

void TweenSystem::Advance(std::uint32_t index, float deltaTime) {
    Record& record = records_[index];
    if (record.delay > 0.0f) {
        // With 0.05 s of delay left and a 0.08 s frame, delay goes to -0.03 and the tween moves by
        // the remaining 0.03 s.
        record.delay -= deltaTime;
        if (record.delay > 0.0f) {
            return;
        }
        // The part of the frame left after the delay already moves the tween.
        deltaTime = -record.delay;
        record.delay = 0.0f;
    }
    if (!record.started) {
        CaptureStart(record);
    }
    record.elapsed += deltaTime;
    float fraction = record.duration > 0.0f ? record.elapsed / record.duration : 1.0f;
    if (fraction >= 1.0f) {
        Complete(index);
        return;
    }
    Apply(record, Progress(record, fraction));
}

// Applies the progress for fraction 1, then frees the record and calls back. A curve decides the
// final value: one that ends at 0 leaves the target at its start, which is why the start is
// captured even for a tween completed during its delay.
void TweenSystem::Complete(std::uint32_t index) {
    Record& record = records_[index];
    if (!record.started) {
        CaptureStart(record);
    }
    Apply(record, Progress(record, 1.0f));
    // Freed before the callback runs: the callback may start tweens that reuse this record.
    std::function<void()> callback = std::move(record.onComplete);
    record.onComplete = nullptr;
    Release(index);
    if (callback) {
        callback();
    }
}

void TweenSystem::Release(std::uint32_t index) {
    Record& record = records_[index];
    // Keeps KillAll, which passes every index, from pushing a free record twice; two tweens would
    // then share it and activeCount_ would go wrong.
    if (!record.active) {
        return;
    }
    record.active = false;
    ++record.generation;
    record.setter = nullptr;
    record.onComplete = nullptr;
    record.transform = nullptr;
    record.graphic = nullptr;
    record.group = nullptr;
    record.target = nullptr;
    record.link = nullptr;
    --activeCount_;
    free_.push_back(index);
}

void TweenSystem::Kill(const GameObject& object, bool complete) {
    for (std::uint32_t i = 0; i < records_.size(); ++i) {
        Record& record = records_[i];
        if (record.active && (record.target == &object || record.link == &object)) {
            // Complete may run a callback that adds records, so the record is not touched after it
            // and the loop reads the size again each time.
            if (complete) {
                Complete(i);
            } else {
                Release(i);
            }
        }
    }
}

// Runs while the object is being destroyed, so it only compares addresses and releases; applying
// an end value would write into an object on its way out.
void TweenSystem::ForgetObject(const GameObject& object) {
    for (std::uint32_t i = 0; i < records_.size(); ++i) {
        Record& record = records_[i];
        if (record.active && (record.target == &object || record.link == &object)) {
            Release(i);
        }
    }
}

void TweenSystem::KillAll() {
    for (std::uint32_t i = 0; i < records_.size(); ++i) {
        Release(i);
    }
}

void TweenSystem::AfterFrame() {
    const TimeState& time = runtime_.time();
    // By index: completion callbacks may add records (which wait for the next frame anyway).
    for (std::uint32_t i = 0; i < records_.size(); ++i) {
        const Record& record = records_[i];
        // The frame test also holds back a record that a callback refills during this same loop at
        // an index not reached yet.
        if (!record.active || record.createdFrame == time.frameCount) {
            continue;
        }
        Advance(i, record.ignoreTimeScale ? time.unscaledDeltaTime : time.deltaTime);
    }
}

Tween& Tween::SetEase(Ease ease) {
    if (auto* record = system_ ? system_->Find(index_, generation_) : nullptr) {
        record->ease = ease;
        record->useCurve = false;
    }
    return *this;
}

Tween& Tween::SetEase(const AnimationCurve& curve) {
    if (auto* record = system_ ? system_->Find(index_, generation_) : nullptr) {
        record->curve = curve;
        record->useCurve = true;
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (auto* record = system_ ? system_->Find(index_, generation_) : nullptr) {
        // On a tween that has already moved this is a pause: started stays true, so it resumes
        // with the same start value and elapsed time.
        record->delay = seconds > 0.0f ? seconds : 0.0f;
    }
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (auto* record = system_ ? system_->Find(index_, generation_) : nullptr) {
        record->onComplete = std::move(callback);
    }
    return *this;
}

Tween& Tween::SetIgnoreTimeScale(bool ignore) {
    if (auto* record = system_ ? system_->Find(index_, generation_) : nullptr) {
        record->ignoreTimeScale = ignore;
    }
    return *this;
}

Tween& Tween::SetLink(GameObject& object) {
    if (auto* record = system_ ? system_->Find(index_, generation_) : nullptr) {
        // A record holds one link, so a second call replaces the first; the tween's own target
        // still ends it as well.
        record->link = &object;
        system_->Link(object);
    }
    return *this;
}

void Tween::Kill(bool complete) {
    if (system_ != nullptr && system_->Find(index_, generation_) != nullptr) {
        if (complete) {
            system_->Complete(index_);
        } else {
            system_->Release(index_);
        }
    }
}

bool Tween::IsActive() const {
    return system_ != nullptr && system_->Find(index_, generation_) != nullptr;
}

TweenLink::~TweenLink() {
    system_->ForgetObject(gameObject());
}

Tween Tweens::Move(Transform& transform, Vector3 to, float duration) {
    return System().Move(transform, to, duration);
}

Tween Tweens::MoveY(Transform& transform, float to, float duration) {
    return System().MoveY(transform, to, duration);
}

Tween Tweens::LocalMove(Transform& transform, Vector3 to, float duration) {
    return System().LocalMove(transform, to, duration);
}

Tween Tweens::Fade(Graphic& graphic, float to, float duration) {
    return System().Fade(graphic, to, duration);
}

Tween Tweens::Fade(CanvasGroup& group, float to, float duration) {
    return System().Fade(group, to, duration);
}

Tween Tweens::Value(float from, float to, float duration, std::function<void(float)> setter) {
    return System().Value(from, to, duration, std::move(setter));
}

void Tweens::Kill(const GameObject& object, bool complete) {
    System().Kill(object, complete);
}

// Looked up on each call, so a tween belongs to the runtime that is current when it is made; its
// handle keeps pointing to that system.
TweenSystem& Tweens::System() {
    return Runtime::Current().Facility<TweenSystem>();
}

}  // namespace shoal::engine
