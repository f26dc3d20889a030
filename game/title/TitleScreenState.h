#pragma once
// Base of the title scene's states: finds the TitleScreenController on its own entity or an ancestor when made;
// the states read the scene's references through it.
#include "engine/core/Ref.h"
#include "game/core/State.h"
#include "game/title/TitleScreenController.h"

namespace corvid::TitleScreen {

class TitleScreenState : public State {
public:
    TitleScreenController* owner() const { return _owner.get(); }
    /// The player asked to go back (the phone's back button, Escape, Start). Nothing by default: the opening
    /// and the wait before the battle cannot be left.
    virtual void OnBack() {}

protected:
    void Awake() override;

private:
    rs::Ref<TitleScreenController> _owner;
};

}  // namespace corvid::TitleScreen
