/*
 * Raises the shared reroll flag in Start; the generator's Awake clears it, so it must run after
 * that.
 */
#include "game/powerups/RerollPassive.h"

#include "engine/data/Reflect.h"
#include "game/powerups/PowerupGenerator.h"

namespace corvid::CharacterPassives {
namespace {
const rs::Reflect<RerollPassive> kRerollPassive = rs::Reflect<RerollPassive>("RerollPassive");
}  // namespace

void RerollPassive::Start() { PowerupSystem::PowerupGenerator::CanReroll = true; }

}  // namespace corvid::CharacterPassives
