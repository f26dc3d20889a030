/*
 * Turns a purchased rune into a live component on the player. Apply copies the template, finds the
 * Rune on the copy and hands it the player and the level through Attach. The template itself is
 * left unattached, so it can serve again in the next battle.
 */
#include "game/progression/RuneData.h"

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/data/Reflect.h"
#include "engine/ui/UiSpriteField.h"
#include "game/localization/LocalizedStringField.h"
#include "game/player/PlayerController.h"
#include "game/progression/Rune.h"

namespace corvid::RuneSystem {
namespace {
// The level is not registered as a field here, since it is written at run time.
const rs::Reflect<RuneData> kRuneData = rs::Reflect<RuneData>("RuneData")
                                            .Base<rs::DataAsset>()
                                            .Field("icon", &RuneData::icon)
                                            .Field("nameStringID", &RuneData::nameStringID)
                                            .Field("descriptionStringID", &RuneData::descriptionStringID)
                                            .Field("costPerLevel", &RuneData::costPerLevel)
                                            .Field("runePrefab", &RuneData::runePrefab);
}  // namespace

void RuneData::Apply(Player::PlayerController& player) const {
    rs::Entity* source = runePrefab.get();
    if (!source) {
        rs::Log::Error("Rune \"" + nameStringID.key + "\": no runePrefab to attach");
        return;
    }
    rs::Entity* copy = rs::Instantiate(*source);
    if (!copy) return;
    // The component is looked up on the copy's root, as Attach must move the copy and not the
    // template.
    Rune* rune = copy->GetComponent<Rune>();
    if (!rune) {
        rs::Log::Error("Rune \"" + nameStringID.key + "\": the template \"" + source->name() +
                       "\" has no rune component");
        // Without this the copy would stay in the scene with no rune to drive it.
        rs::Destroy(copy);
        return;
    }
    rune->Attach(player, level);
}

}  // namespace corvid::RuneSystem
