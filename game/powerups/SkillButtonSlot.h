#pragma once
// The touch screen's skill button, hidden until a character's active skill claims it. The battle scene puts
// this beside the button; the skill passive finds it through `Instance`, shows the button and listens to it.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace rs {
class Button;
}

namespace corvid::CharacterPassives {

class SkillButtonSlot : public rs::Component {
public:
    /// The scene's slot, set on creation, cleared when destroyed.
    static inline SkillButtonSlot* Instance = nullptr;
    /// The button (scene-set).
    rs::Ref<rs::Button> button;

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace corvid::CharacterPassives
