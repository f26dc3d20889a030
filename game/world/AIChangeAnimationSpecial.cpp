/*
 * Plays a special attack as a bare animator trigger, doing nothing for an enemy without an
 * animator. The target is ignored; AIController decides when Use is called and keeps the cooldown.
 */
#include "game/world/AIChangeAnimationSpecial.h"

#include "engine/data/Reflect.h"
#include "engine/render/Animator.h"
#include "game/world/AIComponent.h"

namespace corvid::AISpecials {
namespace {
const rs::Reflect<AIChangeAnimationSpecial> kAIChangeAnimationSpecial =
    rs::Reflect<AIChangeAnimationSpecial>("AIChangeAnimationSpecial").Base<AISpecial>();
}  // namespace

void AIChangeAnimationSpecial::Use(AIComponent& ai, rs::Entity&) {
    if (rs::Animator* animator = ai.animator.get()) animator->SetTrigger("Special");
}

}  // namespace corvid::AISpecials
