#pragma once
// Base of every battle state: finds the battle controller on its own entity or an ancestor when created, and
// reads the controller's scene references through shortcuts of the same names. Also holds the few moves that
// several states share: pausing, the music's low-pass filter, panels shown or hidden when they are set.
#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Easing.h"
#include "game/battle/GameController.h"
#include "game/core/State.h"

namespace corvid {

class GameState : public State {
public:
    /// The battle controller whose state this is; none when there is none on the entity or its ancestors.
    GameController* owner() const { return _owner.get(); }

    // The controller's fields (none, or nullptr, without a controller).
    rs::PlayerInput* playerInput() const;
    Core::PauseController* pauseController() const;
    PowerupSystem::PowerupGenerator* powerupGenerator() const;
    rs::Entity* player() const;
    Health* playerHealth() const;
    Player::PlayerXP* playerXP() const;
    rs::Entity* playerFogRevealer() const;
    /// Tweens the fog revealer's scale (the player's vision) to `to`, its earlier tweens cancelled: in real time
    /// when `realTime`, else in scaled time, so that it freezes where it is once the game pauses.
    void ScaleVision(rs::Vec3 to, float seconds, rs::Ease ease, bool realTime) const;
    CameraRig* playerCameraRig() const;
    std::shared_ptr<const rs::AudioClip> battleMusic() const;
    Audio::SoundEffectSO* youSurvivedSFX() const;
    Audio::SoundEffectSO* youDiedSFX() const;
    Audio::SoundEffectSO* powerupMenuSFX() const;
    Audio::SoundEffectSO* levelUpSFX() const;
    rs::Animator* levelupAnimator() const;
    ScreenFlash* screenFlash() const;
    ShootingCursor* shootingCursor() const;
    UI::Panel* hud() const;
    ChestUIController* chestUIController() const;
    UI::Panel* powerupMenuPanel() const;
    UI::PowerupMenu* powerupMenu() const;
    rs::Button* powerupRerollButton() const;
    UI::Panel* devilDealMenuPanel() const;
    UI::PowerupMenu* devilDealMenu() const;
    rs::Button* devilDealLeaveButton() const;
    EndScreenUIC* endScreenUIC() const;
    rs::Button* quitToTitleButton() const;
    UI::Panel* pauseMenu() const;
    rs::Button* pauseResumeButton() const;
    rs::Button* optionsButton() const;
    rs::Button* giveupButton() const;
    UI::Panel* optionsMenu() const;
    rs::Button* optionsBackButton() const;
    UI::Panel* mouseAmmoUI() const;
    UI::Panel* powerupListUI() const;

protected:
    void Awake() override;

    /// Stops the game through the battle's pause switch (a warning names the controller when it has none).
    void Pause() const;
    /// Resumes the game through the battle's pause switch.
    void UnPause() const;
    /// Muffles the music (or not) when there is an audio manager.
    static void SetLowPassFilter(bool isOn);
    /// Shows or hides a panel that may be unset.
    static void Show(UI::Panel* panel);
    static void Hide(UI::Panel* panel);
    /// Whether the player has no hit points left (a powerup may have lowered the maximum to 0).
    bool PlayerIsDead() const;
    /// Back to combat, or to the end of the run when the player died meanwhile.
    void ReturnToBattle() const;

private:
    rs::Ref<GameController> _owner;
};

}  // namespace corvid
