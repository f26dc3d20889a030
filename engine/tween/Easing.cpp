/*
 * Turns a progress value from 0 to 1 into an eased one. Evaluate clamps its input and picks a
 * formula by curve, with the three bounce curves sharing OutBounce, while FromName looks up the
 * curve for a text name in a fixed table. Nothing is stored between calls.
 */
#include "engine/tween/Easing.h"

#include <cmath>

namespace rs {
namespace {
// Sets how far the back curves overshoot: with this value OutBack peaks at about 1.1.
constexpr float kBack = 1.70158f;
constexpr float kPi = 3.14159265358979323846f;

float OutBounce(float t) {
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

struct Named {
    std::string_view name;
    Ease ease;
};
// Names match exactly, including case. A new curve needs a row here as well as a case in Evaluate.
constexpr Named kNames[] = {
    {"linear", Ease::Linear},
    {"easeInQuad", Ease::InQuad},
    {"easeOutQuad", Ease::OutQuad},
    {"easeInOutQuad", Ease::InOutQuad},
    {"easeInCubic", Ease::InCubic},
    {"easeOutCubic", Ease::OutCubic},
    {"easeInOutCubic", Ease::InOutCubic},
    {"easeInBack", Ease::InBack},
    {"easeOutBack", Ease::OutBack},
    {"easeInOutBack", Ease::InOutBack},
    {"easeInSine", Ease::InSine},
    {"easeOutSine", Ease::OutSine},
    {"easeInOutSine", Ease::InOutSine},
    {"easeInBounce", Ease::InBounce},
    {"easeOutBounce", Ease::OutBounce},
    {"easeInOutBounce", Ease::InOutBounce},
};
}  // namespace

float Easing::Evaluate(Ease ease, float t) {
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return -t * (t - 2);
        // Doubling t gives each half its own 0..1 range: t = 0.75 becomes 1.5, then 0.5, and the
        // result is 0.875.
        case Ease::InOutQuad:
            t *= 2;
            if (t < 1) return 0.5f * t * t;
            t -= 1;
            return -0.5f * (t * (t - 2) - 1);
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: t -= 1; return t * t * t + 1;
        case Ease::InOutCubic:
            t *= 2;
            if (t < 1) return 0.5f * t * t * t;
            t -= 2;
            return 0.5f * (t * t * t + 2);
        case Ease::InBack: return t * t * ((kBack + 1) * t - kBack);
        case Ease::OutBack: t -= 1; return t * t * ((kBack + 1) * t + kBack) + 1;
        case Ease::InOutBack: {
            // Each half is scaled by 0.5, which would halve the overshoot too; the larger factor
            // brings it back to about 0.1.
            const float s = kBack * 1.525f;
            t *= 2;
            if (t < 1) return 0.5f * (t * t * ((s + 1) * t - s));
            t -= 2;
            return 0.5f * (t * t * ((s + 1) * t + s) + 2);
        }
        case Ease::InSine: return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine: return std::sin(t * kPi / 2);
        case Ease::InOutSine: return -0.5f * (std::cos(kPi * t) - 1);
        // The out curve with both time and value flipped.
        case Ease::InBounce: return 1 - OutBounce(1 - t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? 0.5f * (1 - OutBounce(1 - 2 * t)) : 0.5f * OutBounce(2 * t - 1) + 0.5f;
    }
    // Reached just for a value outside the enum, which then behaves as linear.
    return t;
}

bool Easing::FromName(std::string_view name, Ease& out) {
    for (const Named& n : kNames) {
        if (n.name == name) {
            out = n.ease;
            return true;
        }
    }
    // out is left untouched here, so a default set beforehand survives an unknown name.
    return false;
}

}  // namespace rs
