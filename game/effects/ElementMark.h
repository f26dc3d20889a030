#pragma once
// The shape (flame, crystal, bolt) that a burning, frozen or thunder-struck enemy carries beside its colour,
// for colour-blind players: the sprites of this entity and its children show only while the element-shapes
// option is on, and follow a change of it at once.
#include <vector>

#include "engine/core/Component.h"

namespace rs {
class SpriteRenderer;
}

namespace corvid {

class ElementMark : public rs::Component {
public:
    ElementMark() = default;
    /// A copy finds its own sprites.
    ElementMark(const ElementMark& other) : rs::Component(other) {}

    /// Shows or hides the mark from the option now.
    void Apply();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    std::vector<rs::SpriteRenderer*> _sprites;
    bool _listening = false;
};

}  // namespace corvid
