#pragma once
// Keeps a choice screen (level-up, chest, devil deal) from taking a tap meant for the battle. For guardSeconds
// after the screen opens, and for the whole life of any touch (or mouse press) that began before it was ready,
// pointers do not reach the screen's widgets: they land on the screen itself and do nothing, so a thumb still
// steering when a level-up opens neither previews, selects nor confirms anything. While guarded, the widgets
// listed in `dimmed` show faded; when the guard ends they light up and `readyMarker` appears.
//
// The screen's state calls Open when it shows the screen. Navigation and submit from a keyboard or gamepad
// are not guarded.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/RuntimeState.h"
#include "engine/ui/EventInterfaces.h"

namespace rs {
class CanvasGroup;
class Entity;
}  // namespace rs

namespace corvid::UI {

/// A copy has not been opened.
struct TapGuardRunTime {
protected:
    double _openedAt = -1;
    bool _readyShown = true;
};

class TapGuard : public rs::Component, public rs::IPointerGate, public rs::RuntimeState<TapGuardRunTime> {
public:
    /// Real-time seconds after opening during which no pointer reaches the screen (scene-set).
    float guardSeconds = 0.5f;
    /// Shown once the screen takes taps (scene-set, optional).
    rs::Ref<rs::Entity> readyMarker;
    /// Faded to dimmedAlpha while guarded (scene-set, optional).
    std::vector<rs::Ref<rs::CanvasGroup>> dimmed;
    float dimmedAlpha = 0.45f;

    /// The screen has just been shown: the guard starts now.
    void Open();
    /// Opens the guard on `screen`, if it has one.
    static void OpenOn(rs::Entity* screen);
    /// Whether the guard time since the last Open has passed.
    bool isReady() const;

    /// Refuses every pointer during the guard time, and any press that began before the screen was ready.
    bool AdmitsPointer(int pointerId, const rs::PointerEventData* data) const override;

protected:
    void Update() override;

private:
    void ShowReady(bool ready);
};

}  // namespace corvid::UI
