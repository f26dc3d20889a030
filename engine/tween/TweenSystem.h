#pragma once
// The tweening library: moves, scales, opacity and plain values eased over time, as an engine system run after
// the frame's routines. Make one and add it to the runtime; game code reaches it through TweenSystem::Current():
//
//   rs::TweenSystem tweens;         // becomes TweenSystem::Current()
//   runtime.AddSystem(tweens);
//   auto t = tweens.MoveLocalY(*e, 1.5f, 0.4f).SetEase(rs::Ease::OutSine).SetPingPong();
//
// Every tween has an integer id. A tween runs on scaled time (it stops while the game is paused) unless it is
// set to ignore the time scale. A tween belongs to an entity (or a component or other object); once that owner is
// destroyed the tween ends quietly, without its completion callback. Records are pooled: once warm, starting a
// tween allocates nothing.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/Entity.h"
#include "engine/core/Math.h"
#include "engine/core/Runtime.h"
#include "engine/tween/Easing.h"

namespace rs {

/// Names one tween; 0 names none. Ids of finished tweens never come back.
using TweenId = std::uint64_t;

class TweenSystem;

/// Settings of a tween just started; each setter returns the handle for chaining. An empty handle (a refused
/// tween) ignores every setter.
class Tween {
public:
    Tween() = default;
    Tween(TweenSystem* system, TweenId id) : _system(system), _id(id) {}

    Tween& SetEase(Ease ease);
    /// Goes there and back, `cycles` times (0: for ever). A finite ping-pong ends where it started.
    Tween& SetPingPong(int cycles = 0);
    /// Runs on real time, also while the game is paused.
    Tween& SetIgnoreTimeScale(bool ignore = true);
    /// Seconds (on the tween's own clock) before it starts; the start value is read when it starts.
    Tween& SetDelay(float seconds);
    /// Called once when the tween reaches its end (not when it is cancelled or its owner is destroyed).
    Tween& SetOnComplete(Delegate<void()> onComplete);

    TweenId id() const { return _id; }
    explicit operator bool() const { return _id != 0; }

private:
    TweenSystem* _system = nullptr;
    TweenId _id = 0;
};

class TweenSystem final : public EngineSystem {
public:
    static constexpr std::size_t kDefaultCapacity = 1000;

    TweenSystem();
    ~TweenSystem() override;
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;

    /// The tween library of the process, or nullptr.
    static TweenSystem* Current();

    /// Sets how many tweens may run at once. Storage is not taken up front: it grows as tweens start and is
    /// kept, so a large limit costs nothing until it is used.
    void Init(std::size_t capacity);
    std::size_t capacity() const { return _capacity; }
    /// Tweens running now.
    std::size_t activeCount() const { return _live; }

    // Each starts a tween from the current value to `to` over `seconds` and returns its handle; an empty one
    // when the limit is reached (logged).
    /// World position.
    Tween Move(Entity& entity, Vec3 to, float seconds);
    /// Local position.
    Tween MoveLocal(Entity& entity, Vec3 to, float seconds);
    /// Local y only.
    Tween MoveLocalY(Entity& entity, float to, float seconds);
    /// Local scale, all axes.
    Tween Scale(Entity& entity, Vec3 to, float seconds);
    /// Local scale, one axis.
    Tween ScaleX(Entity& entity, float to, float seconds);
    Tween ScaleY(Entity& entity, float to, float seconds);
    /// A value from `from` to `to`, handed to `onUpdate` every frame. `owner` (may be nullptr) is the object the
    /// tween belongs to: it ends quietly when the owner is destroyed and is cancelled with the owner's entity.
    Tween Value(Object* owner, float from, float to, float seconds, Delegate<void(float)> onUpdate);
    /// Opacity of anything with `float alpha() const` and `void SetAlpha(float)` (a canvas group, a sprite...).
    template <class T>
    Tween Alpha(T& target, float to, float seconds) {
        auto set = Delegate<void(float)>::BindLambda(&target, [p = &target](float a) { p->SetAlpha(a); });
        return Value(&target, target.alpha(), to, seconds, set);
    }

    bool IsTweening(TweenId id) const;
    /// Whether a tween belonging to the entity (or one of its components) is running.
    bool IsTweening(const Entity& entity) const;
    /// Stops the tween where it is; `callOnComplete` also calls its completion callback.
    void Cancel(TweenId id, bool callOnComplete = false);
    /// Stops every tween that belongs to the entity or one of its components.
    void Cancel(const Entity& entity, bool callOnComplete = false);
    /// Stops everything, without callbacks.
    void CancelAll();

    void OnTweens() override;

private:
    friend class Tween;
    enum class Kind : std::uint8_t { Move, MoveLocal, MoveLocalY, Scale, ScaleX, ScaleY, Value };
    struct Record {
        std::uint32_t generation = 0;
        bool live = false;
        bool started = false;
        bool reverse = false;
        bool ignoreTimeScale = false;
        bool pingPong = false;
        Kind kind = Kind::Value;
        Ease ease = Ease::Linear;
        int cycles = 0;  ///< ping-pong cycles left; 0: for ever
        float duration = 0;
        float elapsed = 0;
        float delay = 0;
        Vec3 from{}, to{};
        ObjectId owner{};
        ObjectId entity{};
        Delegate<void(float)> onUpdate;
        Delegate<void()> onComplete;
    };

    Tween Start(Kind kind, Object* owner, Entity* entity, Vec3 from, Vec3 to, float seconds, bool fromKnown);
    Record* Find(TweenId id);
    const Record* Find(TweenId id) const;
    void Apply(Record& r, float eased);
    Vec3 CurrentValue(Record& r, Entity& e) const;
    void Finish(std::uint32_t slot, bool complete);

    std::vector<Record> _records;
    std::vector<std::uint32_t> _active;  ///< slots in start order; finished ones are dropped after the frame
    std::vector<std::uint32_t> _free;
    std::vector<std::uint32_t> _pendingFree;  ///< freed this frame; reusable after the active list is compacted
    std::size_t _capacity = kDefaultCapacity;
    std::size_t _live = 0;
    bool _activeHasGaps = false;
    bool _warnedFull = false;
};

}  // namespace rs
