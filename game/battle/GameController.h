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
namespace corvid::UI {
class Panel;
}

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
    rs::Ref<UI::Panel> powerupMenuPanel;
    rs::Ref<rs::Button> powerupRerollButton;
    rs::Ref<UI::Panel> devilDealMenuPanel;
    rs::Ref<rs::Button> devilDealLeaveButton;
    /// The quit-to-title button of the end screen.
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
    /// A new battle has not ended yet.
    void Awake() override;
    void Start() override;
};

}  // namespace corvid
