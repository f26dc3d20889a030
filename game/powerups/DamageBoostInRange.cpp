#include "game/powerups/DamageBoostInRange.h"

#include <algorithm>
#include <memory>

#include "engine/data/Reflect.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "game/core/MultValueModifier.h"
#include "game/core/NotificationExtensions.h"
#include "game/core/ValueModifier.h"
#include "game/shared/Health.h"

namespace corvid {
namespace {
const rs::Reflect<DamageBoostInRange> kDamageBoostInRange = rs::Reflect<DamageBoostInRange>("DamageBoostInRange")
                                                                .Field("damageBoost", &DamageBoostInRange::damageBoost)
                                                                .Field("hitTag", &DamageBoostInRange::hitTag);
}  // namespace

void DamageBoostInRange::OnCollisionEnter2D(const rs::Collision2D& collision) { Enter(collision.otherEntity); }
void DamageBoostInRange::OnCollisionExit2D(const rs::Collision2D& collision) { Exit(collision.otherEntity); }
void DamageBoostInRange::OnTriggerEnter2D(rs::Collider2D& other) { Enter(&other.entity()); }
void DamageBoostInRange::OnTriggerExit2D(rs::Collider2D& other) { Exit(&other.entity()); }

void DamageBoostInRange::Enter(rs::Entity* other) {
    if (!other || other->tag().find(hitTag) == std::string::npos) return;
    Health* health = other->GetComponent<Health>();
    if (!health) return;
    AddObserver(this, NotificationHandler::Bind(this, &DamageBoostInRange::OnTweakDamage), Health::TweakDamageEvent,
                health);
    _targetsInRange.emplace_back(health);
}

void DamageBoostInRange::Exit(rs::Entity* other) {
    if (!other || other->tag().find(hitTag) == std::string::npos) return;
    Health* health = other->GetComponent<Health>();
    if (!health) return;
    auto it = std::find_if(_targetsInRange.begin(), _targetsInRange.end(),
                           [health](const rs::Ref<Health>& h) { return h.get() == health; });
    if (it == _targetsInRange.end()) return;
    _targetsInRange.erase(it);
    // Two contacts with one enemy (two of its colliders) keep the observation until the last one ends.
    const bool stillTouching = std::any_of(_targetsInRange.begin(), _targetsInRange.end(),
                                           [health](const rs::Ref<Health>& h) { return h.get() == health; });
    if (!stillTouching) {
        RemoveObserver(this, NotificationHandler::Bind(this, &DamageBoostInRange::OnTweakDamage),
                       Health::TweakDamageEvent, health);
    }
}

void DamageBoostInRange::OnDestroy() {
    for (const rs::Ref<Health>& h : _targetsInRange) {
        if (Health* health = h.get()) {
            RemoveObserver(this, NotificationHandler::Bind(this, &DamageBoostInRange::OnTweakDamage),
                           Health::TweakDamageEvent, health);
        }
    }
    _targetsInRange.clear();
}

void DamageBoostInRange::OnTweakDamage(const NotificationArg&, const NotificationArg& e) {
    if (ValueModifierList* modifiers = e.As<ValueModifierList>()) {
        modifiers->push_back(std::make_unique<MultValueModifier>(0, 1 + damageBoost));
    }
}

}  // namespace corvid
