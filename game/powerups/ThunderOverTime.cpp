/*
 * Runs a free-going timer and spends one cooldown per wave, at most one wave per frame. Start
 * settles the generator and the centre, and Update looks for targets around that centre's current
 * position.
 */
#include "game/powerups/ThunderOverTime.h"

#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/data/Reflect.h"
#include "game/elements/BehaviourSupport.h"
#include "game/elements/ThunderGenerator.h"
#include "game/player/PlayerController.h"
#include "game/world/EnemyFinder.h"

namespace corvid::PowerupSystem {
namespace {
const rs::Reflect<ThunderOverTime> kThunderOverTime = rs::Reflect<ThunderOverTime>("ThunderOverTime")
                                                          .Field("baseDamage", &ThunderOverTime::baseDamage)
                                                          .Field("cooldown", &ThunderOverTime::cooldown)
                                                          .Field("thundersPerWave", &ThunderOverTime::thundersPerWave)
                                                          .Field("rangeX", &ThunderOverTime::rangeX)
                                                          .Field("rangeY", &ThunderOverTime::rangeY)
                                                          .Field("player", &ThunderOverTime::player);
}  // namespace

void ThunderOverTime::Start() {
    TGen = ThunderGenerator::SharedInstance;
    // A centre that is already set is kept, and the search for the player is just the fallback.
    if (!player) {
        if (Player::PlayerController* owner = Behaviour::FindPlayer(*this)) player = &owner->entity();
    }
}

void ThunderOverTime::Update() {
    _timer += rs::Time::deltaTime();
    if (_timer <= cooldown) return;
    // The cooldown is paid before the generator and centre are checked. Otherwise the timer would
    // pile up while either is missing, and a wave would then fall on frame after frame until it
    // was worked off. The overshoot is kept: 3.02 becomes 0.02.
    _timer -= cooldown;
    rs::Entity* centre = player.get();
    if (!TGen || !centre) return;
    for (int i = 0; i < thundersPerWave; ++i) {
        // A uniform pick among the enemies inside the box around the player.
        if (rs::Entity* target = EnemyFinder::GetRandomEnemy(centre->transform().position().xy(), {rangeX, rangeY})) {
            TGen->GenerateAt(target, baseDamage);
        }
    }
}

}  // namespace corvid::PowerupSystem
