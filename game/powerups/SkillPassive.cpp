/*
 * Runs the cooldown and input side of an active skill and leaves the effect to the subclass's
 * PerformSkill. Start hooks the input action and then calls Init, where a subclass can call
 * BindSkillButton to add the touch button. Both inputs end in OnRightSk, the one place that checks
 * and charges the cooldown. OnDestroy takes back whichever listeners were added.
 */
#include "game/powerups/SkillPassive.h"

#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/data/Reflect.h"
#include "engine/input/InputActionMap.h"
#include "engine/ui/Button.h"
#include "game/audio/SoundEffectSO.h"
#include "game/core/PauseController.h"
#include "game/input/InputActionsField.h"
#include "game/powerups/SkillButtonSlot.h"

namespace corvid::CharacterPassives {
namespace {
const rs::Reflect<SkillPassive> kSkillPassive = rs::Reflect<SkillPassive>("SkillPassive")
                                                    .Field("inputs", &SkillPassive::inputs)
                                                    .Field("cooldown", &SkillPassive::cooldown)
                                                    .Field("soundFX", &SkillPassive::soundFX);
}  // namespace

void SkillPassive::Start() {
    if (inputs) {
        if (rs::InputActionMap* map = inputs->FindActionMap("PlayerMap")) _skillAction = map->FindAction("Skill");
    }
    if (_skillAction) _skillAction->performed.AddListener(this, &SkillPassive::OnSkillAction);
    Init();
}

void SkillPassive::OnDestroy() {
    if (_skillAction) _skillAction->performed.RemoveListener(this, &SkillPassive::OnSkillAction);
    if (_boundButton) {
        // The slot or its button may be destroyed before this component, so both are looked up
        // again instead of being kept from binding time.
        if (SkillButtonSlot* slot = SkillButtonSlot::Instance) {
            if (rs::Button* b = slot->button.get()) b->onClick.RemoveListener(this, &SkillPassive::OnRightSk);
        }
    }
}

void SkillPassive::BindSkillButton() {
    SkillButtonSlot* slot = SkillButtonSlot::Instance;
    rs::Button* b = slot ? slot->button.get() : nullptr;
    if (!b) return;
    b->entity().SetActive(true);
    b->onClick.AddListener(this, &SkillPassive::OnRightSk);
    // Set only once the listener is really added, so OnDestroy does not touch a button that was
    // never bound.
    _boundButton = true;
}

void SkillPassive::Update() {
    if (_timer > 0) _timer -= rs::Time::deltaTime();
}

void SkillPassive::OnSkillAction(const rs::InputAction::CallbackContext&) { OnRightSk(); }

void SkillPassive::OnRightSk() {
    if (_timer > 0 || Core::PauseController::isPaused) return;
    // Adding instead of assigning carries over the last frame's overshoot: a timer at -0.01 with a
    // cooldown of 5 becomes 4.99. It is charged before PerformSkill, so a subclass sees the
    // running cooldown there and may change it.
    _timer += cooldown;
    PerformSkill();
    if (soundFX) soundFX->Play();
}

}  // namespace corvid::CharacterPassives
