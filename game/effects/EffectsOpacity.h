#pragma once
// Dims the sprites of one of the player's own effects (a bullet, a muzzle flash, an explosion, a thunder strike)
// to the player's effects-opacity option, so that a crowded late battle stays readable. The sprites keep their
// authored opacity as the full value; a change of the option shows at once on every effect in flight.
#include <vector>

#include "engine/core/Component.h"

namespace rs {
class SpriteRenderer;
}

namespace corvid {

class EffectsOpacity : public rs::Component {
public:
    EffectsOpacity() = default;
    /// A copy finds its own sprites.
    EffectsOpacity(const EffectsOpacity& other) : rs::Component(other) {}

    /// Applies the option now (also on every activation, so pooled effects follow it).
    void Apply();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    struct Dimmed {
        rs::SpriteRenderer* sprite;
        float authoredAlpha;
    };
    std::vector<Dimmed> _sprites;
    bool _listening = false;
};

}  // namespace corvid
