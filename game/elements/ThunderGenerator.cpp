/*
 * Drops pooled thunder strikes on targets. Awake publishes the shared instance, and Start takes
 * the pool and registers the strike under objectPoolTag; GenerateAt does nothing while either the
 * pool or the tag is lacking. Each strike is placed, armed and sized before it is switched on, and
 * the camera shake, the sound and the notification follow.
 */
#include "game/elements/ThunderGenerator.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/data/Reflect.h"
#include "engine/render/SpriteRenderer.h"
#include "game/audio/SoundEffectSO.h"
#include "game/core/NotificationExtensions.h"
#include "game/shared/ObjectPooler.h"
#include "game/weapons/Harmful.h"

namespace corvid::PowerupSystem {
namespace {
const rs::Reflect<ThunderGenerator> kThunderGenerator = rs::Reflect<ThunderGenerator>("ThunderGenerator")
                                                            .Field("thunderPrefab", &ThunderGenerator::thunderPrefab)
                                                            .Field("soundFX", &ThunderGenerator::soundFX)
                                                            .Field("cameraShaker", &ThunderGenerator::cameraShaker)
                                                            .Field("objectPoolTag", &ThunderGenerator::objectPoolTag);

constexpr int kStrikeCopies = 100;
constexpr float kMaxOffset = 0.05f;
constexpr float kMaxTurnDegrees = 45.0f;
}  // namespace

void ThunderGenerator::Awake() { SharedInstance = this; }

void ThunderGenerator::OnDestroy() {
    // Cleared only while it still points here, so an older generator destroyed after a newer one's
    // Awake leaves the newer one in place.
    if (SharedInstance == this) SharedInstance = nullptr;
}

void ThunderGenerator::Start() {
    OP = ObjectPooler::SharedInstance;
    // OP stays null on this path, and GenerateAt then returns at once.
    if (!OP) {
        rs::Log::Error("ThunderGenerator on \"" + entity().Path() +
                       "\": there is no object pool; no strike will fall.");
        return;
    }
    if (rs::Entity* strike = thunderPrefab.get()) {
        OP->AddObject(objectPoolTag, strike, kStrikeCopies, true);
    } else {
        rs::Log::Error("ThunderGenerator on \"" + entity().Path() + "\": no strike template (thunderPrefab).");
    }
}

void ThunderGenerator::GenerateAt(rs::Entity* target, int damage) {
    // OP is compared with the current pool before it is read, so a pool replaced since Start is
    // not touched. The tag test turns calls away when the strike was not registered, as happens
    // without a template.
    if (!target || !OP || OP != ObjectPooler::SharedInstance || !OP->itemDictionary.contains(objectPoolTag)) return;
    rs::Entity* strike = OP->GetPooledObject(objectPoolTag);
    if (!strike) return;
    rs::Vec3 at = target->transform().position();
    // Each axis draws its own offset, so repeated strikes on one target do not lie exactly on top
    // of each other; z stays the target's.
    at.x += rs::Random::Range(-kMaxOffset, kMaxOffset);
    at.y += rs::Random::Range(-kMaxOffset, kMaxOffset);
    strike->transform().SetPosition(at);
    strike->transform().SetRotation(rs::Random::Range(-kMaxTurnDegrees, kMaxTurnDegrees));

    // The search includes inactive objects because the strike is not switched on until below.
    if (Harmful* harm = strike->GetComponentInChildren<Harmful>(true)) {
        // Written for each strike, since a reused copy still carries the damage and scale of its
        // last use. A modified damage of 7.9 is dealt as 7.
        harm->damageAmount = static_cast<std::int32_t>(std::floor(damageMod.Modify(static_cast<float>(damage))));
        harm->transform().SetLocalScale({sizeMultiplier, sizeMultiplier, sizeMultiplier});
    }
    strike->SetActive(true);
    if (rs::SpriteRenderer* sprite = strike->GetComponentInChildren<rs::SpriteRenderer>(true)) {
        // The upper bound is exclusive, so the draw is 0 or 1. Both outcomes are assigned, which
        // also clears the flip left from an earlier use.
        sprite->flipX = rs::Random::Range(0, 2) == 0;
    }

    cameraShaker.Invoke();
    if (soundFX) soundFX->Play();
    PostNotification(this, ThunderHitEvent, target);
}

}  // namespace corvid::PowerupSystem
