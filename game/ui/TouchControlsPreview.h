#pragma once
// The options screen's picture of the touch sticks: a small phone screen on which the two sticks show at the
// chosen size and opacity, on the chosen sides, resting in their fixed places or, for floating sticks, under a
// thumb mark where a thumb might land; with aim assist on, a narrow cone shows the assist's reach. It follows
// every change of the options at once.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/RuntimeState.h"

namespace rs {
class Entity;
}

namespace corvid::UI {

/// A copy captures its own authored sizes.
struct TouchControlsPreviewRunTime {
protected:
    struct Authored {
        rs::Vec2 baseSize{}, knobSize{};
        float baseAlpha = 1, knobAlpha = 1;
        bool captured = false;
    };
    Authored _move, _aim;
    bool _listening = false;
};

class TouchControlsPreview : public rs::Component, public rs::RuntimeState<TouchControlsPreviewRunTime> {
public:
    /// The two pictured sticks: bases anchored at the preview's centre, each with its knob as a child (scene-set).
    rs::Ref<rs::Entity> moveStick;
    rs::Ref<rs::Entity> aimStick;
    /// Marks where the thumbs land, shown for floating sticks (scene-set, optional; move first, then aim).
    std::vector<rs::Ref<rs::Entity>> thumbMarks;
    /// Shown with aim assist on, on the aim stick (scene-set, optional).
    rs::Ref<rs::Entity> assistCone;
    /// The battle's touch canvas, interface units, and how many preview units one of them is (scene-set).
    rs::Vec2 screenSize{1280, 720};
    float previewScale = 0.25f;
    /// As the battle's layout: a fixed stick's centre from its zone's outer lower corner (scene-set).
    rs::Vec2 fixedInset{190, 190};
    /// A floating stick's pictured thumb place, from its zone's centre toward the outer edge and down.
    rs::Vec2 thumbOffset{60, 110};

    /// Redraws the picture from the options.
    void Refresh();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    static void Capture(rs::Entity* stick, Authored& into);
    void Place(rs::Entity* stick, const Authored& authored, bool onRight, std::size_t mark);
};

}  // namespace corvid::UI
