/*
 * Turns one pointer's press, drag and release into a two-axis value. The knob's anchored position
 * holds that value: OnDrag writes it, RestJoystick clears it, and FixedUpdate reads it through
 * Value and sends it to OnValueChanged, where the joystick's own listener passes it on to
 * ValueChanged. fingerId decides which pointer may move the knob. SetRestingPlace and
 * SetShowAtRest may arrive during a press; they record the setting and leave the held base and
 * images alone until release.
 */
#include "game/input/TouchJoystick.h"

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/data/Reflect.h"
#include "engine/input/PlayerInput.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/input/ScreenPlacement.h"
#include "game/input/ShootingCursor.h"
#include "game/player/PlayerController.h"

namespace {
// The comma expression registers the enum's names during static initialization; the bool exists
// only to give that call a place to run.
const bool kDirection =
    (rs::ReflectEnum<TouchJoystick::Direction>("Direction", {{"Both", TouchJoystick::Direction::Both},
                                                             {"Horizontal", TouchJoystick::Direction::Horizontal},
                                                             {"Vertical", TouchJoystick::Direction::Vertical}}),
     true);
// The data names "OnPointerDown" and "OnPointerUp" belong to the event fields, whose members are
// named differently because the handler methods already use those names.
const rs::Reflect<TouchJoystick> kTouchJoystick = rs::Reflect<TouchJoystick>("TouchJoystick")
                                                      .Field("maxRadius", &TouchJoystick::maxRadius)
                                                      .Field("activatedAxis", &TouchJoystick::activatedAxis)
                                                      .Field("dynamic", &TouchJoystick::dynamic)
                                                      .Field("showDirectionArrow", &TouchJoystick::showDirectionArrow)
                                                      .Field("showAtRest", &TouchJoystick::showAtRest)
                                                      .Field("handle", &TouchJoystick::handle)
                                                      .Field("backGround", &TouchJoystick::backGround)
                                                      .Field("OnValueChanged", &TouchJoystick::OnValueChanged)
                                                      .Field("OnPointerDown", &TouchJoystick::onPointerDownEvent)
                                                      .Field("OnPointerUp", &TouchJoystick::onPointerUpEvent)
                                                      .Field("PlayerCtr", &TouchJoystick::PlayerCtr)
                                                      .Method("RestJoystick", &TouchJoystick::RestJoystick);
}  // namespace

// Fills only references that are unset, the base first, because the knob is searched for inside
// it.
void TouchJoystick::InitJoystick() {
    if (!backGround) backGround = entity().Find("BackGround");
    if (!handle && backGround) handle = backGround->Find("Handle");
}

rs::Vec2 TouchJoystick::BaseLocal() const {
    const rs::Entity* base = backGround.get();
    const rs::RectTransform* rt = base ? base->GetComponent<rs::RectTransform>() : nullptr;
    return rt ? rt->anchoredPosition : rs::Vec2{};
}

void TouchJoystick::SetBaseLocal(rs::Vec2 local) {
    rs::Entity* base = backGround.get();
    if (rs::RectTransform* rt = base ? base->GetComponent<rs::RectTransform>() : nullptr) rt->anchoredPosition = local;
}

void TouchJoystick::Awake() {
    InitJoystick();
    if (!backGround || !handle) {
        rs::Log::Error("TouchJoystick on \"" + entity().Path() +
                       "\": no child \"BackGround\" with a child \"Handle\"; the joystick stays at rest.");
    }
    backGroundOriginLocalPostion = rs::Vec3(BaseLocal());
}

// The image pointers are null until here, so an earlier SetShowAtRest changes only the flag, and
// this ShowImages call applies it.
void TouchJoystick::Start() {
    if (rs::Entity* knob = handle.get()) ImageHandle = knob->GetComponent<rs::Image>();
    if (rs::Entity* base = backGround.get()) ImageBackGround = base->GetComponent<rs::Image>();
    ShowImages(showAtRest);
    if (!PlayerCtr) PlayerCtr = corvid::Player::PlayerController::Instance.get();
    OnValueChanged.AddListener(this, &TouchJoystick::OnOwnValue);
}

// Lets go of the finger too; a fingerId left set would make OnPointerDown refuse every later
// press.
void TouchJoystick::OnDisable() { RestJoystick(); }

void TouchJoystick::ShowImages(bool shown) {
    if (ImageHandle) ImageHandle->SetEnabled(shown);
    if (ImageBackGround) ImageBackGround->SetEnabled(shown);
}

rs::Vec2 TouchJoystick::Value() const {
    const rs::Entity* knob = handle.get();
    const rs::RectTransform* rt = knob ? knob->GetComponent<rs::RectTransform>() : nullptr;
    // A radius of zero or less reports no deflection instead of dividing by it. With maxRadius 38,
    // a knob at (19, 0) gives (0.5, 0).
    if (!rt || maxRadius <= 0) return {};
    return rt->anchoredPosition * (1 / maxRadius);
}

void TouchJoystick::FixedUpdate() { OnValueChanged.Invoke(Value()); }

// Falls back to the controller instance because PlayerCtr may still be unset before Start. With no
// player or no player input the answer is false, so the mouse is accepted as a finger.
bool TouchJoystick::MouseSchemeInUse() const {
    const corvid::Player::PlayerController* player =
        PlayerCtr ? PlayerCtr.get() : corvid::Player::PlayerController::Instance.get();
    const rs::PlayerInput* input = player ? player->playerInput.get() : nullptr;
    return input && input->currentControlScheme() == corvid::ShootingCursor::mouseScheme;
}

bool TouchJoystick::AcceptsPointer(int pointerId) const {
    // Ids from zero up are fingers; of the negative ids only the mouse's can pass.
    if (pointerId >= 0) return true;
    return pointerId == rs::kMousePointerId && !MouseSchemeInUse();
}

void TouchJoystick::OnPointerDown(rs::PointerEventData& data) {
    // Only touches and the left mouse button (-1) standing in for one count, and only the first finger on this
    // joystick.
    if (!AcceptsPointer(data.pointerId) || IsDraging()) return;
    ShowImages(true);
    fingerId = data.pointerId;
    // Drags are measured from this point, not from the base's centre, so pressing a fixed stick
    // off-centre does not make the knob jump.
    pointerDownPosition = {data.position.x, data.position.y, 0};
    if (dynamic) {
        if (rs::Entity* base = backGround.get()) corvid::ScreenPlacement::MoveTo(*base, data.position);
    }
    onPointerDownEvent.Invoke(data.position);
    Pressed();
}

void TouchJoystick::OnDrag(rs::PointerEventData& data) {
    // While no finger holds the joystick fingerId is INT_MIN, so a drag whose press was refused is
    // dropped here.
    if (data.pointerId != fingerId) return;
    rs::Entity* base = backGround.get();
    rs::Entity* knob = handle.get();
    rs::RectTransform* rt = knob ? knob->GetComponent<rs::RectTransform>() : nullptr;
    if (base && rt) {
        // Screen pixels (y down) into the base's own units (y up).
        const rs::Vec2 ppu = corvid::ScreenPlacement::PixelsPerUnit(*base);
        const rs::Vec2 d{(data.position.x - pointerDownPosition.x) / ppu.x,
                         -(data.position.y - pointerDownPosition.y) / ppu.y};
        // With maxRadius 38 and 2 pixels per unit, a drag of 60 pixels right and 80 up gives d =
        // (30, 40), length 50, cut to 38; the knob lands at (22.8, 30.4) and the value is (0.6,
        // 0.8).
        const float r = rs::Clamp(d.Length(), 0, maxRadius);
        const rs::Vec2 n = d.Normalized();
        const bool horizontal = activatedAxis == Direction::Both || activatedAxis == Direction::Horizontal;
        const bool vertical = activatedAxis == Direction::Both || activatedAxis == Direction::Vertical;
        // The length is limited before an axis is dropped, so in Horizontal mode that same drag
        // leaves the knob at (22.8, 0).
        rt->anchoredPosition = {horizontal ? r * n.x : 0, vertical ? r * n.y : 0};
    }
    Dragged();
}

void TouchJoystick::OnPointerUp(rs::PointerEventData& data) {
    if (data.pointerId != fingerId) return;
    ShowImages(showAtRest);
    // Resting comes before the event and Released, so their handlers already see a centred knob
    // and IsDraging false.
    RestJoystick();
    onPointerUpEvent.Invoke(data.position);
    Released();
}

void TouchJoystick::RestJoystick() {
    // A dynamic press moved the base under the finger, so it is put back along with the knob.
    SetBaseLocal({backGroundOriginLocalPostion.x, backGroundOriginLocalPostion.y});
    if (rs::Entity* knob = handle.get()) {
        if (rs::RectTransform* rt = knob->GetComponent<rs::RectTransform>()) rt->anchoredPosition = {};
    }
    fingerId = kNoFinger;
}

void TouchJoystick::ConfigJoystick() {
    // In dynamic mode the base may be standing under a finger, so its current place is not taken
    // as the resting one.
    if (!dynamic) backGroundOriginLocalPostion = rs::Vec3(BaseLocal());
}

void TouchJoystick::SetRestingPlace(rs::Vec2 local) {
    backGroundOriginLocalPostion = {local.x, local.y, backGroundOriginLocalPostion.z};
    // During a press the new place is only stored; RestJoystick moves the base there on release.
    if (!IsDraging()) SetBaseLocal(local);
}

void TouchJoystick::SetShowAtRest(bool shown) {
    showAtRest = shown;
    // During a press the images stay visible, and OnPointerUp applies the new flag.
    if (!IsDraging()) ShowImages(shown);
}

void TouchJoystick::SetIsDynamic(bool value) {
    if (value == dynamic) return;
    // The flag has to change before ConfigJoystick, which reads it to decide whether to record the
    // base's place.
    dynamic = value;
    ConfigJoystick();
}
