#pragma once
// One rune of a rune tree: its button is pressed and held to buy the next level, a progress bar filling over
// holdToUnlockTime; letting go early buys nothing and empties the bar. Pressing a rune that has a level selects
// it in its row. A press starts with the "Submit" action while the rune has the selection (keyboard, gamepad) or
// with the "Click" action while the pointer is over it (mouse, finger); it buys only when the row is open, the
// rune is below its maximum and the balance is above the price.
#include <cstdint>
#include <memory>

#include "engine/core/Coroutine.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/input/InputAction.h"
#include "engine/ui/EventInterfaces.h"
#include "game/progression/TieredUnlockable.h"

namespace rs {
class Button;
class InputActionAsset;
class ParticleEmitter;
class Slider;
class Toggle;
}  // namespace rs

namespace corvid::RuneSystem {

class RuneData;
class RuneIcon;

class RuneUnlocker : public TieredUnlockable,
                     public rs::IPointerEnterHandler,
                     public rs::IPointerExitHandler,
                     public rs::ISelectHandler,
                     public rs::IDeselectHandler {
public:
    /// The rune's icon; its data is the rune.
    rs::Ref<RuneIcon> rune;
    /// Holds the map "UI" with "Submit" and "Click".
    std::shared_ptr<rs::InputActionAsset> inputs;
    /// Selects the rune in its row; interactable once the rune has a level.
    rs::Ref<rs::Toggle> toggle;
    /// The press-and-hold target; not interactable while the row is locked.
    rs::Ref<rs::Button> button;
    /// Hold progress 0..1.
    rs::Ref<rs::Slider> levelupSlider;
    /// Played on each level bought (optional).
    rs::Ref<rs::ParticleEmitter> levelupParticles;
    std::int32_t maxLevel = 5;
    /// Seconds of real time to hold for one level.
    float holdToUnlockTime = 1;
    /// Raised when the level changes.
    rs::Event<> onLevel;

    /// The rune's purchased level (0 without a rune).
    std::int32_t level() const override;
    /// Writes the level into the rune; the toggle is selectable exactly when the level is not 0.
    void SetLevel(std::int32_t value) override;
    bool toggleOn() const;
    void SetToggleOn(bool on);
    bool locked() const;
    /// Locks the button (and greys the icon) or opens it.
    void SetLocked(bool value);
    std::int32_t costPerLevel() const;
    RuneData* runeData() const;
    /// Whether a hold is running.
    bool isHolding() const { return rs::Component::IsRunning(_pressAndHoldCoroutine); }

    /// A press: selects the rune if it has a level, then starts the hold when the rune can be bought.
    void StartPress();
    /// Stops the hold and empties the bar.
    void Release();

    void OnPointerEnter(rs::PointerEventData& data) override;
    void OnPointerExit(rs::PointerEventData& data) override;
    void OnSelect() override;
    void OnDeselect() override;

protected:
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnSubmit(const rs::InputAction::CallbackContext& context);
    void OnClick(const rs::InputAction::CallbackContext& context);
    void LevelUp();
    rs::Coroutine PressAndHoldCR();
    void Unbind();

    rs::InputAction* _submitAction = nullptr;
    rs::InputAction* _clickAction = nullptr;
    rs::CoroutineHandle _pressAndHoldCoroutine;
    bool _isSelected = false;
    bool _isPointerOn = false;
    /// The "Click" action is held. A finger's touch reaches the actions before the interface, so its press
    /// starts when the pointer enters (a rune already selected) or the selection arrives.
    bool _clickHeld = false;
};

}  // namespace corvid::RuneSystem
