/*
 * Keeps hit points between 0 and the maximum and announces what happens to them. Damage and
 * healing both go through HPChange, which lets observers adjust the amount, clamps the result and
 * then raises the events in a fixed order. SetMaxHP moves the limit and takes HP along. HP is
 * already updated when these events go out, so listeners can read it.
 */
#include "game/shared/Health.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/data/Reflect.h"
#include "game/core/IntExtensions.h"
#include "game/core/NotificationExtensions.h"

#ifndef NDEBUG
#include "engine/input/InputState.h"
#include "engine/input/InputSystem.h"
#endif

namespace {
const rs::Reflect<Health> kHealth = rs::Reflect<Health>("Health")
                                        .Field("maxHP", &Health::_maxHP)
                                        .Field("isInvincible", &Health::isInvincible)
                                        .Field("onHealthChange", &Health::onHealthChange)
                                        .Field("onMaxHealthChange", &Health::onMaxHealthChange)
                                        .Field("onHurt", &Health::onHurt)
                                        .Field("onDeath", &Health::onDeath)
                                        .Field("onDamagePrevented", &Health::onDamagePrevented)
                                        .Method("HPChange", &Health::HPChange)
                                        .Method("SetMaxHP", &Health::SetMaxHP)
                                        .Method("AutoKill", &Health::AutoKill);
}  // namespace

void Health::OnEnable() {
    // Runs on every activation, so a reused pooled copy starts with full health.
    HP = _maxHP;
    onMaxHealthChange.Invoke(_maxHP);
    onHealthChange.Invoke(HP);
}

void Health::SetMaxHP(std::int32_t value) {
    const std::int32_t old = _maxHP;
    _maxHP = value;
    onMaxHealthChange.Invoke(value);
    if (static_cast<std::int64_t>(value) - old >= 1) {
        // A raised maximum brings the same number of hit points: 3 of 5 becomes 5 of 7 when the
        // maximum goes to 7. A lowered one only cuts off the excess, so 3 of 5 becomes 3 of 4.
        HP += value - old;
        onHealthChange.Invoke(HP);
        return;
    }
    HP = std::clamp(HP, 0, std::max(_maxHP, 0));
    onHealthChange.Invoke(HP);
    if (_maxHP <= 0) onDeath.Invoke();
}

void Health::HPChange(std::int32_t change) {
    // Checked before the modifiers, so prevented damage never reaches them. Healing still works
    // while invincible.
    if (change < 0 && isInvincible) {
        onDamagePrevented.Invoke();
        return;
    }
    const std::int32_t modified = IntExtensions::NotifyModifiers(change, TweakDamageEvent, this);
    const std::int32_t old = HP;
    // Added in 64 bits because a huge change, such as healing by the largest 32-bit number, would
    // overflow before the clamp could limit it.
    const std::int64_t next = static_cast<std::int64_t>(old) + modified;
    HP = static_cast<std::int32_t>(std::clamp<std::int64_t>(next, 0, std::max(_maxHP, 0)));
    onHealthChange.Invoke(HP);
    // onHurt carries the modified amount, onAnyHurt the points really lost: a hit of -8 on 5 HP,
    // left alone by modifiers, reports -8 and 3.
    if (change < 0) onHurt.Invoke(modified);
    if (HP < old) onAnyHurt.Invoke(this, old - HP);
    // Requires HP to have been above zero, so further hits on something already dead don't
    // announce its death again.
    if (old != 0 && HP == 0) {
        onDeath.Invoke();
        PostNotification(this, DeathEvent);
    }
}

// Takes the normal damage path, so the hurt and death events follow as usual, and invincibility or
// a modifier can still prevent the kill.
void Health::AutoKill() { HPChange(-HP); }

#ifndef NDEBUG
void Health::Update() {
    if (!devKeyEnabled) return;
    const rs::InputSystem* input = rs::InputSystem::Current();
    if (!input) return;
    // One reading of the key per frame, shared by every Health, so all of them see the same press.
    constexpr int kScancodeQ = 20;
    // Starts at the largest possible count, so the first call sees a new frame and takes a
    // reading.
    static std::uint64_t frame = ~std::uint64_t{0};
    static bool wasDown = false;
    static bool pressedThisFrame = false;
    if (frame != rs::Time::frameCount()) {
        frame = rs::Time::frameCount();
        const bool down = input->state().keys.test(kScancodeQ);
        // Only the change from up to down counts, so holding the key raises the maximum once.
        pressedThisFrame = down && !wasDown;
        wasDown = down;
    }
    if (pressedThisFrame) SetMaxHP(_maxHP + 1);
}
#endif
