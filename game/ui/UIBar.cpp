/*
 * Feeds whole numbers into a slider; both calls do nothing while no slider is set.
 */
#include "game/ui/UIBar.h"

#include "engine/data/Reflect.h"
#include "engine/ui/Slider.h"

namespace corvid::UI {

const rs::Reflect<UIBar> kUIBar = rs::Reflect<UIBar>("UIBar")
                                      .Field("slider", &UIBar::slider)
                                      .Method("SetValue", &UIBar::SetValue)
                                      .Method("SetMax", &UIBar::SetMax);

// Order matters when both numbers grow: 50 sent while the maximum is 10 is held at 10, and a later
// SetMax(100) leaves it there.
void UIBar::SetValue(int value) {
    if (rs::Slider* s = slider.get()) s->SetValue(static_cast<float>(value));
}

void UIBar::SetMax(int maxValue) {
    rs::Slider* s = slider.get();
    if (!s) return;
    s->maxValue = static_cast<float>(maxValue);
    s->SetValue(s->value);  // clamps to the new range and redraws the fill
}

}  // namespace corvid::UI
