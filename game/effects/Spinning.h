#pragma once
// Turns its entity every frame by `spin` degrees per second of scaled time. The world is flat, so only the turn
// about the axis out of the screen (z) shows; x and y are kept for templates that name them.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace corvid {

class Spinning : public rs::Component {
public:
    /// Degrees per second about the local x, y and z axes.
    rs::Vec3 spin{0, 0, 0};

private:
    void Update() override;
};

}  // namespace corvid
