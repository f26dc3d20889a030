#pragma once
// Makes room for `count` children on its entity when it is created, so that entities which come and go under
// it during a battle (experience flying into the player's pickup area) never grow its list of children.
#include <cstdint>

#include "engine/core/Component.h"

namespace corvid {

class ChildCapacity : public rs::Component {
public:
    std::int32_t count = 64;

protected:
    void Awake() override;
};

}  // namespace corvid
