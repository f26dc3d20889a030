#include "game/battle/OptionsState.h"

#include "engine/data/Reflect.h"
#include "engine/ui/Button.h"
#include "game/battle/PauseState.h"

namespace corvid {
namespace {
const rs::Reflect<OptionsState> kOptionsState = rs::Reflect<OptionsState>("OptionsState").Method("OnBack", &OptionsState::OnBack);
}  // namespace

void OptionsState::Enter() {
    GameState::Enter();
    Show(optionsMenu());
    if (rs::Button* b = optionsBackButton()) b->onClick.AddListener(this, &OptionsState::OnBack);
}

void OptionsState::Exit() {
    GameState::Exit();
    Hide(optionsMenu());
    if (rs::Button* b = optionsBackButton()) b->onClick.RemoveListener(this, &OptionsState::OnBack);
}

void OptionsState::OnBack() {
    if (GameController* o = owner()) o->ChangeState<PauseState>();
}

}  // namespace corvid
