#pragma once
// The right to reroll: for the rest of the battle every level-up menu offers its reroll button.
#include "engine/core/Component.h"

namespace corvid::CharacterPassives {

class RerollPassive : public rs::Component {
protected:
    void Start() override;
};

}  // namespace corvid::CharacterPassives
