/*
 * Runs the codex screen as one state of the title. Entering hooks up the back button, refills the
 * codex, shows its panel and, with a gamepad connected, places the selection; leaving takes the
 * listener off and hides the panel. The back button's click changes to the main menu state.
 */
#include "game/title/CodexMenuState.h"

#include "engine/core/Entity.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "game/title/CodexMenu.h"
#include "game/title/TitleStates.h"
#include "game/ui/Panel.h"

namespace corvid::TitleScreen {

void CodexMenuState::Enter() {
    TitleScreenState::Enter();
    TitleScreenController* o = owner();
    if (!o) return;
    if (o->codexBackButton) o->codexBackButton->onClick.AddListener(this, &CodexMenuState::OnClick);
    UI::Panel* panel = o->codexMenuPanel.get();
    if (!panel) return;
    CodexMenu* codex = panel->GetComponent<CodexMenu>();
    // Refreshing comes before Show, and before the choice of the first widget below, which reads
    // the entries this call fills.
    if (codex) codex->Refresh();
    panel->Show();
    const rs::InputSystem* input = rs::InputSystem::Current();
    if (!input || !input->state().gamepadConnected) return;
    rs::Button* first =
        codex && !codex->entries().empty() && !codex->rows.empty() ? codex->rows.front().get() : nullptr;
    if (!first) first = o->codexBackButton.get();
    if (first) first->Select();
}

void CodexMenuState::Exit() {
    TitleScreenState::Exit();
    TitleScreenController* o = owner();
    if (!o) return;
    if (o->codexBackButton) o->codexBackButton->onClick.RemoveListener(this, &CodexMenuState::OnClick);
    if (UI::Panel* panel = o->codexMenuPanel.get()) panel->Hide();
}

void CodexMenuState::OnClick() {
    if (TitleScreenController* o = owner()) o->ChangeState<TitleMainMenuState>();
}

}  // namespace corvid::TitleScreen
