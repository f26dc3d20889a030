#include "game/player/PlayerCollider.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/Reflect.h"
#include "engine/physics/Collision2D.h"
#include "engine/tween/TweenSystem.h"
#include "game/shared/DamageSource.h"
#include "game/shared/EnemyKind.h"
#include "game/shared/Health.h"
#include "game/shared/IPlayerHub.h"

namespace corvid::Player {
namespace {
const rs::Reflect<PlayerCollider> kPlayerCollider = rs::Reflect<PlayerCollider>("PlayerCollider")
                                                        .Field("playerController", &PlayerCollider::playerController)
                                                        .Field("health", &PlayerCollider::health)
                                                        .Field("deathImpactSprite", &PlayerCollider::deathImpactSprite)
                                                        .Field("flasher", &PlayerCollider::flasher)
                                                        .Field("damageScreenFlash", &PlayerCollider::damageScreenFlash);

constexpr float kKnockbackDuration = 0.2f;
constexpr float kInvincibilityDuration = 1.0f;
constexpr float kBlinkInterval = 0.2f;
constexpr float kHopHeight = 0.35f;
constexpr float kDeathSquashSeconds = 2.0f;

}  // namespace

void PlayerCollider::Start() {
    if (Health* h = health.get()) {
        h->onDeath.AddListener(this, &PlayerCollider::OnDeath);
    } else {
        rs::Log::Error("PlayerCollider on \"" + entity().Path() + "\": no health is set; contacts are ignored.");
    }
}

void PlayerCollider::OnDestroy() {
    if (Health* h = health.get()) h->onDeath.RemoveListener(this, &PlayerCollider::OnDeath);
}

IPlayerHub* PlayerCollider::Hub() const {
    rs::Entity* player = playerController.get();
    return player ? player->GetComponent<IPlayerHub>() : nullptr;
}

void PlayerCollider::MovePlayer(rs::Vec2 delta) {
    rs::Entity* player = playerController.get();
    if (!player) return;
    rs::Transform& t = player->transform();
    const rs::Vec3 p = t.position();
    t.SetPosition({p.x + delta.x, p.y + delta.y, p.z});
}

void PlayerCollider::OnCollisionEnter2D(const rs::Collision2D& collision) {
    if (_deathAnimPlayed) return;
    Health* h = health.get();
    rs::Entity* other = collision.otherEntity;
    if (!h || !other) return;
    const rs::Vec2 normal = collision.contactCount > 0 ? collision.contacts[0].normal : rs::Vec2{};
    const bool hazard = other->TagContains("HarmfulToPlayer");
    // A blinking player is pushed out of a hazard so that it does not stand in it when the blinking ends.
    if (h->isInvincible && hazard) MovePlayer(normal * kInvinciblePushOut);
    if (!hazard && !other->TagContains("Enemy")) return;

    {
        // The run statistics count the hit against the kind of enemy behind it.
        const std::string kind = EnemyKind::Of(*other);
        DamageSource::Scope source(kind);
        h->HPChange(-1);
    }
    if (h->isInvincible || h->isDead()) return;

    StartCoroutine(KnockbackCR(normal, kKnockbackDuration));
    StartCoroutine(InvicibilityCR(kInvincibilityDuration));
    damageScreenFlash.Invoke(1);
}

rs::Coroutine PlayerCollider::KnockbackCR(rs::Vec2 direction, float duration) {
    IPlayerHub* hub = Hub();
    if (!hub && !_warnedNoPlayer) {
        _warnedNoPlayer = true;
        rs::Log::Error("PlayerCollider on \"" + entity().Path() +
                       "\": playerController has no player controller; the knock-back cannot stop the player.");
    }
    if (hub) hub->DisableMove().Flip();
    if (rs::TweenSystem* tweens = rs::TweenSystem::Current()) {
        tweens->MoveLocalY(entity(), transform().localPosition().y + kHopHeight, duration / 2).SetPingPong(1);
    }
    // The push starts in the frame after the contact and lasts `duration` of scaled time.
    for (float elapsed = 0; elapsed < duration;) {
        co_await rs::NextFrame{};
        const float dt = rs::Time::deltaTime();
        MovePlayer(direction * (kKnockbackSpeed * dt));
        elapsed += dt;
    }
    if (hub) hub->DisableMove().UnFlip();
}

rs::Coroutine PlayerCollider::InvicibilityCR(float duration) {
    Health* h = health.get();
    if (!h) co_return;
    h->isInvincible = true;
    // Counted in whole blinks so that a second of invincibility is exactly five blinks.
    for (int blinks = 0;; ++blinks) {
        if (static_cast<float>(blinks) * kBlinkInterval >= duration - 1e-4f) {
            h->isInvincible = false;
            co_return;
        }
        flasher.Invoke();
        co_await rs::WaitForSeconds{kBlinkInterval};
    }
}

void PlayerCollider::OnDeath() {
    if (IPlayerHub* hub = Hub()) {
        hub->DisableMove().Flip();
        hub->DisableAction().Flip();
    }
    if (rs::Entity* impact = deathImpactSprite.get()) impact->SetActive(true);
    // Flat from the feet up; the width stays what the character-size powerups made it.
    const rs::Vec3 size = transform().localScale();
    if (rs::TweenSystem* tweens = rs::TweenSystem::Current()) {
        tweens->Scale(entity(), {size.x, 0, size.z}, kDeathSquashSeconds);
    }
    _deathAnimPlayed = true;
    // Twice as one flash of two: two separate requests would have the second stop the first and leave the
    // screen covered.
    damageScreenFlash.Invoke(2);
}

}  // namespace corvid::Player
