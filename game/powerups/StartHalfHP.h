#pragma once
// The devil's price of a halved life: once, before its first update, the player loses half its maximum hit
// points (integer division), as an ordinary change of hit points.
#include "engine/core/Component.h"

namespace corvid {

class StartHalfHP : public rs::Component {
protected:
    void Start() override;
};

}  // namespace corvid
