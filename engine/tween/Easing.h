#pragma once
// Penner's easing curves on normalised time: Evaluate(e, 0) = 0 and Evaluate(e, 1) = 1; the "back" curves
// overshoot in between.
#include <cstdint>
#include <string_view>

namespace rs {

enum class Ease : std::uint8_t {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack,
    InOutBack,
    InSine,
    OutSine,
    InOutSine,
    InBounce,
    OutBounce,
    InOutBounce,
};

class Easing {
public:
    /// The eased value of t in [0, 1] (t outside is clamped).
    static float Evaluate(Ease ease, float t);
    /// The curve named as data names it ("linear", "easeInQuad", "easeOutBounce", ...); false when unknown.
    static bool FromName(std::string_view name, Ease& out);
};

}  // namespace rs
