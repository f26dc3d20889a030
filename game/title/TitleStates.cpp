/*
 * Implements the title screens as states that hand over to each other through the controller.
 * InitState spreads the save over the unlockers, the points and the rune trees, then opens the
 * main menu, which leads to the other screens; the loadout screen leads on to the runes or the
 * battle. Enter generally adds button listeners and Exit removes the same ones, so a button shared
 * through the controller answers to the state that is open. Progress goes back to the save through
 * LoadoutSelectState::Save, which the rune screen borrows. Delayed steps are coroutines that look
 * at the owner again after waiting.
 */
#include "game/title/TitleStates.h"

#include "engine/core/Entity.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Platform.h"
#include "engine/render/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "game/audio/AudioManager.h"
#include "game/battle/PointsTracker.h"
#include "game/progression/Loadout.h"
#include "game/progression/SaveSystem.h"
#include "game/progression/TieredUnlockManager.h"
#include "game/title/CodexMenuState.h"
#include "game/title/RuneTreeUI.h"
#include "game/title/Unlockable.h"
#include "game/title/UnlockablesManager.h"
#include "game/ui/OptionsSetter.h"
#include "game/ui/Panel.h"

namespace corvid::TitleScreen {
namespace {
constexpr float kCoverSeconds = 0.5f;
constexpr float kMusicFadeInSeconds = 5;
constexpr float kMenuArmSeconds = 0.3f;
constexpr float kLoadoutShowSeconds = 0.2f;
// Matches kMusicFadeOutSeconds because the two run side by side before the battle. With a fade of
// 3 seconds and this left at 1, the load would be requested 2 seconds before the music is silent.
constexpr float kBattleLoadSeconds = 1;
constexpr float kMusicFadeOutSeconds = 1;

void Show(UI::Panel* panel) {
    if (panel) panel->Show();
}
void Hide(UI::Panel* panel) {
    if (panel) panel->Hide();
}
/// A menu whose remembered choice is an entry still locked (a save file removed since) falls back to its first
/// entry, which is never locked, so a locked character or gun is never carried into a battle.
template <class Menu>
void NeverOnLocked(Menu* menu) {
    if (!menu) return;
    rs::Toggle* on = menu->toggleGroup ? menu->toggleGroup->GetFirstActiveToggle() : nullptr;
    // Without a group, an active toggle or an Unlockable on that toggle, lock ends up null and the
    // choice stands as it is.
    const auto* lock = on ? on->entity().template GetComponent<Unlockable>() : nullptr;
    if (lock && lock->IsLocked() && !menu->toggles.empty() && menu->toggles.front())
        menu->toggles.front()->SetIsOn(true);
}

bool GamepadConnected() {
    // Decides whether a screen preselects a button. Without an input system the answer is false
    // and nothing is preselected.
    const rs::InputSystem* input = rs::InputSystem::Current();
    return input && input->state().gamepadConnected;
}
}  // namespace

// ---- InitState ----

void InitState::Enter() {
    TitleScreenState::Enter();
    TitleScreenController* o = owner();
    if (!o) return;
    // StartCR waits before it touches anything, so the loading below is finished by the time the
    // main menu opens.
    StartCoroutine(StartCR());
    if (Audio::AudioManager* audio = Audio::AudioManager::Instance) {
        if (o->titleScreenMusic) audio->PlayMusic(o->titleScreenMusic);
        audio->FadeInMusic(kMusicFadeInSeconds);
    }
    // Has to come before the next line, which dereferences the record; the sections below are read
    // through that reference.
    SaveSystem::Load();
    const SaveData& data = *SaveSystem::data;
    // A section missing from the record is passed as a null pointer, so each unlocker that is set
    // gets its LoadData call even on a first start.
    if (o->characterUnlocker) o->characterUnlocker->LoadData(data.characterUnlocks ? &*data.characterUnlocks : nullptr);
    if (o->gunUnlocker) o->gunUnlocker->LoadData(data.gunUnlocks ? &*data.gunUnlocks : nullptr);
    if (o->runeUnlocker) o->runeUnlocker->LoadData(data.runeUnlocks ? &*data.runeUnlocks : nullptr);
    PointsTracker::SetPts(data.points);
    if (o->swordRuneTree) {
        // The rune levels are loaded above before the selections go in, because a rune's toggle
        // can be used only once the rune has a level. Refresh follows when both are in place.
        o->swordRuneTree->SetSelections(data.swordRuneSelections ? &*data.swordRuneSelections : nullptr);
        o->swordRuneTree->Refresh();
    }
    if (o->shieldRuneTree) {
        o->shieldRuneTree->SetSelections(data.shieldRuneSelections ? &*data.shieldRuneSelections : nullptr);
        o->shieldRuneTree->Refresh();
    }
}

rs::Coroutine InitState::StartCR() {
    co_await rs::WaitForSeconds{kCoverSeconds};
    TitleScreenController* o = owner();
    if (!o) co_return;
    if (o->screenCover) o->screenCover->SetEnabled(false);
    o->ChangeState<TitleMainMenuState>();
}

// ---- TitleMainMenuState ----

void TitleMainMenuState::Enter() {
    TitleScreenState::Enter();
    if (rs::InputSystem* input = rs::InputSystem::Current()) input->SetSystemPointerVisible(true);
    StartCoroutine(OpenCR());
}

rs::Coroutine TitleMainMenuState::OpenCR() {
    TitleScreenController* o = owner();
    if (!o) co_return;
    if (o->eyes) o->eyes->SetTrigger("Open");
    // The eyes start opening at once, while the panels and their buttons follow 0.3 seconds later.
    co_await rs::WaitForSeconds{kMenuArmSeconds};
    // The state may have changed during the wait; showing the menu then would lay it over another
    // screen.
    if (o->CurrentState() != this) co_return;
    Show(o->titlePanel.get());
    Show(o->mainMenuPanel.get());
    if (o->startButton) o->startButton->onClick.AddListener(this, &TitleMainMenuState::OnPlayClick);
    if (o->languageButton) o->languageButton->onClick.AddListener(this, &TitleMainMenuState::OnLanguageClick);
    if (o->optionsButton) o->optionsButton->onClick.AddListener(this, &TitleMainMenuState::OnOptionsClick);
    if (o->codexButton) o->codexButton->onClick.AddListener(this, &TitleMainMenuState::OnCodexClick);
    if (o->quitButton) {
        if (rs::Platform::IsAndroid()) {
            o->quitButton->entity().SetActive(false);
        } else {
            o->quitButton->onClick.AddListener(this, &TitleMainMenuState::OnQuitClick);
        }
    }
    // Tells Detach that the listeners were added and OnBack that the menu is up.
    _armed = true;
}

void TitleMainMenuState::Detach() {
    TitleScreenController* o = owner();
    // A menu left within the first 0.3 seconds has added no listeners, so there is nothing to take
    // off.
    if (!o || !_armed) return;
    _armed = false;
    if (o->startButton) o->startButton->onClick.RemoveListener(this, &TitleMainMenuState::OnPlayClick);
    if (o->languageButton) o->languageButton->onClick.RemoveListener(this, &TitleMainMenuState::OnLanguageClick);
    if (o->optionsButton) o->optionsButton->onClick.RemoveListener(this, &TitleMainMenuState::OnOptionsClick);
    if (o->codexButton) o->codexButton->onClick.RemoveListener(this, &TitleMainMenuState::OnCodexClick);
    if (o->quitButton) o->quitButton->onClick.RemoveListener(this, &TitleMainMenuState::OnQuitClick);
}

void TitleMainMenuState::Exit() {
    TitleScreenState::Exit();
    // Leaving by any route also takes down the quit question and its listeners.
    CloseQuestion();
    // A menu left before its buttons armed (the routine is still waiting) must not arm them later.
    StopAllCoroutines();
    // The title panel is not hidden here, since the language and options screens appear over the
    // title artwork; OnPlayClick hides it for the loadout screen.
    if (TitleScreenController* o = owner()) Hide(o->mainMenuPanel.get());
    Detach();
}

void TitleMainMenuState::OnPlayClick() {
    TitleScreenController* o = owner();
    if (!o) return;
    o->ChangeState<LoadoutSelectState>();
    Hide(o->titlePanel.get());
    if (o->eyes) {
        // A trigger stays set until a transition uses it, so an "Open" still pending could open
        // the eyes again after "Close".
        o->eyes->ResetTrigger("Open");
        o->eyes->SetTrigger("Close");
    }
}

void TitleMainMenuState::OnLanguageClick() {
    if (TitleScreenController* o = owner()) o->ChangeState<LangaugeState>();
}

void TitleMainMenuState::OnOptionsClick() {
    if (TitleScreenController* o = owner()) o->ChangeState<OptionsMenuState>();
}

void TitleMainMenuState::OnCodexClick() {
    if (TitleScreenController* o = owner()) o->ChangeState<CodexMenuState>();
}

void TitleMainMenuState::OnQuitClick() { rs::Runtime::Current().Quit(); }

void TitleMainMenuState::OnBack() {
    TitleScreenController* o = owner();
    // Back does nothing until the menu is armed, or when the scene has no panel to ask with.
    if (!o || !_armed || !o->quitConfirmPanel) return;
    // Repeated presses alternate: the first asks, the second answers "stay", the third asks again.
    if (_asking) {
        OnStayClick();
        return;
    }
    _asking = true;
    // The menu under the question stands still until it is answered.
    if (o->mainMenuPanel) o->mainMenuPanel->SetInteractable(false);
    o->quitConfirmPanel->Show();
    // These two listeners live as long as the question. CloseQuestion removes them, otherwise
    // asking twice would leave them attached twice.
    if (o->quitLeaveButton) o->quitLeaveButton->onClick.AddListener(this, &TitleMainMenuState::OnLeaveClick);
    if (o->quitStayButton) {
        o->quitStayButton->onClick.AddListener(this, &TitleMainMenuState::OnStayClick);
        // The gamepad focus starts on "stay", so confirming without moving keeps the game running.
        if (GamepadConnected()) o->quitStayButton->Select();
    }
}

void TitleMainMenuState::OnLeaveClick() {
    CloseQuestion();
    rs::Runtime::Current().Quit();
}

void TitleMainMenuState::OnStayClick() {
    CloseQuestion();
    TitleScreenController* o = owner();
    // The menu is opened up again only if it is still the current screen.
    if (o && o->mainMenuPanel && o->CurrentState() == this) o->mainMenuPanel->SetInteractable(true);
}

void TitleMainMenuState::CloseQuestion() {
    // Makes the call harmless when no question is open, as on an ordinary Exit.
    if (!_asking) return;
    _asking = false;
    TitleScreenController* o = owner();
    if (!o) return;
    if (o->quitLeaveButton) o->quitLeaveButton->onClick.RemoveListener(this, &TitleMainMenuState::OnLeaveClick);
    if (o->quitStayButton) o->quitStayButton->onClick.RemoveListener(this, &TitleMainMenuState::OnStayClick);
    Hide(o->quitConfirmPanel.get());
}

// ---- LoadoutSelectState ----

void LoadoutSelectState::Enter() {
    TitleScreenState::Enter();
    TitleScreenController* o = owner();
    if (!o) return;
    StartCoroutine(ShowCR());
    // Locked choices are replaced before the descriptions are refreshed, so the texts describe the
    // entries that end up selected.
    NeverOnLocked(o->characterSelectMenu.get());
    NeverOnLocked(o->gunSelectMenu.get());
    if (o->characterSelectMenu) o->characterSelectMenu->RefreshDescription();
    if (o->gunSelectMenu) o->gunSelectMenu->RefreshDescription();
    if (o->loadoutPlayButton) o->loadoutPlayButton->onClick.AddListener(this, &LoadoutSelectState::OnClickPlay);
    if (o->loadoutBackButton) o->loadoutBackButton->onClick.AddListener(this, &LoadoutSelectState::OnClickBack);
    if (o->runesButton) o->runesButton->onClick.AddListener(this, &LoadoutSelectState::OnClickRunes);
    if (o->gamepadCursor) o->gamepadCursor->SetActive(true);
    // A phone can end an app in the background without Exit ever running, so losing focus also has
    // to save.
    rs::Runtime::Current().focusChanged.AddListener(this, &LoadoutSelectState::OnFocusChanged);
}

void LoadoutSelectState::OnFocusChanged(bool focused) {
    if (!focused) Save();
}

rs::Coroutine LoadoutSelectState::ShowCR() {
    co_await rs::WaitForSeconds{kLoadoutShowSeconds};
    TitleScreenController* o = owner();
    if (o && o->CurrentState() == this) Show(o->selectPanel.get());
}

void LoadoutSelectState::Exit() {
    TitleScreenState::Exit();
    // Stops a ShowCR still waiting. If the player goes back 0.1 seconds after entering, it would
    // otherwise show the panel at 0.2 seconds over the main menu.
    StopAllCoroutines();
    TitleScreenController* o = owner();
    if (!o) return;
    if (o->loadoutPlayButton) o->loadoutPlayButton->onClick.RemoveListener(this, &LoadoutSelectState::OnClickPlay);
    if (o->loadoutBackButton) o->loadoutBackButton->onClick.RemoveListener(this, &LoadoutSelectState::OnClickBack);
    if (o->runesButton) o->runesButton->onClick.RemoveListener(this, &LoadoutSelectState::OnClickRunes);
    if (o->gamepadCursor) o->gamepadCursor->SetActive(false);
    rs::Runtime::Current().focusChanged.RemoveListener(this, &LoadoutSelectState::OnFocusChanged);
    // Covers the ways out together: play, back and the rune screen. The select panel is left to
    // the click handlers, because the rune screen keeps it visible.
    Save();
}

void LoadoutSelectState::OnClickPlay() {
    TitleScreenController* o = owner();
    if (!o) return;
    // The choices are copied into Loadout before the state changes; the save itself comes from
    // Exit.
    SetLoadout();
    o->ChangeState<WaitToLoadIntoBattleState>();
    Hide(o->selectPanel.get());
}

void LoadoutSelectState::OnClickBack() {
    TitleScreenController* o = owner();
    if (!o) return;
    o->ChangeState<TitleMainMenuState>();
    Hide(o->selectPanel.get());
}

void LoadoutSelectState::OnClickRunes() {
    TitleScreenController* o = owner();
    if (!o) return;
    o->ChangeState<RuneMenuState>();
    // The panel stays visible under the rune screen but takes no input there.
    if (o->selectPanel) o->selectPanel->SetInteractable(false);
}

void LoadoutSelectState::SetLoadout() {
    TitleScreenController* o = owner();
    if (!o) return;
    // A missing menu gives a null selection instead of keeping the one from an earlier battle.
    Loadout::CharacterSelection = o->characterSelectMenu ? o->characterSelectMenu->toggledData() : nullptr;
    Loadout::GunSelection = o->gunSelectMenu ? o->gunSelectMenu->toggledData() : nullptr;
    // Loadout is static and outlives the scene. Without clearing, 3 runes from the last battle and
    // 5 chosen now would make 8.
    Loadout::RuneSelection.clear();
    for (RuneSystem::RuneTreeUI* tree : {o->swordRuneTree.get(), o->shieldRuneTree.get()}) {
        if (!tree) continue;
        for (RuneSystem::RuneData* rune : tree->GetActiveRunes()) Loadout::RuneSelection.push_back(rune);
    }
}

void LoadoutSelectState::Save() {
    TitleScreenController* o = owner();
    if (!o) return;
    // Gives the sections below a record to write into if nothing has been loaded.
    if (!SaveSystem::data) SaveSystem::data = SaveData{};
    SaveData& data = *SaveSystem::data;
    // Points and unlocks are written in the same save, so the price paid and the thing bought stay
    // together in the file.
    data.points = PointsTracker::pts();
    // When an unlocker or tree is not set, its section keeps the value it had in the record.
    if (o->characterUnlocker) data.characterUnlocks = o->characterUnlocker->unlockData();
    if (o->gunUnlocker) data.gunUnlocks = o->gunUnlocker->unlockData();
    if (o->runeUnlocker) data.runeUnlocks = o->runeUnlocker->unlockData();
    if (o->swordRuneTree) data.swordRuneSelections = o->swordRuneTree->GetSelections();
    if (o->shieldRuneTree) data.shieldRuneSelections = o->shieldRuneTree->GetSelections();
    SaveSystem::Save();
}

// ---- RuneMenuState ----

void RuneMenuState::Enter() {
    TitleScreenState::Enter();
    TitleScreenController* o = owner();
    if (!o) return;
    Show(o->runeMenuPanel.get());
    if (o->runeConfirmButton) o->runeConfirmButton->onClick.AddListener(this, &RuneMenuState::OnConfirmClick);
    rs::Runtime::Current().focusChanged.AddListener(this, &RuneMenuState::OnFocusChanged);
}

void RuneMenuState::OnFocusChanged(bool focused) {
    TitleScreenController* o = owner();
    if (focused || !o) return;
    // Save works from the owner's references and does not need its state to be the current one, so
    // it can be called from here.
    if (LoadoutSelectState* loadout = o->GetState<LoadoutSelectState>()) loadout->Save();
}

void RuneMenuState::Exit() {
    TitleScreenState::Exit();
    TitleScreenController* o = owner();
    if (!o) return;
    // Nothing is saved at this point. Levels bought here reach the file when focus is lost or when
    // the loadout screen is next left.
    Hide(o->runeMenuPanel.get());
    if (o->runeConfirmButton) o->runeConfirmButton->onClick.RemoveListener(this, &RuneMenuState::OnConfirmClick);
    rs::Runtime::Current().focusChanged.RemoveListener(this, &RuneMenuState::OnFocusChanged);
}

void RuneMenuState::OnConfirmClick() {
    if (TitleScreenController* o = owner()) o->ChangeState<LoadoutSelectState>();
}

// ---- OptionsMenuState ----

void OptionsMenuState::Enter() {
    TitleScreenState::Enter();
    TitleScreenController* o = owner();
    if (!o) return;
    if (o->optionsBackButton) o->optionsBackButton->onClick.AddListener(this, &OptionsMenuState::OnClick);
    if (UI::Panel* panel = o->optionsMenuPanel.get()) {
        // Refreshed before the panel is shown, so the controls do not appear with old values.
        if (auto* setter = panel->GetComponent<UI::OptionsSetter>()) setter->Refresh();
        panel->Show();
    }
    if (GamepadConnected() && o->optionsBackButton) o->optionsBackButton->Select();
}

void OptionsMenuState::Exit() {
    TitleScreenState::Exit();
    TitleScreenController* o = owner();
    if (!o) return;
    if (o->optionsBackButton) o->optionsBackButton->onClick.RemoveListener(this, &OptionsMenuState::OnClick);
    Hide(o->optionsMenuPanel.get());
}

void OptionsMenuState::OnClick() {
    if (TitleScreenController* o = owner()) o->ChangeState<TitleMainMenuState>();
}

// ---- LangaugeState ----

void LangaugeState::Enter() {
    TitleScreenState::Enter();
    TitleScreenController* o = owner();
    if (!o) return;
    for (const rs::Ref<rs::Button>& b : o->changeLanguageButtons) {
        // The buttons share one handler that just returns to the main menu; the choice of language
        // is not made in this state. Empty entries in the list are skipped.
        if (b) b->onClick.AddListener(this, &LangaugeState::OnClick);
    }
    Show(o->languageMenuPanel.get());
    if (GamepadConnected() && !o->changeLanguageButtons.empty() && o->changeLanguageButtons.front()) {
        o->changeLanguageButtons.front()->Select();
    }
}

void LangaugeState::Exit() {
    TitleScreenState::Exit();
    TitleScreenController* o = owner();
    if (!o) return;
    for (const rs::Ref<rs::Button>& b : o->changeLanguageButtons) {
        if (b) b->onClick.RemoveListener(this, &LangaugeState::OnClick);
    }
    Hide(o->languageMenuPanel.get());
}

void LangaugeState::OnClick() {
    if (TitleScreenController* o = owner()) o->ChangeState<TitleMainMenuState>();
}

// ---- WaitToLoadIntoBattleState ----

void WaitToLoadIntoBattleState::Enter() {
    TitleScreenState::Enter();
    // The wait and the music fade run at the same time. No owner check is needed, since neither
    // reads anything through the controller.
    StartCoroutine(LoadCR());
    if (Audio::AudioManager* audio = Audio::AudioManager::Instance) audio->FadeOutMusic(kMusicFadeOutSeconds);
}

rs::Coroutine WaitToLoadIntoBattleState::LoadCR() {
    co_await rs::WaitForSeconds{kBattleLoadSeconds};
    rs::Runtime::Current().LoadSceneAsync("Battle");
}

}  // namespace corvid::TitleScreen
