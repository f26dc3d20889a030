/*
 * Passes the four powerups of the bound tree on to four icon bindings, so that a single Refresh of
 * the tree gives each icon its data.
 */
#include "game/ui/PowerupTreeUI.h"

#include "engine/data/Reflect.h"
#include "game/ui/PowerupIcon.h"

namespace corvid::UI {

const rs::Reflect<PowerupTreeUI> kPowerupTreeUI =
    rs::Reflect<PowerupTreeUI>("PowerupTreeUI")
        .Field("data", DataUIBinding<PowerupSystem::PowerupTreeUIData>::DataField<PowerupTreeUI>())
        .Field("startingPowerup", &PowerupTreeUI::startingPowerup)
        .Field("leftPowerup", &PowerupTreeUI::leftPowerup)
        .Field("rightPowerup", &PowerupTreeUI::rightPowerup)
        .Field("finalPowerup", &PowerupTreeUI::finalPowerup)
        .Method("Refresh", &PowerupTreeUI::Refresh);

void PowerupTreeUI::Refresh() {
    const PowerupSystem::PowerupTreeUIData* tree = data();
    // Without a tree the icons keep the powerups they had; nothing is cleared or hidden here.
    if (!tree) return;
    // Each slot is checked on its own, so a scene that leaves one icon out still fills the others.
    if (startingPowerup) startingPowerup->SetData(tree->startingPowerup);
    if (leftPowerup) leftPowerup->SetData(tree->leftPowerup);
    if (rightPowerup) rightPowerup->SetData(tree->rightPowerup);
    if (finalPowerup) finalPowerup->SetData(tree->finalPowerup);
}

}  // namespace corvid::UI
