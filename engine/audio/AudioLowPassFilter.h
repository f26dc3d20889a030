#pragma once
// Muffles the sound of the AudioSource on the same entity while the filter is enabled (menus and pauses).
//
// The cut-off is a frequency in hertz, as sound designers think of it. The device's low-pass (EFX) is instead a
// high-shelf with a gain for the high frequencies, measured at its 5 kHz reference: the filter maps the cut-off
// to the gain a first-order low-pass with that cut-off has at 5 kHz, gainHF = 1 / sqrt(1 + (5000 / cutoff)^2).
// So 22 kHz leaves the sound nearly open (0.98), 5 kHz halves the highs' power (0.71), 1 kHz muffles strongly
// (0.20) and 500 Hz sounds like through a wall (0.10). The overall gain stays 1.
#include "engine/core/Component.h"

namespace rs {

class AudioLowPassFilter : public Component {
public:
    /// Cut-off in hertz (10..22000).
    float cutoffFrequency() const { return _cutoffFrequency; }
    void SetCutoffFrequency(float hertz);

    /// The device's high-frequency gain for a cut-off (see above), 0..1.
    static float GainHFForCutoff(float hertz);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Notify();
    float _cutoffFrequency = 5000;
};

}  // namespace rs
