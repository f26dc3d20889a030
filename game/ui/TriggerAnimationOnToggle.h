#pragma once
// Plays an animator trigger when its toggle goes on and another when it goes off (a card lifts when chosen).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace rs {
class Animator;
class Toggle;
}  // namespace rs

namespace corvid::UI {

class TriggerAnimationOnToggle : public rs::Component {
public:
    rs::Ref<rs::Toggle> toggle;
    rs::Ref<rs::Animator> animator;
    /// Trigger names of the animator.
    std::string toggleOnTrigger;
    std::string toggleOffTrigger;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnValueChanged(bool on);
};

}  // namespace corvid::UI
