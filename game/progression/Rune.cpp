/*
 * Joins a rune to its player and then hands over to the kind's own set-up.
 */
#include "game/progression/Rune.h"

#include "engine/core/Entity.h"
#include "engine/data/Reflect.h"
#include "game/player/PlayerController.h"

namespace corvid::RuneSystem {
namespace {
const rs::Reflect<Rune> kRune = rs::Reflect<Rune>("Rune");
}  // namespace

void Rune::Attach(Player::PlayerController& p, std::int32_t lvl) {
    player = &p;
    entity().SetParent(&p.entity(), false);
    entity().transform().SetLocalPosition({});
    level = lvl;
    // Init comes last because an override may read the player, the level or the parent set above.
    Init();
}

}  // namespace corvid::RuneSystem
