/*
 * Runs the options menu as a battle state: entering refreshes and shows the menu, leaving hides
 * it. The back button and the "Pause" action both end in OnBack, which asks the owning controller
 * for PauseState. Each listener added in Enter has its matching removal in Exit, so the two must
 * change together.
 */
#include "game/battle/OptionsState.h"

#include "engine/data/Reflect.h"
#include "engine/input/PlayerInput.h"
#include "engine/ui/Button.h"
#include "game/battle/PauseState.h"
#include "game/ui/OptionsSetter.h"
#include "game/ui/Panel.h"

namespace corvid {
namespace {
const rs::Reflect<OptionsState> kOptionsState =
    rs::Reflect<OptionsState>("OptionsState").Method("OnBack", &OptionsState::OnBack);
}  // namespace

void OptionsState::Enter() {
    GameState::Enter();
    // The screen shows the settings as stored whenever it opens.
    if (UI::Panel* menu = optionsMenu()) {
        if (auto* options = menu->GetComponent<UI::OptionsSetter>()) options->Refresh();
    }
    Show(optionsMenu());
    if (rs::Button* b = optionsBackButton()) b->onClick.AddListener(this, &OptionsState::OnBack);
    if (rs::InputAction* pause = PauseAction()) pause->started.AddListener(this, &OptionsState::OnPauseAction);
}

void OptionsState::Exit() {
    GameState::Exit();
    Hide(optionsMenu());
    if (rs::Button* b = optionsBackButton()) b->onClick.RemoveListener(this, &OptionsState::OnBack);
    if (rs::InputAction* pause = PauseAction()) pause->started.RemoveListener(this, &OptionsState::OnPauseAction);
}

rs::InputAction* OptionsState::PauseAction() const {
    rs::PlayerInput* input = playerInput();
    return input ? input->FindAction("Pause") : nullptr;
}

// The state check drops a press that arrives once another state is current, so a late press cannot
// pull the battle back to the pause menu.
void OptionsState::OnPauseAction(const rs::InputAction::CallbackContext&) {
    if (GameController* o = owner(); o && o->CurrentState() == this) OnBack();
}

void OptionsState::OnBack() {
    if (GameController* o = owner()) o->ChangeState<PauseState>();
}

}  // namespace corvid
