#pragma once
// A bar that shows a whole number out of a maximum, such as the experience towards the next level. The scene
// binds integer events to SetValue and SetMax (PlayerXP's OnXPChanged and OnXPToLevelChanged, the magazine's
// OnAmmoChanged and OnMaxAmmoChanged).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace rs {
class Slider;
}

namespace corvid::UI {

class UIBar : public rs::Component {
public:
    /// The slider drawn as the bar (scene-set).
    rs::Ref<rs::Slider> slider;

    /// Sets the slider's value (kept within its range).
    void SetValue(int value);
    /// Sets the slider's maximum; a value above the new maximum is brought down to it.
    void SetMax(int maxValue);
};

}  // namespace corvid::UI
