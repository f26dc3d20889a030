#pragma once
// The battle's state machine, one per battle scene. Its states (InitState, CombatState, PauseState, ...) are
// components on its own entity, made on first use; its fields are the scene's references that the states read
// through GameState. Before its first update it makes room for the battle's tweens and enters InitState, so the
// battle begins paused while the music fades in.
#include <cstddef>
#include <memory>

#include "engine/core/Ref.h"
#include "game/core/StateMachine.h"

namespace rs {
class Animator;
class AudioClip;
class Button;
class Entity;
class PlayerInput;
}  // namespace rs

class Health;

namespace corvid {
class CameraRig;
class ChestUIController;
class EndScreenUIC;
class ScreenFlash;
class ShootingCursor;
}  // namespace corvid
namespace corvid::Audio {
struct SoundEffectSO;
}
namespace corvid::Core {
class PauseController;
}
namespace corvid::Player {
class PlayerXP;
}
namespace corvid::PowerupSystem {
class Powerup;
class PowerupGenerator;
}  // namespace corvid::PowerupSystem
namespace corvid::UI {
class Panel;
template <class T>
class ToggleGroupMenu;
using PowerupMenu = ToggleGroupMenu<PowerupSystem::Powerup>;
}  // namespace corvid::UI

namespace corvid {

class GameController : public StateMachine {
public:
    /// How many tweens the battle may run at once (storage grows only as they are used).
    static constexpr std::size_t kTweenCapacity = 5'000'000;

    GameController() = default;
    GameController(const GameController&) = default;

    /// Source of the "Pause" action.
    rs::Ref<rs::PlayerInput> playerInput;
    /// The battle's pause switch.
    rs::Ref<Core::PauseController> pauseController;
    /// Rolls the powerups offered on level-ups, in chests and in devil deals.
    rs::Ref<PowerupSystem::PowerupGenerator> powerupGenerator;
    /// The player; powerups are applied to it.
    rs::Ref<rs::Entity> player;
    rs::Ref<Health> playerHealth;
    rs::Ref<Player::PlayerXP> playerXP;
    /// The circle of visibility around the player; its scale is animated at the start and the end of a run.
    rs::Ref<rs::Entity> playerFogRevealer;
    rs::Ref<CameraRig> playerCameraRig;
    /// Played from the start of the battle (a clip name in the scene, e.g. "music/battle").
    std::shared_ptr<const rs::AudioClip> battleMusic;
    Audio::SoundEffectSO* youSurvivedSFX = nullptr;
    Audio::SoundEffectSO* youDiedSFX = nullptr;
    Audio::SoundEffectSO* powerupMenuSFX = nullptr;
    Audio::SoundEffectSO* levelUpSFX = nullptr;
    /// The level-up banner; triggers "Start" and "End".
    rs::Ref<rs::Animator> levelupAnimator;
    rs::Ref<ScreenFlash> screenFlash;
    rs::Ref<ShootingCursor> shootingCursor;
    /// The battle HUD, shown when combat begins.
    rs::Ref<UI::Panel> hud;
    /// The chest screen.
    rs::Ref<ChestUIController> chestUIController;
    /// The level-up menu: its panel, its five choices and its reroll button (hidden unless a reroll is allowed).
    rs::Ref<UI::Panel> powerupMenuPanel;
    rs::Ref<UI::PowerupMenu> powerupMenu;
    rs::Ref<rs::Button> powerupRerollButton;
    /// The devil-deal menu: its panel, its three choices and its leave button.
    rs::Ref<UI::Panel> devilDealMenuPanel;
    rs::Ref<UI::PowerupMenu> devilDealMenu;
    rs::Ref<rs::Button> devilDealLeaveButton;
    /// The end screen and its quit-to-title button.
    rs::Ref<EndScreenUIC> endScreenUIC;
    rs::Ref<rs::Button> quitToTitleButton;
    rs::Ref<UI::Panel> pauseMenu;
    rs::Ref<rs::Button> pauseResumeButton;
    rs::Ref<rs::Button> optionsButton;
    rs::Ref<rs::Button> giveupButton;
    rs::Ref<UI::Panel> optionsMenu;
    rs::Ref<rs::Button> optionsBackButton;
    /// The ammunition display beside the cursor, shown only during combat.
    rs::Ref<UI::Panel> mouseAmmoUI;
    /// The powerups taken this run, shown on the pause and end screens.
    rs::Ref<UI::Panel> powerupListUI;

protected:
    void Start() override;
};

}  // namespace corvid
