/*
 * Listens to a toggle from Awake to OnDestroy and switches the graphic between two colours as it
 * changes.
 */
#include "game/ui/ColorTintOnToggle.h"

#include "engine/data/Reflect.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Toggle.h"

namespace corvid::UI {

const rs::Reflect<ColorTintOnToggle> kColorTintOnToggle =
    rs::Reflect<ColorTintOnToggle>("ColorTintOnToggle")
        .Field("toggle", &ColorTintOnToggle::toggle)
        .Field("targetGraphic", &ColorTintOnToggle::targetGraphic)
        .Field("toggleOnColor", &ColorTintOnToggle::toggleOnColor);

void ColorTintOnToggle::Awake() {
    if (toggle) toggle->onValueChanged.AddListener(this, &ColorTintOnToggle::OnValueChanged);
    // Read once, before this component has tinted anything; reading it later could take the tint
    // for the graphic's own colour.
    if (targetGraphic) _originalColor = targetGraphic->color;
}

void ColorTintOnToggle::OnDestroy() {
    // Pairs with AddListener in Awake, so the toggle does not go on calling a destroyed component.
    if (toggle) toggle->onValueChanged.RemoveListener(this, &ColorTintOnToggle::OnValueChanged);
}

void ColorTintOnToggle::OnValueChanged(bool on) {
    if (targetGraphic) targetGraphic->color = on ? toggleOnColor : _originalColor;
}

}  // namespace corvid::UI
