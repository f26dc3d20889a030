/*
 * Runs one chest from the roll to the return to battle. Enter rolls a single powerup, hands it to
 * the chest screen and subscribes to that screen's two events. Taking, leaving or having no screen
 * at all leads to StartLeaving, whose coroutine unsubscribes, hides the screen and waits before
 * giving control back. The running `_leaving` handle marks that a choice has been made.
 */
#include "game/battle/ChestState.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/data/Reflect.h"
#include "game/battle/ChestUIController.h"
#include "game/powerups/Powerup.h"
#include "game/powerups/PowerupGenerator.h"

namespace corvid {
namespace {
const rs::Reflect<ChestState> kChestState = rs::Reflect<ChestState>("ChestState");
}  // namespace

void ChestState::Awake() {
    GameState::Awake();
    _roll.reserve(1);
}

void ChestState::Enter() {
    GameState::Enter();
    _currPowerup = nullptr;
    if (PowerupSystem::PowerupGenerator* generator = powerupGenerator()) {
        generator->RollInto(1, generator->powerupPool, _roll);
        if (!_roll.empty()) _currPowerup = _roll.front();
    } else {
        rs::Log::Warning("\"" + entity().Path() +
                         "\": the GameController has no powerupGenerator, so the chest is empty");
    }
    if (ChestUIController* chest = chestUIController()) {
        // The powerup goes in before Show, because the opening that Show starts depends on whether
        // there is one.
        chest->SetToPowerup(_currPowerup);
        chest->Show();
        chest->TakeClickEvent.AddListener(this, &ChestState::OnTakeClick);
        chest->LeaveClickEvent.AddListener(this, &ChestState::OnLeaveClick);
    } else {
        rs::Log::Warning("\"" + entity().Path() +
                         "\": the GameController has no chestUIController, so the chest cannot be opened");
    }
    Pause();
    rs::Log::Info("暂停1");
    SetLowPassFilter(true);
    if (!chestUIController()) StartLeaving();  // nothing to click: the battle must not stay paused for ever
}

void ChestState::Exit() {
    GameState::Exit();
    UnPause();
    SetLowPassFilter(false);
}

void ChestState::OnTakeClick(ChestUIController*) {
    // A choice already made still has its closing delay to run; a second take in that time would
    // apply the powerup twice.
    if (IsRunning(_leaving)) return;
    if (_currPowerup) {
        if (rs::Entity* target = player()) _currPowerup->ApplyAndNotify(*target);
        if (!_currPowerup->isRepeatable) {
            if (PowerupSystem::PowerupGenerator* generator = powerupGenerator())
                generator->RemoveFromPool(_currPowerup);
        }
    }
    StartLeaving();
}

void ChestState::OnLeaveClick(ChestUIController*) { StartLeaving(); }

void ChestState::StartLeaving() {
    if (IsRunning(_leaving)) return;
    _leaving = StartCoroutine(WaitToLeaveMenu());
}

rs::Coroutine ChestState::WaitToLeaveMenu() {
    if (ChestUIController* chest = chestUIController()) {
        chest->TakeClickEvent.RemoveListener(this, &ChestState::OnTakeClick);
        chest->LeaveClickEvent.RemoveListener(this, &ChestState::OnLeaveClick);
        chest->Hide();
    }
    // Real time, because the battle is still paused here and game time would not carry the wait to
    // its end.
    co_await rs::WaitForSecondsRealtime{kLeaveSeconds};
    // Cleared before the state changes, so the next chest does not find a leaving under way and
    // ignore its buttons.
    _leaving = {};
    ReturnToBattle();
}

}  // namespace corvid
