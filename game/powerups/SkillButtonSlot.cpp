/*
 * Publishes the scene's skill button through a static pointer that lives exactly as long as the
 * slot holding it.
 */
#include "game/powerups/SkillButtonSlot.h"

#include "engine/data/Reflect.h"
#include "engine/ui/Button.h"

namespace corvid::CharacterPassives {
namespace {
const rs::Reflect<SkillButtonSlot> kSkillButtonSlot =
    rs::Reflect<SkillButtonSlot>("SkillButtonSlot").Field("button", &SkillButtonSlot::button);
}  // namespace

void SkillButtonSlot::Awake() { Instance = this; }

void SkillButtonSlot::OnDestroy() {
    // A newer slot may already have replaced this one, and its pointer must survive.
    if (Instance == this) Instance = nullptr;
}

}  // namespace corvid::CharacterPassives
