#pragma once
// The title scene's flow: the main menu (play, language, options, quit on the desktop), the language and options
// screens over the title artwork, the loadout screen (character, gun, the rune trees' summary) and the rune-tree
// screen. A state machine whose states are components on its own entity; every field is set in the scene.
// Leaving the loadout screen saves; its play button writes the loadout and loads the battle. The "Pause" action
// (Escape, Start, the phone's back button) goes back one screen; on the main menu it asks before leaving.
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/input/InputAction.h"
#include "game/core/StateMachine.h"
#include "game/ui/CharacterMenu.h"
#include "game/ui/GunMenu.h"

namespace rs {
class Animator;
class AudioClip;
class Button;
class Entity;
class Image;
class PlayerInput;
}  // namespace rs

namespace corvid {
class TieredUnlockManager;
class UnlockablesManager;
namespace RuneSystem {
class RuneTreeUI;
}
namespace UI {
class Panel;
}
}  // namespace corvid

namespace corvid::TitleScreen {

class TitleScreenController : public StateMachine {
public:
    /// The gamepad's pointer; active only on the loadout screen.
    rs::Ref<rs::Entity> gamepadCursor;
    /// Covers the screen while the scene starts.
    rs::Ref<rs::Image> screenCover;
    rs::Ref<UI::Panel> titlePanel;
    rs::Ref<UI::Panel> selectPanel;
    rs::Ref<UI::Panel> mainMenuPanel;
    rs::Ref<UI::Panel> languageMenuPanel;
    /// Its entity carries an OptionsSetter.
    rs::Ref<UI::Panel> optionsMenuPanel;
    rs::Ref<UI::Panel> runeMenuPanel;
    /// The title artwork's eyes: triggers "Open" and "Close".
    rs::Ref<rs::Animator> eyes;
    std::shared_ptr<const rs::AudioClip> titleScreenMusic;
    rs::Ref<UI::CharacterMenu> characterSelectMenu;
    rs::Ref<UI::GunMenu> gunSelectMenu;
    rs::Ref<UnlockablesManager> characterUnlocker;
    rs::Ref<UnlockablesManager> gunUnlocker;
    rs::Ref<TieredUnlockManager> runeUnlocker;
    rs::Ref<RuneSystem::RuneTreeUI> swordRuneTree;
    rs::Ref<RuneSystem::RuneTreeUI> shieldRuneTree;
    std::vector<rs::Ref<rs::Button>> changeLanguageButtons;
    rs::Ref<rs::Button> startButton;
    rs::Ref<rs::Button> languageButton;
    rs::Ref<rs::Button> optionsButton;
    /// Quits the game; hidden on the phone, where the system's back leaves the app (optional).
    rs::Ref<rs::Button> quitButton;
    rs::Ref<rs::Button> optionsBackButton;
    rs::Ref<rs::Button> loadoutPlayButton;
    rs::Ref<rs::Button> loadoutBackButton;
    rs::Ref<rs::Button> runesButton;
    rs::Ref<rs::Button> runeConfirmButton;
    /// The title's input; its "Pause" action goes back (optional).
    rs::Ref<rs::PlayerInput> playerInput;
    /// Asks whether to leave the game, over the main menu (optional: without it, back on the main menu
    /// does nothing).
    rs::Ref<UI::Panel> quitConfirmPanel;
    rs::Ref<rs::Button> quitLeaveButton;
    rs::Ref<rs::Button> quitStayButton;

    /// Goes back one screen: the loadout, rune, options and language screens return as their own back or
    /// confirm button would; the main menu asks before leaving (and a second back answers "stay").
    void Back();
    /// The main menu's codex button, the codex screen (its entity carries a CodexMenu) and its back button.
    rs::Ref<rs::Button> codexButton;
    rs::Ref<UI::Panel> codexMenuPanel;
    rs::Ref<rs::Button> codexBackButton;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnBackAction(const rs::InputAction::CallbackContext&);
    rs::InputAction* BackAction() const;
};

}  // namespace corvid::TitleScreen
