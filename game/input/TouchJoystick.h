#pragma once
// An on-screen joystick on the touch-controls canvas, shared by the move and the aim joystick. Invisible until
// pressed; in dynamic mode its base jumps under the finger. One finger (or the left mouse button) owns it from
// press to release; other fingers are ignored. Every fixed step it reports the knob's offset from the press
// point divided by maxRadius (inside the unit disc). A press that has not yet moved past the event system's
// drag threshold leaves the knob centred: a small dead zone.
//
// The joystick's own rectangle (with a transparent image that takes pointers) is its touch zone; its child
// "BackGround" is the base and the base's child "Handle" is the knob.
//
// The zone answers fingers only. The mouse (pointer -1) passes through it to the battle, where it aims and fires,
// while the player's control scheme is "Keyboard&Mouse"; only when no such scheme is in use (a player input
// without one, or a gamepad steering the virtual mouse) does the mouse stand in for a finger.
#include <climits>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/RuntimeState.h"
#include "engine/ui/EventInterfaces.h"

namespace rs {
class Entity;
class Image;
}  // namespace rs

namespace corvid::Player {
class PlayerController;
}

/// What a joystick keeps while it is touched; a copy is held by no finger.
struct TouchJoystickRunTime {
    /// The id of no finger.
    static constexpr int kNoFinger = INT_MIN;
    /// Images of knob and base, found before the first update.
    rs::Image* ImageHandle = nullptr;
    rs::Image* ImageBackGround = nullptr;
    /// Screen position of the press.
    rs::Vec3 pointerDownPosition{};
    /// The pointer that owns the joystick, or kNoFinger.
    int fingerId = kNoFinger;
};

class TouchJoystick : public rs::Component,
                      public rs::IPointerFilter,
                      public rs::IPointerDownHandler,
                      public rs::IDragHandler,
                      public rs::IPointerUpHandler,
                      public rs::RuntimeState<TouchJoystickRunTime> {
public:
    /// Axes the knob may move along.
    enum class Direction : int { Both = 0, Horizontal = 1, Vertical = 2 };

    TouchJoystick() = default;

    /// Largest knob travel, interface units; the reported value is the offset divided by it.
    float maxRadius = 38;
    Direction activatedAxis = Direction::Both;
    /// The base moves to the touch point on press.
    bool dynamic = true;
    /// Stored and exposed; nothing draws an arrow.
    bool showDirectionArrow = true;
    /// Knob and base stay visible while nobody touches the joystick (fixed sticks, whose place the thumb must
    /// see); otherwise they show only while pressed.
    bool showAtRest = false;
    /// The knob (child "Handle" of the base).
    rs::Ref<rs::Entity> handle;
    /// The base (child "BackGround" of the joystick).
    rs::Ref<rs::Entity> backGround;
    /// Knob offset / maxRadius, every fixed step ((0, 0) while untouched).
    rs::Event<rs::Vec2> OnValueChanged;
    /// Screen position of the press (data name "OnPointerDown").
    rs::Event<rs::Vec2> onPointerDownEvent;
    /// Screen position of the release (data name "OnPointerUp").
    rs::Event<rs::Vec2> onPointerUpEvent;
    /// The player controller, found before the first update when not set.
    rs::Ref<corvid::Player::PlayerController> PlayerCtr;

    /// Resting local (anchored) position of the base.
    rs::Vec3 backGroundOriginLocalPostion{};

    bool IsDraging() const { return fingerId != kNoFinger; }
    bool ShowDirectionArrow() const { return showDirectionArrow; }
    void SetShowDirectionArrow(bool value) { showDirectionArrow = value; }
    bool IsDynamic() const { return dynamic; }
    /// A change reconfigures the joystick.
    void SetIsDynamic(bool value);

    /// The value reported now: the knob's offset / maxRadius.
    rs::Vec2 Value() const;
    /// Base back to its resting place, knob centred, no finger.
    void RestJoystick();
    /// In static mode the base's current place becomes its resting place.
    void ConfigJoystick();
    /// Moves the base's resting place (anchored position) to `local`; the base goes there now unless a finger
    /// holds the joystick.
    void SetRestingPlace(rs::Vec2 local);
    /// Shows knob and base at rest or not (see showAtRest).
    void SetShowAtRest(bool shown);
    /// Finds the base ("BackGround") and knob ("Handle") by name when unset.
    void InitJoystick();

    /// Fingers always; the mouse only while the keyboard-and-mouse scheme is not in use.
    bool AcceptsPointer(int pointerId) const override;
    /// The player's control scheme is "Keyboard&Mouse" (the mouse is the desktop's aim, not a finger).
    bool MouseSchemeInUse() const;

    void OnPointerDown(rs::PointerEventData& data) override;
    void OnDrag(rs::PointerEventData& data) override;
    void OnPointerUp(rs::PointerEventData& data) override;

protected:
    void Awake() override;
    void Start() override;
    void OnDisable() override;

    /// The value of this fixed step, for the player controller.
    virtual void ValueChanged(rs::Vec2 value) { (void)value; }
    /// Pressed, dragged and released by the owning finger.
    virtual void Pressed() {}
    virtual void Dragged() {}
    virtual void Released() {}

private:
    void FixedUpdate() override;
    void ShowImages(bool shown);
    void OnOwnValue(rs::Vec2 value) { ValueChanged(value); }
    rs::Vec2 BaseLocal() const;
    void SetBaseLocal(rs::Vec2 local);
};
