#pragma once
// The shape (flame, crystal, bolt) that a burning, frozen or thunder-struck enemy carries beside its colour,
// for colour-blind players: the sprites of this entity and its children show only while the element-shapes
// option is on, and follow a change of it at once.
#include <vector>

#include "engine/core/RuntimeState.h"
#include "game/shared/ComfortFollower.h"

namespace rs {
class SpriteRenderer;
}

namespace corvid {

struct ElementMarkRunTime {
protected:
    std::vector<rs::SpriteRenderer*> _sprites;
};

class ElementMark : public ComfortFollower, public rs::RuntimeState<ElementMarkRunTime> {
public:
    /// Shows or hides the mark from the option now.
    void Apply() override;

protected:
    void Collect() override;
};

}  // namespace corvid
