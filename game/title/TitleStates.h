#pragma once
// The states of the title scene's flow, each a component on the controller's entity, made on first use:
//   InitState          loads the save file into the menus and trees, starts the music, and after 0.5 s lifts
//                      the screen cover and opens the main menu;
//   TitleMainMenuState opens the eyes and shows the menu; its buttons arm 0.3 s later;
//   LoadoutSelectState the character and gun menus and the trees' summary; every way out saves;
//   RuneMenuState      the rune trees over the frozen loadout screen;
//   OptionsMenuState   the options screen over the title artwork;
//   LangaugeState      the language buttons over the title artwork;
//   CodexMenuState     the codex over the title artwork (CodexMenuState.h);
//   WaitToLoadIntoBattleState fades the music and loads the battle 1 s later.
#include "engine/core/Coroutine.h"
#include "game/title/TitleScreenState.h"

namespace corvid::TitleScreen {

class InitState : public TitleScreenState {
public:
    void Enter() override;

private:
    rs::Coroutine StartCR();
};

class TitleMainMenuState : public TitleScreenState {
public:
    void Enter() override;
    void Exit() override;
    void OnPlayClick();
    void OnLanguageClick();
    void OnOptionsClick();
    void OnQuitClick();
    /// Asks whether to leave the game; asked already, answers "stay".
    void OnBack() override;
    /// The answers of the leave question.
    void OnLeaveClick();
    void OnStayClick();
    void OnCodexClick();

private:
    rs::Coroutine OpenCR();
    void Detach();
    void CloseQuestion();
    bool _armed = false;
    bool _asking = false;
};

class LoadoutSelectState : public TitleScreenState {
public:
    void Enter() override;
    void Exit() override;
    void OnClickPlay();
    void OnClickBack();
    void OnClickRunes();
    void OnBack() override { OnClickBack(); }

    /// Writes the chosen character, gun and runes into the loadout for the battle.
    void SetLoadout();
    /// Writes the balance, the unlocks, the rune levels and the trees' selections into the save record and the
    /// record to the file.
    void Save();

private:
    rs::Coroutine ShowCR();
    /// A phone may end an app in the background without a word: what was bought or unlocked here (a video
    /// watched for a character comes back to a game that went to the background) is written on the way.
    void OnFocusChanged(bool focused);
};

class RuneMenuState : public TitleScreenState {
public:
    void Enter() override;
    void Exit() override;
    void OnConfirmClick();
    void OnBack() override { OnConfirmClick(); }

private:
    /// Levels bought here are written when the game leaves the foreground, as the loadout screen writes its own.
    void OnFocusChanged(bool focused);
};

class OptionsMenuState : public TitleScreenState {
public:
    void Enter() override;
    void Exit() override;
    void OnClick();
    void OnBack() override { OnClick(); }
};

class LangaugeState : public TitleScreenState {
public:
    void Enter() override;
    void Exit() override;
    void OnClick();
    void OnBack() override { OnClick(); }
};

class WaitToLoadIntoBattleState : public TitleScreenState {
public:
    void Enter() override;

private:
    rs::Coroutine LoadCR();
};

}  // namespace corvid::TitleScreen
