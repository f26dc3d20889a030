/*
 * Keeps a list of the Health components inside the area and raises the damage they take. The
 * trigger and collision callbacks all lead to Enter and Leave, which maintain the list. While it
 * holds anything, the area observes damage notifications, and OnTweak adds a multiplier for
 * senders on the list. List and observer change together: the first entry registers it, the last
 * removal unregisters it. Apart from this, LateUpdate keeps the collider in step with the entity's
 * scale.
 */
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
// Room for a crowd in the area before the list grows.
constexpr std::size_t kExpectedInRange = 128;
}  // namespace

void DamageBoostInRange::Awake() { _targetsInRange.reserve(kExpectedInRange); }

void DamageBoostInRange::OnTriggerEnter2D(rs::Collider2D& other) { Enter(&other.entity()); }
void DamageBoostInRange::OnTriggerExit2D(rs::Collider2D& other) { Leave(&other.entity()); }
void DamageBoostInRange::OnCollisionEnter2D(const rs::Collision2D& collision) { Enter(collision.otherEntity); }
void DamageBoostInRange::OnCollisionExit2D(const rs::Collision2D& collision) { Leave(collision.otherEntity); }

void DamageBoostInRange::Enter(rs::Entity* other) {
    if (!other || !other->TagContains(hitTag)) return;
    Health* health = other->GetComponent<Health>();
    if (!health) return;
    // Trigger and collision callbacks can both report the same entity. Leave erases a single
    // entry, so a duplicate would keep the boost on after the exit.
    if (InRange(health)) return;
    // One observation of every Health's damage while anything is in range, rather than one per target: an
    // observation of one sender makes an entry of the bus for each enemy that ever walks in.
    if (_targetsInRange.empty()) {
        AddObserver(this, NotificationHandler::Bind(this, &DamageBoostInRange::OnTweak), Health::TweakDamageEvent);
    }
    _targetsInRange.emplace_back(health);
}

bool DamageBoostInRange::InRange(const Health* health) const {
    return std::any_of(_targetsInRange.begin(), _targetsInRange.end(),
                       [health](const rs::Ref<Health>& h) { return h.get() == health; });
}

// The tag is not tested here, so an entity whose tag changed while it was inside is still removed.
// One that was never listed ends at the failed search.
void DamageBoostInRange::Leave(rs::Entity* other) {
    if (!other) return;
    Health* health = other->GetComponent<Health>();
    if (!health) return;
    const auto it = std::find_if(_targetsInRange.begin(), _targetsInRange.end(),
                                 [health](const rs::Ref<Health>& h) { return h.get() == health; });
    if (it == _targetsInRange.end()) return;
    _targetsInRange.erase(it);
    if (_targetsInRange.empty()) {
        RemoveObserver(this, NotificationHandler::Bind(this, &DamageBoostInRange::OnTweak), Health::TweakDamageEvent);
    }
}

// Called on disabling and again on destruction. The first call empties the list, so the second
// finds nothing to unregister.
void DamageBoostInRange::LeaveAll() {
    if (!_targetsInRange.empty()) {
        RemoveObserver(this, NotificationHandler::Bind(this, &DamageBoostInRange::OnTweak), Health::TweakDamageEvent);
    }
    _targetsInRange.clear();
}

void DamageBoostInRange::OnTweak(const NotificationArg& sender, const NotificationArg& e) {
    const Health* health = sender.As<Health>();
    // The observation covers every Health, so those outside the area have to be filtered out here.
    if (!health || !InRange(health)) return;
    if (auto* modifiers = e.As<ValueModifierList>()) {
        // A damageBoost of 0.1 gives a factor of 1.1. The list in the notification takes ownership
        // of the modifier.
        modifiers->push_back(std::make_unique<MultValueModifier>(0, 1 + damageBoost));
    }
}

void DamageBoostInRange::LateUpdate() {
    // Only x is read, so a change of the y scale alone does not remake the collider.
    const float scale = entity().transform().lossyScale().x;
    if (scale <= 0.01f) return;  // the light closed: keep the last shape until it opens again
    // Skips changes of up to 1 % of the last built scale: from 2, a step to 2.01 is ignored and
    // one to 2.03 rebuilds. _builtScale moves only on a rebuild, so slow growth adds up until it
    // passes the limit. Its initial -1 makes the first scale above the cutoff rebuild.
    if (std::fabs(scale - _builtScale) <= 0.01f * std::max(std::fabs(_builtScale), 0.01f)) return;
    _builtScale = scale;
    if (auto* collider = GetComponent<rs::Collider2D>()) collider->Rebuild();
}

void DamageBoostInRange::OnDisable() { LeaveAll(); }
void DamageBoostInRange::OnDestroy() { LeaveAll(); }

}  // namespace corvid
