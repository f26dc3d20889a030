/*
 * Keeps the player in a state whose own listener watches only the disableAction toggle, and
 * changes to IdleState when that toggle reports false.
 */
#include "game/player/DisabledState.h"

#include "engine/data/Reflect.h"
#include "game/player/IdleState.h"
#include "game/player/PlayerController.h"

namespace corvid::Player {
namespace {
const rs::Reflect<DisabledState> kDisabledState = rs::Reflect<DisabledState>("DisabledState");
}  // namespace

// Undoes what shooting may have left behind, so the player is back at full speed and faces where
// it walks.
void DisabledState::Enter() {
    State::Enter();
    if (PlayerController* o = owner()) {
        o->moveSpeedMultiplier = 1;
        o->faceMouse = false;
    }
}

void DisabledState::Exit() { State::Exit(); }

void DisabledState::AddListeners() {
    if (PlayerController* o = owner())
        o->disableAction.ToggleEvent.AddListener(this, &DisabledState::OnDisableToggleChange);
}

void DisabledState::RemoveListeners() {
    if (PlayerController* o = owner())
        o->disableAction.ToggleEvent.RemoveListener(this, &DisabledState::OnDisableToggleChange);
}

void DisabledState::OnDisableToggleChange(const BoolToggle&, bool value) {
    if (!value) owner()->ChangeState<IdleState>();
}

}  // namespace corvid::Player
