#pragma once
// Dims the sprites of one of the player's own effects (a bullet, a muzzle flash, an explosion, a thunder strike)
// to the player's effects-opacity option, so that a crowded late battle stays readable. The sprites keep their
// authored opacity as the full value; a change of the option shows at once on every effect in flight.
#include <vector>

#include "engine/core/RuntimeState.h"
#include "game/shared/ComfortFollower.h"

namespace rs {
class SpriteRenderer;
}

namespace corvid {

struct EffectsOpacityRunTime {
protected:
    struct Dimmed {
        rs::SpriteRenderer* sprite;
        float authoredAlpha;
    };
    std::vector<Dimmed> _sprites;
};

class EffectsOpacity : public ComfortFollower, public rs::RuntimeState<EffectsOpacityRunTime> {
public:
    /// Applies the option now (also on every activation, so pooled effects follow it).
    void Apply() override;

protected:
    void Collect() override;
};

}  // namespace corvid
