#pragma once
// Our synthesizer: renders effect definitions and scores to samples. Rendering is deterministic: the same
// definition gives the same samples on every run (noise comes from a seeded generator, nothing reads the clock).

#include "tools/sound/SoundDefinition.h"

#include <vector>

namespace runesiege::tools {

/// Renders every variant of an effect; each is mono, at `definition.sampleRate`, in -1..1 with its peak at
/// `definition.peak`. Variant 0 is the definition as written; later ones are varied in pitch and length.
std::vector<std::vector<float>> RenderEffect(const EffectDefinition& definition);

/// Renders a score as one mono loop of exactly bars × beatsPerBar beats; whatever rings past the end is mixed
/// back into the start, so playing the clip on repeat has no seam. Peak at `definition.peak`.
std::vector<float> RenderScore(const ScoreDefinition& definition);

}  // namespace runesiege::tools
