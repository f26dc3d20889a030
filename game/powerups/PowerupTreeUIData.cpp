/*
 * Registers the tree asset and its four places under the field names that data files must use; a
 * place left unset stays null, so whatever draws the tree must allow for gaps.
 */
#include "game/powerups/PowerupTreeUIData.h"

#include "engine/data/Reflect.h"
#include "game/powerups/Powerup.h"

namespace corvid::PowerupSystem {
namespace {
const rs::Reflect<PowerupTreeUIData> kPowerupTreeUIData =
    rs::Reflect<PowerupTreeUIData>("PowerupTreeUIData")
        .Base<rs::DataAsset>()
        .Field("startingPowerup", &PowerupTreeUIData::startingPowerup)
        .Field("leftPowerup", &PowerupTreeUIData::leftPowerup)
        .Field("rightPowerup", &PowerupTreeUIData::rightPowerup)
        .Field("finalPowerup", &PowerupTreeUIData::finalPowerup);
}  // namespace
}  // namespace corvid::PowerupSystem
