/*
 * Turns one touch by the player into a notification and a timed spray of pooled pickups.
 * OnTriggerEnter2D starts the coroutine, whose handle also serves as the "opening" state that
 * blocks a second start. The coroutine swaps the sprite, sends out the pickups one by one and
 * finally deactivates the chest, and OnEnable restores the closed look for its next use.
 */
#include "game/pickups/ChestPickup.h"

#include "engine/core/Entity.h"
#include "engine/core/Random.h"
#include "engine/data/Reflect.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteField.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenSystem.h"
#include "game/audio/SoundEffectSO.h"
#include "game/core/NotificationExtensions.h"
#include "game/shared/ObjectPooler.h"

namespace corvid::Pickups {
namespace {
const rs::Reflect<ChestPickup> kChestPickup = rs::Reflect<ChestPickup>("ChestPickup")
                                                  .Field("amountOfXP", &ChestPickup::amountOfXP)
                                                  .Field("xpOPTag", &ChestPickup::xpOPTag)
                                                  .Field("spriteRenderer", &ChestPickup::spriteRenderer)
                                                  .Field("chestOpen", &ChestPickup::chestOpen)
                                                  .Field("chestClosed", &ChestPickup::chestClosed)
                                                  .Field("xpSpawnSFX", &ChestPickup::xpSpawnSFX);
}  // namespace

void ChestPickup::OnEnable() { Show(chestClosed); }

void ChestPickup::Start() { OP = ObjectPooler::SharedInstance; }

void ChestPickup::Show(const rs::Sprite* look) {
    if (rs::SpriteRenderer* r = spriteRenderer.get()) r->sprite = look;
}

void ChestPickup::OnTriggerEnter2D(rs::Collider2D& other) {
    if (!isActiveAndEnabled() || !other.entity().CompareTag("Player") || isOpening()) return;
    PostNotification(this, ChestPickupEvent);
    _xpFountainCoroutine = StartCoroutine(XPFountainCR());
}

rs::Coroutine ChestPickup::XPFountainCR() {
    co_await rs::WaitForSeconds{kFountainStep};
    Show(chestOpen);
    // Falls back to the shared pool when Start found none.
    ObjectPooler* pool = OP ? OP : ObjectPooler::SharedInstance;
    // With amountOfXP 3, pickups leave at 0.1, 0.2 and 0.3 s and the chest goes at 0.4 s. With 0
    // it opens and goes at 0.1 s.
    for (int i = 0; i < amountOfXP; ++i) {
        rs::Entity* xp = pool ? pool->GetPooledObject(xpOPTag) : nullptr;
        // When the pool gives nothing, this pickup is skipped but its sound and wait still happen.
        if (xp) {
            const rs::Vec3 at = transform().position();
            // Placed before activation, so it does not appear where it last lay.
            xp->transform().SetPosition(at);
            xp->SetActive(true);
            if (rs::TweenSystem* tweens = rs::TweenSystem::Current()) {
                const rs::Vec3 to{at.x + rs::Random::Range(-1.0f, 1.0f), at.y + rs::Random::Range(-1.0f, 1.0f), 0};
                tweens->Move(*xp, to, kSprayFlightSeconds);
            }
        }
        if (xpSpawnSFX) xpSpawnSFX->Play();
        co_await rs::WaitForSeconds{kFountainStep};
    }
    // Cleared before deactivation, so a chest activated again can be opened again.
    _xpFountainCoroutine = {};
    entity().SetActive(false);
}

}  // namespace corvid::Pickups
