/*
 * Holds the battle paused behind a menu and sends the player on to combat, the options or the end
 * of the run. Enter sets up the pause, the muffling and the powerup list, but Exit leaves them in
 * place; OnResume and OnGiveUp undo them after changing state. OnOptions undoes nothing, which is
 * how the options menu opens over a game that is still paused.
 */
#include "game/battle/PauseState.h"

#include "engine/core/Log.h"
#include "engine/data/Reflect.h"
#include "engine/input/PlayerInput.h"
#include "engine/ui/Button.h"
#include "game/battle/CodexRecorder.h"
#include "game/battle/CombatState.h"
#include "game/battle/OptionsState.h"
#include "game/battle/PlayerDeadState.h"
#include "game/mobile/AndroidAdLib.h"
#include "game/shared/Health.h"

namespace corvid {
namespace {
const rs::Reflect<PauseState> kPauseState = rs::Reflect<PauseState>("PauseState")
                                                .Method("OnResume", &PauseState::OnResume)
                                                .Method("OnOptions", &PauseState::OnOptions)
                                                .Method("OnGiveUp", &PauseState::OnGiveUp);
}  // namespace

void PauseState::Enter() {
    GameState::Enter();
    // Coming back from the options runs Enter again, so this request is repeated, and Pause() is
    // called a second time with a single UnPause() to follow.
    if (AndroidAdLib* bridge = AndroidAdLib::Instance()) bridge->AdShowFailed();
    Pause();
    SetLowPassFilter(true);
    Show(pauseMenu());
    Show(powerupListUI());
    if (rs::Button* b = pauseResumeButton()) b->onClick.AddListener(this, &PauseState::OnResume);
    if (rs::Button* b = optionsButton()) b->onClick.AddListener(this, &PauseState::OnOptions);
    if (rs::Button* b = giveupButton()) b->onClick.AddListener(this, &PauseState::OnGiveUp);
    // The press that opened the menu has already been handed out: only the next Escape, Start or back closes it.
    if (rs::InputAction* pause = PauseAction()) pause->started.AddListener(this, &PauseState::OnPauseAction);
}

void PauseState::Exit() {
    GameState::Exit();
    Hide(pauseMenu());
    if (rs::Button* b = pauseResumeButton()) b->onClick.RemoveListener(this, &PauseState::OnResume);
    if (rs::Button* b = optionsButton()) b->onClick.RemoveListener(this, &PauseState::OnOptions);
    if (rs::Button* b = giveupButton()) b->onClick.RemoveListener(this, &PauseState::OnGiveUp);
    if (rs::InputAction* pause = PauseAction()) pause->started.RemoveListener(this, &PauseState::OnPauseAction);
}

rs::InputAction* PauseState::PauseAction() const {
    rs::PlayerInput* input = playerInput();
    return input ? input->FindAction("Pause") : nullptr;
}

// While the menu is current, the action takes the same path as the resume button; in another state
// it does nothing.
void PauseState::OnPauseAction(const rs::InputAction::CallbackContext&) {
    if (GameController* o = owner(); o && o->CurrentState() == this) OnResume();
}

void PauseState::OnResume() {
    GameController* o = owner();
    if (!o) return;
    o->ChangeState<CombatState>();
    UnPause();
    Hide(powerupListUI());
    SetLowPassFilter(false);
}

void PauseState::OnOptions() {
    if (GameController* o = owner()) o->ChangeState<OptionsState>();
}

void PauseState::OnGiveUp() {
    GameController* o = owner();
    if (!o) return;
    // Kept for the check after the kill: combat must be current before the player dies, because
    // finding it still current afterwards is how a failed kill is recognised.
    CombatState* combat = o->GetState<CombatState>();
    o->ChangeState<CombatState>();
    if (CodexRecorder* codex = CodexRecorder::SharedInstance.get()) codex->GaveUp();
    if (Health* health = playerHealth()) health->AutoKill();
    // The death normally moves the battle on at once; if the player survived the kill, the run ends anyway.
    if (o->CurrentState() == combat) {
        rs::Log::Info("The player gave up but could not be killed: the run ends as a death");
        o->ChangeState<PlayerDeadState>();
    }
    // Resuming comes after the change of state and is needed by the death ending too:
    // PlayerDeadState waits on game time, then pauses the game itself and shows the powerup list
    // again.
    UnPause();
    Hide(powerupListUI());
    SetLowPassFilter(false);
}

}  // namespace corvid
