/*
 * A dash skill that speeds the player up for a moment and leaves a shadow where the dash began.
 * Init finds the player, hides the clone and binds the button; PerformSkill then starts the timed
 * dash and shows the clone. The speed saved in `_speedBefore` is shared by the coroutine and
 * OnDisable, and whichever ends the dash puts it back. A single clone serves every cast.
 */
#include "game/powerups/ShadowClonePassive.h"

#include "engine/core/Entity.h"
#include "engine/data/Reflect.h"
#include "engine/render/SpriteRenderer.h"
#include "game/effects/SpriteTrail.h"
#include "game/player/PlayerController.h"
#include "game/world/TimeToLive.h"

namespace corvid::CharacterPassives {
namespace {
const rs::Reflect<ShadowClonePassive> kShadowClonePassive =
    rs::Reflect<ShadowClonePassive>("ShadowClonePassive")
        .Base<SkillPassive>()
        .Field("dashSpeedMulti", &ShadowClonePassive::dashSpeedMulti)
        .Field("dashDuration", &ShadowClonePassive::dashDuration)
        .Field("shadowClone", &ShadowClonePassive::shadowClone)
        .Field("shadowCloneLifetime", &ShadowClonePassive::shadowCloneLifetime)
        .Field("spriteTrail", &ShadowClonePassive::spriteTrail);

// Returns the entity itself when it has no parent.
rs::Entity& Topmost(rs::Entity& e) {
    rs::Entity* top = &e;
    while (top->parent()) top = top->parent();
    return *top;
}
}  // namespace

void ShadowClonePassive::Init() {
    // A second dash begun during the first would save the raised speed as the normal one. A
    // cooldown of 0.2 with a dash of 0.5 therefore becomes 0.5.
    if (cooldown < dashDuration) cooldown = dashDuration;
    player = Topmost(entity()).GetComponent<Player::PlayerController>();
    SdSk = this;
    if (SpriteTrail* trail = spriteTrail.get()) {
        if (Player::PlayerController* p = player.get()) trail->mLeadingSprite = p->playerSprite;
    }
    if (rs::Entity* clone = shadowClone.get()) clone->SetActive(false);
    BindSkillButton();
}

void ShadowClonePassive::PerformSkill() {
    if (!player || !entity().activeInHierarchy()) return;
    StartCoroutine(DashCR());
    Summon();
}

rs::Coroutine ShadowClonePassive::DashCR() {
    Player::PlayerController* p = player.get();
    _speedBefore = p->movementSpeed;
    _dashing = true;
    // The speed must be saved before this line, or the end of the dash would restore the raised
    // value.
    p->movementSpeed *= dashSpeedMulti;
    if (SpriteTrail* trail = spriteTrail.get()) trail->SetEnabled(true);
    co_await rs::WaitForSeconds{dashDuration};
    p->movementSpeed = _speedBefore;
    _dashing = false;
    if (SpriteTrail* trail = spriteTrail.get()) trail->SetEnabled(false);
}

// A dash cut short by the battle's end must not leave the player fast.
void ShadowClonePassive::OnDisable() {
    // Outside a dash `_speedBefore` is stale or unset, so it is written back only while `_dashing`
    // holds.
    if (_dashing && player) player->movementSpeed = _speedBefore;
    _dashing = false;
}

void ShadowClonePassive::Summon() {
    rs::Entity* clone = shadowClone.get();
    Player::PlayerController* p = player.get();
    if (!clone || !p) return;
    // The clone stays where the player stood: it leaves the player's tree the first time it is shown.
    if (clone->parent()) clone->SetParent(nullptr, true);
    // The player's root position stands in when there is no sprite to copy; otherwise the sprite's
    // own position replaces it below.
    clone->transform().SetPosition(p->transform().position());
    // The shadow wears the player's look of the moment.
    if (auto* shade = clone->GetComponent<rs::SpriteRenderer>()) {
        if (const rs::SpriteRenderer* body = p->playerSprite.get()) {
            shade->sprite = body->sprite;
            shade->flipX = body->flipX;
            clone->transform().SetPosition(body->transform().position());
        }
    }
    clone->SetActive(true);
    // Restarts the clone's lifetime, since it may have been used up or partly spent by an earlier
    // cast.
    if (TimeToLive* life = shadowCloneLifetime.get()) life->Refresh();
}

}  // namespace corvid::CharacterPassives
