/*
 * Turns a special into a charge in a straight line. Use measures the offset to the target and
 * hands it to RunAtCR, which waits out the wind-up and then sets the enemy's velocity once.
 */
#include "game/world/AIRunAtSpecial.h"

#include "engine/core/Entity.h"
#include "engine/data/Reflect.h"
#include "engine/render/Animator.h"
#include "game/audio/SoundEffectSO.h"
#include "game/shared/MoveComponent2D.h"
#include "game/world/AIComponent.h"

namespace corvid::AISpecials {
namespace {
const rs::Reflect<AIRunAtSpecial> kAIRunAtSpecial = rs::Reflect<AIRunAtSpecial>("AIRunAtSpecial")
                                                        .Base<AISpecial>()
                                                        .Field("runSpeed", &AIRunAtSpecial::runSpeed)
                                                        .Field("windupTime", &AIRunAtSpecial::windupTime)
                                                        .Field("runningSFX", &AIRunAtSpecial::runningSFX)
                                                        .Field("windupSFX", &AIRunAtSpecial::windupSFX);
}  // namespace

void AIRunAtSpecial::Use(AIComponent& ai, rs::Entity& target) {
    // Taken before the wind-up, so a player who moves during it is not followed.
    const rs::Vec2 d = target.transform().position().xy() - ai.transform().position().xy();
    ai.StartCoroutine(RunAtCR(&ai, d));
}

rs::Coroutine AIRunAtSpecial::RunAtCR(AIComponent* ai, rs::Vec2 direction) {
    if (rs::Animator* animator = ai->animator.get()) animator->SetTrigger("Windup");
    if (windupSFX) windupSFX->Play();
    co_await rs::WaitForSeconds{windupTime};
    if (rs::Animator* animator = ai->animator.get()) animator->SetTrigger("Special");
    // Normalizing drops the distance: an offset of (3, 4) becomes (0.6, 0.8), and a runSpeed of 10
    // gives the velocity (6, 8).
    if (MoveComponent2D* move = ai->moveComponent.get()) move->SetVector(direction.Normalized() * runSpeed);
    if (runningSFX) runningSFX->Play();
}

}  // namespace corvid::AISpecials
