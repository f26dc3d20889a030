#pragma once
// Base of the characters' active skills: the "Skill" action (keyboard, mouse, gamepad) or the touch screen's
// skill button uses the skill when its cooldown is over and the game is not paused; the cooldown counts scaled
// time, so menus do not shorten it. The skill is ready at the start of the battle.
#include <memory>

#include "engine/core/Component.h"
#include "engine/input/InputAction.h"
#include "engine/input/InputActionAsset.h"

namespace corvid {
namespace Audio {
struct SoundEffectSO;
}
}  // namespace corvid

namespace corvid::CharacterPassives {

class SkillPassive : public rs::Component {
public:
    /// Holds "PlayerMap" with its "Skill" action.
    std::shared_ptr<rs::InputActionAsset> inputs;
    /// Seconds between uses.
    float cooldown = 5;
    Audio::SoundEffectSO* soundFX = nullptr;
    /// Seconds of cooldown left.
    float _timer = 0;

    /// The on-screen button's entry: the same as the "Skill" action.
    void OnRightSk();
    bool ready() const { return _timer <= 0; }

protected:
    virtual void Init() {}
    virtual void PerformSkill() = 0;
    /// Shows the touch screen's skill button and listens to it.
    void BindSkillButton();

    void Start() override;
    void OnDestroy() override;

private:
    void Update() override;
    void OnSkillAction(const rs::InputAction::CallbackContext& context);
    rs::InputAction* _skillAction = nullptr;
    bool _boundButton = false;
};

}  // namespace corvid::CharacterPassives
