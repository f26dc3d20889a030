#include "game/powerups/DamageBoostInRange.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/Entity.h"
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

void DamageBoostInRange::OnTriggerEnter2D(rs::Collider2D& other) { Enter(&other.entity()); }
void DamageBoostInRange::OnTriggerExit2D(rs::Collider2D& other) { Leave(&other.entity()); }
void DamageBoostInRange::OnCollisionEnter2D(const rs::Collision2D& collision) { Enter(collision.otherEntity); }
void DamageBoostInRange::OnCollisionExit2D(const rs::Collision2D& collision) { Leave(collision.otherEntity); }

void DamageBoostInRange::Enter(rs::Entity* other) {
    if (!other || !other->TagContains(hitTag)) return;
    Health* health = other->GetComponent<Health>();
    if (!health) return;
    for (const rs::Ref<Health>& h : _targetsInRange) {
        if (h.get() == health) return;
    }
    AddObserver(this, NotificationHandler::Bind(this, &DamageBoostInRange::OnTweak), Health::TweakDamageEvent, health);
    _targetsInRange.emplace_back(health);
}

void DamageBoostInRange::Leave(rs::Entity* other) {
    if (!other) return;
    Health* health = other->GetComponent<Health>();
    if (!health) return;
    const auto it = std::find_if(_targetsInRange.begin(), _targetsInRange.end(),
                                 [health](const rs::Ref<Health>& h) { return h.get() == health; });
    if (it == _targetsInRange.end()) return;
    RemoveObserver(this, NotificationHandler::Bind(this, &DamageBoostInRange::OnTweak), Health::TweakDamageEvent,
                   health);
    _targetsInRange.erase(it);
}

void DamageBoostInRange::LeaveAll() {
    for (const rs::Ref<Health>& h : _targetsInRange) {
        if (Health* health = h.get()) {
            RemoveObserver(this, NotificationHandler::Bind(this, &DamageBoostInRange::OnTweak),
                           Health::TweakDamageEvent, health);
        }
    }
    _targetsInRange.clear();
}

void DamageBoostInRange::OnTweak(const NotificationArg&, const NotificationArg& e) {
    if (auto* modifiers = e.As<ValueModifierList>()) {
        modifiers->push_back(std::make_unique<MultValueModifier>(0, 1 + damageBoost));
    }
}

void DamageBoostInRange::LateUpdate() {
    const float scale = entity().transform().lossyScale().x;
    if (scale <= 0.01f) return;  // the light closed: keep the last shape until it opens again
    if (std::fabs(scale - _builtScale) <= 0.01f * std::max(std::fabs(_builtScale), 0.01f)) return;
    _builtScale = scale;
    if (auto* collider = GetComponent<rs::Collider2D>()) collider->Rebuild();
}

void DamageBoostInRange::OnDisable() { LeaveAll(); }
void DamageBoostInRange::OnDestroy() { LeaveAll(); }

}  // namespace corvid
