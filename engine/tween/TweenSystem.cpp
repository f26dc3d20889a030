/*
 * Runs timed changes: a record holds a start, an end, a duration and an easing, and OnTweens
 * advances the live records and writes the eased value to an entity's transform or a callback.
 * Records sit in reusable slots; _active lists those in play, while _pendingFree and _free hold
 * ended ones. Callers get a Tween handle whose id pairs slot and generation, so a handle to an
 * ended tween finds nothing. Running out, being cancelled and losing the owner all end in Finish,
 * and slots become reusable at the end of OnTweens.
 */
#include "engine/tween/TweenSystem.h"

#include <algorithm>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace rs {
namespace {
TweenSystem* g_current = nullptr;
constexpr std::size_t kInitialReserve = 256;

// The low 32 bits of an id are the slot, the high 32 the generation: slot 3 at generation 2 is 2 *
// 2^32 + 3 = 8589934595.
std::uint32_t SlotOf(TweenId id) { return static_cast<std::uint32_t>(id & 0xffffffffu); }
std::uint32_t GenerationOf(TweenId id) { return static_cast<std::uint32_t>(id >> 32); }

/// The entity an owner belongs to (itself, or a component's entity).
ObjectId EntityIdOf(Object* owner) {
    if (!owner) return {};
    if (auto* e = dynamic_cast<Entity*>(owner)) return e->id();
    // A component stands for its entity, so a value tween it owns is also found and cancelled
    // through that entity.
    if (auto* c = dynamic_cast<Component*>(owner)) return c->entity().id();
    return {};
}
}  // namespace

// --- Tween ---

Tween& Tween::SetEase(Ease ease) {
    // The setters look the record up by id, since _records may move when it grows. For an ended
    // tween they change nothing and still return the handle for chaining.
    if (auto* r = _system ? _system->Find(_id) : nullptr) r->ease = ease;
    return *this;
}

Tween& Tween::SetPingPong(int cycles) {
    if (auto* r = _system ? _system->Find(_id) : nullptr) {
        r->pingPong = true;
        // 0 means swinging without end, and negative counts become 0.
        r->cycles = std::max(cycles, 0);
    }
    return *this;
}

Tween& Tween::SetIgnoreTimeScale(bool ignore) {
    if (auto* r = _system ? _system->Find(_id) : nullptr) r->ignoreTimeScale = ignore;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (auto* r = _system ? _system->Find(_id) : nullptr) {
        r->delay = std::max(seconds, 0.0f);
        // A tween queued behind another thus starts from where that one left the entity. A value
        // tween has nothing to read and keeps its given start.
        if (r->kind != TweenSystem::Kind::Value) r->started = false;  // read the start value when it starts
    }
    return *this;
}

Tween& Tween::SetOnComplete(Delegate<void()> onComplete) {
    if (auto* r = _system ? _system->Find(_id) : nullptr) r->onComplete = onComplete;
    return *this;
}

// --- TweenSystem ---

TweenSystem::TweenSystem() {
    if (g_current) Log::Warning("A second tween library was made; new tweens go to the newest one.");
    g_current = this;
}

TweenSystem::~TweenSystem() {
    if (Runtime::Exists()) Runtime::Current().RemoveSystem(*this);
    if (g_current == this) g_current = nullptr;
}

TweenSystem* TweenSystem::Current() { return g_current; }

// The capacity caps live tweens and is not allocated up front: for 1000, room for 256 is reserved.
// Calling this again also lets the warning about a full library appear once more.
void TweenSystem::Init(std::size_t capacity) {
    _capacity = capacity;
    _warnedFull = false;
    const std::size_t reserve = std::min(capacity, kInitialReserve);
    if (_records.capacity() < reserve) {
        _records.reserve(reserve);
        _active.reserve(reserve);
        _free.reserve(reserve);
        _pendingFree.reserve(reserve);
    }
}

TweenSystem::Record* TweenSystem::Find(TweenId id) {
    const std::uint32_t slot = SlotOf(id);
    if (id == 0 || slot >= _records.size()) return nullptr;
    Record& r = _records[slot];
    // The generation turns away an id whose slot has since gone to a newer tween.
    return r.live && r.generation == GenerationOf(id) ? &r : nullptr;
}

const TweenSystem::Record* TweenSystem::Find(TweenId id) const { return const_cast<TweenSystem*>(this)->Find(id); }

Tween TweenSystem::Start(Kind kind, Object* owner, Entity* entity, Vec3 from, Vec3 to, float seconds, bool fromKnown) {
    // Counts live tweens, not records: an ended tween makes room at once although its slot is not
    // reusable yet, so _records can grow past the live count.
    if (_live >= _capacity) {
        if (!_warnedFull) {
            _warnedFull = true;
            Log::Warning("The tween library is full (" + std::to_string(_capacity) +
                         " tweens at once); further tweens are refused until some end.");
        }
        return {};
    }
    std::uint32_t slot;
    if (!_free.empty()) {
        slot = _free.back();
        _free.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(_records.size());
        _records.emplace_back();
    }
    Record& r = _records[slot];
    // Read before the record is wiped, then raised so that older ids for this slot stop matching.
    // Wraparound skips 0, because slot 0 at generation 0 would give id 0, which Find treats as no
    // tween.
    const std::uint32_t generation = r.generation + 1 == 0 ? 1 : r.generation + 1;
    r = Record{};
    r.generation = generation;
    r.live = true;
    r.kind = kind;
    r.duration = std::max(seconds, 0.0f);
    r.from = from;
    r.to = to;
    r.started = fromKnown;
    r.owner = owner ? owner->id() : ObjectId{};
    r.entity = entity ? entity->id() : EntityIdOf(owner);
    _active.push_back(slot);
    ++_live;
    return Tween(this, (TweenId{generation} << 32) | slot);
}

Tween TweenSystem::Move(Entity& e, Vec3 to, float seconds) {
    return Start(Kind::Move, &e, &e, e.transform().position(), to, seconds, true);
}
Tween TweenSystem::MoveLocal(Entity& e, Vec3 to, float seconds) {
    return Start(Kind::MoveLocal, &e, &e, e.transform().localPosition(), to, seconds, true);
}
Tween TweenSystem::MoveLocalY(Entity& e, float to, float seconds) {
    // Single numbers travel in the x part of the vectors, whatever their axis; CurrentValue and
    // Apply rely on the same layout.
    return Start(Kind::MoveLocalY, &e, &e, {e.transform().localPosition().y, 0, 0}, {to, 0, 0}, seconds, true);
}
Tween TweenSystem::Scale(Entity& e, Vec3 to, float seconds) {
    return Start(Kind::Scale, &e, &e, e.transform().localScale(), to, seconds, true);
}
Tween TweenSystem::ScaleX(Entity& e, float to, float seconds) {
    return Start(Kind::ScaleX, &e, &e, {e.transform().localScale().x, 0, 0}, {to, 0, 0}, seconds, true);
}
Tween TweenSystem::ScaleY(Entity& e, float to, float seconds) {
    return Start(Kind::ScaleY, &e, &e, {e.transform().localScale().y, 0, 0}, {to, 0, 0}, seconds, true);
}
Tween TweenSystem::Value(Object* owner, float from, float to, float seconds, Delegate<void(float)> onUpdate) {
    Tween t = Start(Kind::Value, owner, nullptr, {from, 0, 0}, {to, 0, 0}, seconds, true);
    // If Start refused the tween, Find returns null and the callback is dropped.
    if (Record* r = Find(t.id())) r->onUpdate = onUpdate;
    return t;
}

Vec3 TweenSystem::CurrentValue(Record& r, Entity& e) const {
    const Transform& t = e.transform();
    switch (r.kind) {
        case Kind::Move: return t.position();
        case Kind::MoveLocal: return t.localPosition();
        case Kind::MoveLocalY: return {t.localPosition().y, 0, 0};
        case Kind::Scale: return t.localScale();
        case Kind::ScaleX: return {t.localScale().x, 0, 0};
        case Kind::ScaleY: return {t.localScale().y, 0, 0};
        case Kind::Value: return r.from;
    }
    return r.from;
}

void TweenSystem::Apply(Record& r, float eased) {
    // eased may leave 0..1: going from 0 to 10, a back curve's 1.1 gives 11.
    const Vec3 v = r.from + (r.to - r.from) * eased;
    if (r.kind == Kind::Value) {
        if (r.onUpdate && r.onUpdate.ReceiverAlive()) r.onUpdate(v.x);
        return;
    }
    // Looked up by id at each step, so an entity destroyed in mid-tween gives null and nothing is
    // written. The cast holds because r.entity is filled from entity ids alone.
    auto* e = static_cast<Entity*>(Object::Find(r.entity));
    if (!e) return;
    Transform& t = e->transform();
    switch (r.kind) {
        case Kind::Move: t.SetPosition(v); break;
        case Kind::MoveLocal: t.SetLocalPosition(v); break;
        case Kind::MoveLocalY: {
            // The whole position is read afresh so that x and z keep what other tweens or code
            // have set.
            Vec3 p = t.localPosition();
            p.y = v.x;
            t.SetLocalPosition(p);
            break;
        }
        case Kind::Scale: t.SetLocalScale(v); break;
        case Kind::ScaleX: {
            Vec3 s = t.localScale();
            s.x = v.x;
            t.SetLocalScale(s);
            break;
        }
        case Kind::ScaleY: {
            Vec3 s = t.localScale();
            s.y = v.x;
            t.SetLocalScale(s);
            break;
        }
        case Kind::Value: break;
    }
}

void TweenSystem::Finish(std::uint32_t slot, bool complete) {
    Record& r = _records[slot];
    // Keeps a tween cancelled from its own update callback from being finished a second time by
    // OnTweens.
    if (!r.live) return;
    r.live = false;
    --_live;
    // The slot has to wait, since _active still lists it: reused at once, it would stand there
    // twice and its new tween would advance twice a frame.
    _pendingFree.push_back(slot);
    _activeHasGaps = true;
    // Copied out because the callback may start tweens, which can grow _records and leave r
    // dangling.
    const Delegate<void()> onComplete = r.onComplete;
    r.onUpdate = {};
    r.onComplete = {};
    // The record is free before the callback runs, so the callback may start or cancel tweens.
    if (complete && onComplete && onComplete.ReceiverAlive()) onComplete();
}

bool TweenSystem::IsTweening(TweenId id) const { return Find(id) != nullptr; }

bool TweenSystem::IsTweening(const Entity& entity) const {
    const ObjectId id = entity.id();
    for (std::uint32_t slot : _active) {
        const Record& r = _records[slot];
        // Ended slots stay in _active until the next OnTweens, hence the live test.
        if (r.live && r.entity == id) return true;
    }
    return false;
}

void TweenSystem::Cancel(TweenId id, bool callOnComplete) {
    if (Find(id)) Finish(SlotOf(id), callOnComplete);
}

void TweenSystem::Cancel(const Entity& entity, bool callOnComplete) {
    const ObjectId id = entity.id();
    // Loops by index and rereads the size, because a completion callback may append to _active.
    for (std::size_t i = 0; i < _active.size(); ++i) {
        const std::uint32_t slot = _active[i];
        if (_records[slot].live && _records[slot].entity == id) Finish(slot, callOnComplete);
    }
}

void TweenSystem::CancelAll() {
    for (std::size_t i = 0; i < _active.size(); ++i) Finish(_active[i], false);
}

void TweenSystem::OnTweens() {
    const float scaled = Time::deltaTime();
    const float real = Time::unscaledDeltaTime();
    const std::size_t count = _active.size();  // tweens started by callbacks begin next frame
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t slot = _active[i];
        Record& r = _records[slot];
        if (!r.live) continue;
        if (r.owner && !Object::IsAlive(r.owner)) {
            Finish(slot, false);  // its owner is gone: end quietly
            continue;
        }
        float dt = r.ignoreTimeScale ? real : scaled;
        if (r.delay > 0) {
            r.delay -= dt;
            if (r.delay > 0) continue;
            // Time left over from the delay goes to the tween: with 0.02 s of delay remaining and
            // a 0.05 s frame, it starts 0.03 s in.
            dt = -r.delay;
            r.delay = 0;
        }
        if (!r.started) {
            if (auto* e = static_cast<Entity*>(Object::Find(r.entity))) r.from = CurrentValue(r, *e);
            r.started = true;
        }
        r.elapsed += dt;
        bool done = false;
        if (r.elapsed >= r.duration) {
            if (r.pingPong && r.duration > 0) {
                // The overshoot carries into the next leg, so with duration 1 and elapsed 1.2 that
                // leg starts at 0.2. The cap lets one long frame turn the tween at most once.
                r.elapsed = std::min(r.elapsed - r.duration, r.duration);
                // A cycle is out and back, so the count falls at the end of a return leg: 2
                // becomes 1, then 0 after the second return.
                if (r.reverse && r.cycles > 0 && --r.cycles == 0) {
                    done = true;
                } else {
                    r.reverse = !r.reverse;
                }
            } else {
                done = true;
            }
        }
        if (done) {
            // A ping-pong ends on its start value, other tweens on their end value. r must not be
            // used after Apply, whose callback may grow _records, so Finish takes the slot.
            Apply(r, Easing::Evaluate(r.ease, r.pingPong ? 0.0f : 1.0f));
            Finish(slot, true);
            continue;
        }
        const float p = r.duration > 0 ? r.elapsed / r.duration : 1.0f;
        // The way back runs the same curve backwards: a quarter into the return, p = 0.25 is
        // evaluated at 0.75.
        Apply(r, Easing::Evaluate(r.ease, r.reverse ? 1 - p : p));
    }
    if (_activeHasGaps) {
        // Ended slots leave _active before they join _free, so Start cannot hand out one that is
        // still listed. Tweens cancelled between frames are cleared out here too.
        std::erase_if(_active, [this](std::uint32_t slot) { return !_records[slot].live; });
        _free.insert(_free.end(), _pendingFree.begin(), _pendingFree.end());
        _pendingFree.clear();
        _activeHasGaps = false;
    }
}

}  // namespace rs
