#pragma once
// The chest screen: the big chest shakes and bursts open in a shower of coins and a flash, the powerup rises out
// of it, then its description and the take and leave buttons appear, one after the other, all on real time.
// The buttons raise TakeClickEvent and LeaveClickEvent for the chest state.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/RuntimeState.h"

namespace rs {
class Animator;
class Button;
class ParticleEmitter;
class SpriteRenderer;
}  // namespace rs

namespace corvid::Audio {
struct SoundEffectSO;
}
namespace corvid::PowerupSystem {
class Powerup;
}
namespace corvid::UI {
class Panel;
class PowerupWidget;
}  // namespace corvid::UI

namespace corvid {

class ScreenFlash;
class ChestUIController;

/// What the chest screen keeps while it shows; a copy has no listener and no opening running.
struct ChestUIControllerRunTime {
    /// Raised by the buttons with this controller as sender.
    rs::Event<ChestUIController*> TakeClickEvent;
    rs::Event<ChestUIController*> LeaveClickEvent;

protected:
    rs::CoroutineHandle _opening;
    bool _hasPowerup = false;
};

class ChestUIController : public rs::Component, public rs::RuntimeState<ChestUIControllerRunTime> {
public:
    /// The chest's animation state, played from its start when the screen is shown.
    static constexpr const char* kChestAnimation = "A_ChestAnimation";

    ChestUIController() = default;

    rs::Ref<rs::ParticleEmitter> coinParticles;
    rs::Ref<rs::SpriteRenderer> chestRenderer;
    rs::Ref<rs::Animator> chestAnimator;
    rs::Ref<UI::PowerupWidget> powerupWidget;
    rs::Ref<UI::Panel> powerupIconPanel;
    rs::Ref<UI::Panel> powerupDescriptionPanel;
    rs::Ref<UI::Panel> takeButtonPanel;
    rs::Ref<UI::Panel> leaveButtonPanel;
    rs::Ref<rs::Button> takeButton;
    rs::Ref<rs::Button> leaveButton;
    rs::Ref<ScreenFlash> screenFlash;
    /// Optional.
    Audio::SoundEffectSO* chestLeadupSFX = nullptr;
    Audio::SoundEffectSO* chestOpenSFX = nullptr;
    /// Real seconds from showing the chest to its opening.
    float chestOpenTiming = 1;

    /// Puts the powerup on the widget. With none (the pool had nothing left to give) the chest is empty: it
    /// opens with no powerup and offers only the leave button.
    void SetToPowerup(PowerupSystem::Powerup* powerup);
    /// Shows the chest and starts the opening; binds the two buttons.
    void Show();
    /// Hides the chest and its panels; unbinds the buttons.
    void Hide();
    void OnTakeClick();
    void OnLeaveClick();

    /// Whether the chest shown holds a powerup.
    bool hasPowerup() const { return _hasPowerup; }

protected:
    void OnDisable() override;

private:
    rs::Coroutine WaitToChestOpen();
};

}  // namespace corvid
