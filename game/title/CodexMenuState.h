#pragma once
// The codex screen over the title artwork: it reads the save record as it opens, and its back button returns
// to the main menu. With a gamepad connected the first row (or, on an empty page, the back button) is selected.
#include "game/title/TitleScreenState.h"

namespace corvid::TitleScreen {

class CodexMenuState : public TitleScreenState {
public:
    void Enter() override;
    void Exit() override;
    void OnClick();
    /// The back button (Escape, the phone's back) leaves the codex as its own back button does.
    void OnBack() override { OnClick(); }
};

}  // namespace corvid::TitleScreen
