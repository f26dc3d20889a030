#pragma once
// Tints a graphic while its toggle is on (a chosen character's frame lights up) and gives it back its own colour
// when the toggle goes off.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace rs {
class Graphic;
class Toggle;
}  // namespace rs

namespace corvid::UI {

class ColorTintOnToggle : public rs::Component {
public:
    /// The toggle followed (scene-set).
    rs::Ref<rs::Toggle> toggle;
    /// The graphic tinted (scene-set).
    rs::Ref<rs::Graphic> targetGraphic;
    /// Colour while the toggle is on.
    rs::Color toggleOnColor = rs::Color::White();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnValueChanged(bool on);

    rs::Color _originalColor = rs::Color::White();
};

}  // namespace corvid::UI
