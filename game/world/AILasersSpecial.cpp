/*
 * Runs a two-stage laser attack by switching on children the enemy already carries. Use finds the
 * two children by tag and starts LasersCR on the enemy, which shows one, waits, then shows the
 * other. The routine reads its timing and sounds from this asset, which enemies of a kind share,
 * so per-attack state travels in its parameters.
 */
#include "game/world/AILasersSpecial.h"

#include "engine/data/Reflect.h"
#include "engine/render/Animator.h"
#include "game/audio/SoundEffectSO.h"
#include "game/world/AIComponent.h"

namespace corvid::AISpecials {
namespace {
const rs::Reflect<AILasersSpecial> kAILasersSpecial = rs::Reflect<AILasersSpecial>("AILasersSpecial")
                                                          .Base<AISpecial>()
                                                          .Field("windupTime", &AILasersSpecial::windupTime)
                                                          .Field("windupTag", &AILasersSpecial::windupTag)
                                                          .Field("laserTag", &AILasersSpecial::laserTag)
                                                          .Field("laserSFX", &AILasersSpecial::laserSFX)
                                                          .Field("windupSFX", &AILasersSpecial::windupSFX);
}  // namespace

void AILasersSpecial::Use(AIComponent& ai, rs::Entity&) {
    rs::Entity* windup = nullptr;
    rs::Entity* laser = nullptr;
    // No break here: a later child with the same tag replaces an earlier one, and one child may
    // fill both roles.
    for (rs::Entity* child : ai.entity().children()) {
        if (child->CompareTag(windupTag)) windup = child;
        if (child->CompareTag(laserTag)) laser = child;
    }
    ai.StartCoroutine(LasersCR(&ai, windup, laser));
}

rs::Coroutine AILasersSpecial::LasersCR(AIComponent* ai, rs::Ref<rs::Entity> windup, rs::Ref<rs::Entity> laser) {
    if (rs::Entity* w = windup.get()) w->SetActive(true);
    if (rs::Animator* animator = ai->animator.get()) animator->SetTrigger("Windup");
    if (windupSFX) windupSFX->Play();
    co_await rs::WaitForSeconds{windupTime};
    // Asked of the Ref again after the wait, since the child may have gone meanwhile.
    if (rs::Entity* l = laser.get()) l->SetActive(true);
    if (rs::Animator* animator = ai->animator.get()) animator->SetTrigger("Special");
    if (laserSFX) laserSFX->Play();
}

}  // namespace corvid::AISpecials
