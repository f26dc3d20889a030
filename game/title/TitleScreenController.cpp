/*
 * Registers the title controller and its states with reflection, then runs the two things the
 * controller does itself: starting the state machine and routing back presses. Start subscribes to
 * the back action and enters InitState; from there the states change from one to the next through
 * this object and read its references. A back press goes to the registered overlays first and, if
 * none takes it, to the current state's OnBack, so what back means is decided by the screen that
 * is open.
 */
#include "game/title/TitleScreenController.h"

#include "engine/audio/AudioClipField.h"
#include "engine/data/Reflect.h"
#include "engine/input/PlayerInput.h"
#include "engine/render/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/progression/TieredUnlockManager.h"
#include "game/shared/BackHandlers.h"
#include "game/title/CodexMenuState.h"
#include "game/title/RuneTreeUI.h"
#include "game/title/TitleStates.h"
#include "game/title/UnlockablesManager.h"
#include "game/ui/Panel.h"

namespace corvid::TitleScreen {
namespace {
using C = TitleScreenController;
// The strings are the keys by which reflection knows the members, separate from the C++ names:
// renaming a member in code leaves its key alone, while changing a string cuts off data that still
// uses the old one. Back is registered too, so it can be reached by name as well as through the
// input action.
const rs::Reflect<C> kTitleScreenController = rs::Reflect<C>("TitleScreenController")
                                                  .Field("gamepadCursor", &C::gamepadCursor)
                                                  .Field("screenCover", &C::screenCover)
                                                  .Field("titlePanel", &C::titlePanel)
                                                  .Field("selectPanel", &C::selectPanel)
                                                  .Field("mainMenuPanel", &C::mainMenuPanel)
                                                  .Field("languageMenuPanel", &C::languageMenuPanel)
                                                  .Field("optionsMenuPanel", &C::optionsMenuPanel)
                                                  .Field("runeMenuPanel", &C::runeMenuPanel)
                                                  .Field("eyes", &C::eyes)
                                                  .Field("titleScreenMusic", &C::titleScreenMusic)
                                                  .Field("characterSelectMenu", &C::characterSelectMenu)
                                                  .Field("gunSelectMenu", &C::gunSelectMenu)
                                                  .Field("characterUnlocker", &C::characterUnlocker)
                                                  .Field("gunUnlocker", &C::gunUnlocker)
                                                  .Field("runeUnlocker", &C::runeUnlocker)
                                                  .Field("swordRuneTree", &C::swordRuneTree)
                                                  .Field("shieldRuneTree", &C::shieldRuneTree)
                                                  .Field("changeLanguageButtons", &C::changeLanguageButtons)
                                                  .Field("startButton", &C::startButton)
                                                  .Field("languageButton", &C::languageButton)
                                                  .Field("optionsButton", &C::optionsButton)
                                                  .Field("quitButton", &C::quitButton)
                                                  .Field("optionsBackButton", &C::optionsBackButton)
                                                  .Field("loadoutPlayButton", &C::loadoutPlayButton)
                                                  .Field("loadoutBackButton", &C::loadoutBackButton)
                                                  .Field("runesButton", &C::runesButton)
                                                  .Field("runeConfirmButton", &C::runeConfirmButton)
                                                  .Field("playerInput", &C::playerInput)
                                                  .Field("quitConfirmPanel", &C::quitConfirmPanel)
                                                  .Field("quitLeaveButton", &C::quitLeaveButton)
                                                  .Field("quitStayButton", &C::quitStayButton)
                                                  .Field("codexButton", &C::codexButton)
                                                  .Field("codexMenuPanel", &C::codexMenuPanel)
                                                  .Field("codexBackButton", &C::codexBackButton)
                                                  .Method("Back", &C::Back);

// The key here differs from the class name, so a search for InitState in data keyed by these
// strings will not find it.
const rs::Reflect<InitState> kInitState = rs::Reflect<InitState>("TitleInitState");
const rs::Reflect<TitleMainMenuState> kTitleMainMenuState = rs::Reflect<TitleMainMenuState>("TitleMainMenuState");
const rs::Reflect<LoadoutSelectState> kLoadoutSelectState = rs::Reflect<LoadoutSelectState>("LoadoutSelectState");
const rs::Reflect<RuneMenuState> kRuneMenuState = rs::Reflect<RuneMenuState>("RuneMenuState");
const rs::Reflect<OptionsMenuState> kOptionsMenuState = rs::Reflect<OptionsMenuState>("OptionsMenuState");
const rs::Reflect<LangaugeState> kLangaugeState = rs::Reflect<LangaugeState>("LangaugeState");
const rs::Reflect<CodexMenuState> kCodexMenuState = rs::Reflect<CodexMenuState>("CodexMenuState");
const rs::Reflect<WaitToLoadIntoBattleState> kWaitToLoadIntoBattleState =
    rs::Reflect<WaitToLoadIntoBattleState>("WaitToLoadIntoBattleState");
}  // namespace

void TitleScreenController::Start() {
    // Subscribed before the first state is entered. A press during the opening still arrives, but
    // the opening cannot be left by it.
    if (rs::InputAction* back = BackAction()) back->started.AddListener(this, &TitleScreenController::OnBackAction);
    ChangeState<InitState>();
}

void TitleScreenController::OnDestroy() {
    // The action is looked up afresh instead of being remembered from Start, so the listener and
    // method given here must match the ones added there.
    if (rs::InputAction* back = BackAction()) back->started.RemoveListener(this, &TitleScreenController::OnBackAction);
}

rs::InputAction* TitleScreenController::BackAction() const {
    // Null without a playerInput, which is optional, so both callers test the result before using
    // it.
    return playerInput ? playerInput->FindAction("Pause") : nullptr;
}

// Bound to started, the beginning of a press, so holding the key down does not step back through
// several screens.
void TitleScreenController::OnBackAction(const rs::InputAction::CallbackContext&) { Back(); }

void TitleScreenController::Back() {
    if (BackHandlers::HandleBack()) return;  // an overlay (the video's message box) took it
    // The cast gives null both when there is no current state and when that state is not a
    // TitleScreenState; in either case the press is dropped.
    if (auto* state = dynamic_cast<TitleScreenState*>(CurrentState())) state->OnBack();
}

}  // namespace corvid::TitleScreen
