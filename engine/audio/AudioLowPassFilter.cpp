/*
 * Stores a cut-off and converts it into the high-frequency gain that the device filter takes. The
 * component does not touch the device: every change tells the AudioSource on the same entity to
 * refresh, and the source then reads the cut-off and the enabled state back from here.
 */
#include "engine/audio/AudioLowPassFilter.h"
#include "engine/data/Reflect.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Entity.h"

namespace rs {
namespace {
const Reflect<AudioLowPassFilter> kAudioLowPassFilter =
    Reflect<AudioLowPassFilter>("AudioLowPassFilter")
        .Method("SetCutoffFrequency", &AudioLowPassFilter::SetCutoffFrequency);
}  // namespace

namespace {
constexpr float kReferenceHertz = 5000.0f;
}

float AudioLowPassFilter::GainHFForCutoff(float hertz) {
    // A cut-off that is not finite counts as no muffling, since clamping would let NaN through.
    if (!std::isfinite(hertz)) return 1.0f;
    float cutoff = std::clamp(hertz, 10.0f, 22000.0f);
    float ratio = kReferenceHertz / cutoff;
    return std::clamp(1.0f / std::sqrt(1.0f + ratio * ratio), 0.0f, 1.0f);
}

void AudioLowPassFilter::SetCutoffFrequency(float hertz) {
    _cutoffFrequency = std::isfinite(hertz) ? std::clamp(hertz, 10.0f, 22000.0f) : 22000.0f;
    Notify();
}

void AudioLowPassFilter::OnEnable() { Notify(); }
void AudioLowPassFilter::OnDisable() { Notify(); }

void AudioLowPassFilter::Notify() {
    if (auto* source = GetComponent<AudioSource>()) source->RefreshFilter();
}

}  // namespace rs
