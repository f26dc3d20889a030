/*
 * Offers a roll from the devil pool and carries out the player's answer. Enter pauses, fills
 * `powerupChoices`, copies the choices into the menu's slots and binds the confirm and leave
 * handlers; Exit undoes the pause, the panel and the bindings. A confirmed deal is checked against
 * `powerupChoices`, applied, and removed from the devil pool unless repeatable. Both ways out
 * first check that this state is still current, so a late click changes nothing.
 */
#include "game/battle/DevilDealState.h"

#include <algorithm>
#include <cstddef>

#include "engine/core/Log.h"
#include "engine/data/Reflect.h"
#include "engine/ui/Button.h"
#include "game/battle/CombatState.h"
#include "game/powerups/Powerup.h"
#include "game/powerups/PowerupGenerator.h"
#include "game/ui/PowerupMenu.h"

namespace corvid {
namespace {
const rs::Reflect<DevilDealState> kDevilDealState =
    rs::Reflect<DevilDealState>("DevilDealState").Method("OnLeave", &DevilDealState::OnLeave);
}  // namespace

void DevilDealState::Awake() {
    GameState::Awake();
    powerupChoices.reserve(kChoices);
}

void DevilDealState::Enter() {
    GameState::Enter();
    rs::Log::Info("暂停2");
    Pause();
    // Emptied even when there is no generator: OnConfirm accepts only what is in this list, so a
    // previous deal must not linger in it.
    powerupChoices.clear();
    if (PowerupSystem::PowerupGenerator* generator = powerupGenerator()) {
        generator->RollInto(kChoices, generator->devilPool, powerupChoices);
    } else {
        rs::Log::Warning("\"" + entity().Path() +
                         "\": the GameController has no powerupGenerator, so no deal is offered");
    }
    UI::PowerupMenu* menu = devilDealMenu();
    if (menu) {
        // Only as many slots are filled as the roll returned: a roll of one sets slot 0 and does
        // not touch the others, which is why OnConfirm checks its powerup.
        for (std::size_t i = 0; i < powerupChoices.size(); ++i) menu->SetData(static_cast<int>(i), powerupChoices[i]);
        menu->ConfirmEvent.AddListener(this, &DevilDealState::OnConfirm);
    }
    Show(devilDealMenuPanel());
    if (rs::Button* leave = devilDealLeaveButton()) leave->onClick.AddListener(this, &DevilDealState::OnLeave);
    SetLowPassFilter(true);
}

void DevilDealState::Exit() {
    GameState::Exit();
    UnPause();
    Hide(devilDealMenuPanel());
    if (UI::PowerupMenu* menu = devilDealMenu()) menu->ConfirmEvent.RemoveListener(this, &DevilDealState::OnConfirm);
    if (rs::Button* leave = devilDealLeaveButton()) leave->onClick.RemoveListener(this, &DevilDealState::OnLeave);
    SetLowPassFilter(false);
}

void DevilDealState::OnConfirm(UI::PowerupMenu*, PowerupSystem::Powerup* powerup) {
    // The first confirmation leaves this state, so a second one is dropped here and cannot apply
    // another deal.
    if (!owner() || owner()->CurrentState() != this) return;
    if (std::find(powerupChoices.begin(), powerupChoices.end(), powerup) == powerupChoices.end()) {
        // A deal left over from an earlier offer (this roll came back short): it is not on offer.
        rs::Log::Warning("\"" + entity().Path() +
                         "\": the devil deal confirmed is not on offer; pick another or leave");
        return;
    }
    if (rs::Entity* target = player()) powerup->ApplyAndNotify(*target);
    if (!powerup->isRepeatable) {
        if (PowerupSystem::PowerupGenerator* generator = powerupGenerator()) generator->RemoveFromDevilPool(powerup);
    }
    // Unlike OnLeave, this does not ask for combat directly, because the deal just applied may
    // have cost the player's last hit point.
    ReturnToBattle();
}

void DevilDealState::OnLeave() {
    if (GameController* o = owner(); o && o->CurrentState() == this) o->ChangeState<CombatState>();
}

}  // namespace corvid
