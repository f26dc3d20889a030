/*
 * Turns sound definitions into mono float samples. RenderEffect and RenderScore describe each
 * layer as a VoiceParams and hand it to RenderVoice, which runs oscillator, filter, drive and
 * envelope sample by sample and adds the result to a shared buffer. Echo is mixed in afterwards
 * and Normalize comes last, so the echo counts towards the peak: effects grow a tail in TailEcho,
 * while loops keep their length in LoopEcho. One NoiseSource passes through all voices of a
 * variant or score, so the order of rendering decides which noise each voice gets.
 */
#include "tools/sound/Synthesizer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace runesiege::tools {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Small, fast and fully specified generator (xorshift32), so noise is the same everywhere.
class NoiseSource {
 public:
  // Xorshift can never leave state zero, hence the replacement value. The four discarded rounds
  // mix the bits of neighbouring seeds before the first value is used.
  explicit NoiseSource(std::uint32_t seed) : _state(seed * 2654435761u + 0x9e3779b9u) {
    if (_state == 0) _state = 0x1234567u;
    for (int i = 0; i < 4; ++i) Next();
  }
  std::uint32_t Next() {
    _state ^= _state << 13;
    _state ^= _state >> 17;
    _state ^= _state << 5;
    return _state;
  }
  /// Uniform in [-1, 1).
  double Bipolar() { return static_cast<double>(Next() >> 8) / 8388608.0 - 1.0; }

 private:
  std::uint32_t _state;
};

// Removes the step of a naive square or saw at its discontinuity (PolyBLEP), which keeps high notes from
// turning into a hiss of aliases.
double PolyBlep(double t, double dt) {
  // t is the phase since the step, in 0..1, and dt the phase covered per sample. Only samples
  // within dt of the step are bent: with dt 0.1, t 0.05 gives -0.25 and t 0.95 gives 0.25.
  if (dt <= 0.0) return 0.0;
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

// Level at t seconds into a voice of total seconds. A stage of length zero fails its comparison,
// so it never divides by zero. Halfway through a decay to sustain 0.2 the level is 0.2 + 0.8 *
// 0.25 = 0.4.
double EnvelopeLevel(const Envelope& e, double t, double total) {
  double level;
  if (t < e.attack) {
    level = t / e.attack;
  } else if (t < e.attack + e.hold) {
    level = 1.0;
  } else if (t < e.attack + e.hold + e.decay) {
    const double k = (t - e.attack - e.hold) / e.decay;
    // A curved decay sounds like a struck thing; linear sounds like a machine.
    level = e.sustain + (1.0 - e.sustain) * (1.0 - k) * (1.0 - k);
  } else {
    level = e.sustain;
  }
  // Release is counted back from the end and scales whichever stage is active, so a voice that
  // ends during its attack still fades out. With release 0.2 and 0.1 s left, the level is halved.
  const double untilEnd = total - t;
  if (e.release > 0.0 && untilEnd < e.release) level *= std::max(0.0, untilEnd / e.release);
  return level;
}

// Two-pole filter from the well-known audio cookbook formulas.
class Biquad {
 public:
  void Set(FilterType type, double cutoff, double q, double sampleRate) {
    // Keeps the cutoff clear of half the sample rate; at 44100 Hz the ceiling is 19845 Hz. q is a
    // divisor below and must not be 0.
    cutoff = std::clamp(cutoff, 10.0, sampleRate * 0.45);
    const double w = kTwoPi * cutoff / sampleRate;
    const double cw = std::cos(w), alpha = std::sin(w) / (2.0 * q);
    double b0 = 0, b1 = 0, b2 = 0;
    switch (type) {
      case FilterType::LowPass:
        b0 = (1 - cw) / 2;
        b1 = 1 - cw;
        b2 = (1 - cw) / 2;
        break;
      case FilterType::HighPass:
        b0 = (1 + cw) / 2;
        b1 = -(1 + cw);
        b2 = (1 + cw) / 2;
        break;
      case FilterType::BandPass:
        b0 = alpha;
        b1 = 0;
        b2 = -alpha;
        break;
      case FilterType::None: b0 = 1; break;
    }
    // Dividing by a0 here spares Process a division per sample. The sample history is left alone,
    // so the cutoff can move in the middle of a voice.
    const double a0 = 1 + alpha;
    _b0 = b0 / a0;
    _b1 = b1 / a0;
    _b2 = b2 / a0;
    _a1 = -2 * cw / a0;
    _a2 = (1 - alpha) / a0;
  }
  double Process(double x) {
    const double y = _b0 * x + _b1 * _x1 + _b2 * _x2 - _a1 * _y1 - _a2 * _y2;
    // The older value moves first; the other order would overwrite _x1 before it is saved.
    _x2 = _x1;
    _x1 = x;
    _y2 = _y1;
    _y1 = y;
    return y;
  }

 private:
  double _b0 = 1, _b1 = 0, _b2 = 0, _a1 = 0, _a2 = 0;
  double _x1 = 0, _x2 = 0, _y1 = 0, _y2 = 0;
};

// What one layer plays: its frequency and slide target in Hz, and how long it sounds in total.
struct VoiceParams {
  double freq = 0.0;
  double slideTo = 0.0;
  double slideTime = 0.0;
  double total = 0.0;
  double gain = 1.0;
};

// Adds one layer into `out`, starting at sample `offset`. With `wrap`, samples past the end continue at the
// start of `out` (music loops); otherwise `out` must be long enough.
void RenderVoice(const Layer& layer, const VoiceParams& v, int sampleRate, NoiseSource& noise, std::vector<float>& out,
                 std::size_t offset, bool wrap) {
  const auto count = static_cast<std::size_t>(std::ceil(v.total * sampleRate));
  if (count == 0 || out.empty()) return;
  const double sr = sampleRate;
  // A slide time of 0 spreads the slide over the whole voice.
  const double slideTime = v.slideTime > 0.0 ? v.slideTime : v.total;
  const bool sliding = layer.slideTo > 0.0 && v.slideTo != v.freq;
  const bool filtered = layer.filter.type != FilterType::None;
  // Scales the drive so that an input of 1 still comes out as 1; quieter input is lifted. With
  // drive 2, an input of 0.5 gives about 0.79.
  const double driveNorm = layer.drive > 0.0 ? 1.0 / std::tanh(layer.drive) : 1.0;
  Biquad filter;
  double phase = 0.0;
  // Drawn for tonal waves too, so every voice that gets this far advances the shared generator.
  double held = noise.Bipolar();
  for (std::size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / sr;
    double freq = v.freq;
    if (sliding) {
      const double k = std::min(1.0, t / slideTime);
      // The exponential slide moves by equal musical intervals: halfway from 400 to 100 Hz it is
      // at 200, the linear one at 250. It needs a start frequency other than 0.
      freq = layer.slideExp ? v.freq * std::pow(v.slideTo / v.freq, k) : v.freq + (v.slideTo - v.freq) * k;
    }
    // Depth is in semitones: 12 swings a full octave up and down.
    if (layer.vibratoDepth > 0.0) {
      freq *= std::exp2(layer.vibratoDepth / 12.0 * std::sin(kTwoPi * layer.vibratoRate * t));
    }
    const double dt = freq / sr;
    double s = 0.0;
    switch (layer.wave) {
      case Wave::Sine: s = std::sin(kTwoPi * phase); break;
      case Wave::Triangle: s = 4.0 * std::abs(phase - 0.5) - 1.0; break;
      case Wave::Saw: s = 2.0 * phase - 1.0 - PolyBlep(phase, dt); break;
      case Wave::Square: {
        s = phase < layer.duty ? 1.0 : -1.0;
        s += PolyBlep(phase, dt);
        // The falling edge lies at duty, so its correction needs the phase measured from there.
        // With duty 0.25, phase 0.2 gives -0.05, which wraps to 0.95, just before the edge.
        double down = phase - layer.duty;
        if (down < 0.0) down += 1.0;
        s -= PolyBlep(down, dt);
        s -= 2.0 * layer.duty - 1.0;  // a narrow pulse is mostly low; centre it so mixes carry no offset
        break;
      }
      case Wave::Noise:
        // For noise the frequency is the rate of new random values: 4410 Hz at a sample rate of
        // 44100 holds each for about ten samples. At 0 or below, every sample is new.
        if (freq <= 0.0) {
          held = noise.Bipolar();
        } else if (phase + dt >= 1.0) {
          held = noise.Bipolar();
        }
        s = held;
        break;
    }
    phase += dt;
    phase -= std::floor(phase);
    if (filtered) {
      // Coefficients are refreshed every 32 samples to save the trigonometry; i = 0 is included,
      // so they are set before the first Process. The cutoff glides by ratio, so both ends must be
      // above 0.
      if (i % 32 == 0) {
        const double k = static_cast<double>(i) / static_cast<double>(count);
        const double cutoff = layer.filter.cutoff * std::pow(layer.filter.cutoffEnd / layer.filter.cutoff, k);
        filter.Set(layer.filter.type, cutoff, layer.filter.q, sr);
      }
      s = filter.Process(s);
    }
    // Drive comes before the envelope, so the distortion stays the same while the voice fades.
    if (layer.drive > 0.0) s = std::tanh(layer.drive * s) * driveNorm;
    const double value = s * EnvelopeLevel(layer.envelope, t, v.total) * v.gain;
    std::size_t at = offset + i;
    // The modulo lets a voice longer than the loop go round more than once, adding to itself.
    if (wrap) {
      at %= out.size();
    } else if (at >= out.size()) {
      break;
    }
    out[at] += static_cast<float>(value);
  }
}

void Normalize(std::vector<float>& samples, double peak) {
  float loudest = 0.0f;
  for (float s : samples) loudest = std::max(loudest, std::abs(s));
  // Silence stays as it is; scaling it would divide by zero.
  if (loudest <= 0.0f) return;
  const float k = static_cast<float>(peak / loudest);
  for (float& s : samples) s *= k;
}

// Echo of a loop: the delay line runs round the loop until it settles, so the echo of the last bar sounds
// under the first one.
void LoopEcho(std::vector<float>& samples, const Echo& echo, int sampleRate) {
  if (echo.delay <= 0.0 || echo.mix <= 0.0 || samples.empty()) return;
  const std::size_t n = samples.size();
  // A delay longer than the loop is reduced to its position within it.
  const auto d = std::max<std::size_t>(1, static_cast<std::size_t>(echo.delay * sampleRate)) % n;
  std::vector<float> wet(n, 0.0f);
  for (int pass = 0; pass < 4; ++pass) {
    for (std::size_t i = 0; i < n; ++i) {
      // Reads d samples back round the loop: with n 10 and d 4, i 1 reads 7. For the first d
      // samples that is the previous pass's wet value, which is why several passes are made.
      const std::size_t from = (i + n - d) % n;
      wet[i] = static_cast<float>(samples[from] + echo.feedback * wet[from]);
    }
  }
  for (std::size_t i = 0; i < n; ++i) samples[i] += static_cast<float>(echo.mix * wet[i]);
}

void TailEcho(std::vector<float>& samples, const Echo& echo, int sampleRate) {
  if (echo.delay <= 0.0 || echo.mix <= 0.0) return;
  const auto d = std::max<std::size_t>(1, static_cast<std::size_t>(echo.delay * sampleRate));
  // Counts the repeats until they fall to 5 % or less, at most 8. Feedback 0.5 gives 5, so a delay
  // of 0.25 s adds 1.25 s. The cap also ends the count when feedback is 1 or more.
  int repeats = 1;
  for (double level = echo.feedback; level > 0.05 && repeats < 8; level *= echo.feedback) ++repeats;
  const std::size_t dry = samples.size();
  samples.resize(dry + d * static_cast<std::size_t>(repeats), 0.0f);
  std::vector<float> wet(samples.size(), 0.0f);
  // One forward pass is enough, since wet[i - d] is already final. Starting at d keeps the index
  // from going below zero.
  for (std::size_t i = d; i < samples.size(); ++i) {
    const double in = i - d < dry ? samples[i - d] : 0.0;
    wet[i] = static_cast<float>(in + echo.feedback * wet[i - d]);
  }
  for (std::size_t i = 0; i < samples.size(); ++i) samples[i] += static_cast<float>(echo.mix * wet[i]);
}

// Key 69 is 440 Hz, and 12 keys make an octave, so 81 is 880 Hz.
double MidiHz(int key) { return 440.0 * std::exp2((key - 69) / 12.0); }

}  // namespace

std::vector<std::vector<float>> RenderEffect(const EffectDefinition& d) {
  std::vector<std::vector<float>> variants;
  for (int k = 0; k < d.variants; ++k) {
    // Each variant has its own generator, so adding variants leaves the earlier ones unchanged.
    NoiseSource noise(d.seed * 7919u + static_cast<std::uint32_t>(k) * 104729u);
    // varyPitch is in semitones. Both draws come before any voice is rendered, from the same
    // generator.
    const double pitch = k == 0 ? 1.0 : std::exp2(noise.Bipolar() * d.varyPitch / 12.0);
    const double stretch = k == 0 ? 1.0 : 1.0 + noise.Bipolar() * d.varyLength;
    double end = 0.0;
    for (const auto& l : d.layers) end = std::max(end, (l.start + l.length) * stretch);
    // The extra sample keeps the buffer from being empty even when end is 0.
    std::vector<float> samples(static_cast<std::size_t>(std::ceil(end * d.sampleRate)) + 1, 0.0f);
    for (const auto& l : d.layers) {
      VoiceParams v;
      v.freq = l.freq * pitch;
      v.slideTo = (l.slideTo > 0.0 ? l.slideTo : l.freq) * pitch;
      v.slideTime = l.slideTime * stretch;
      // Only start, length and slide time are stretched; the envelope's own times stay as defined.
      v.total = l.length * stretch;
      v.gain = l.gain;
      RenderVoice(l, v, d.sampleRate, noise, samples, static_cast<std::size_t>(l.start * stretch * d.sampleRate),
                  false);
    }
    TailEcho(samples, d.echo, d.sampleRate);
    Normalize(samples, d.peak);
    variants.push_back(std::move(samples));
  }
  return variants;
}

std::vector<float> RenderScore(const ScoreDefinition& d) {
  const double beatSeconds = 60.0 / d.tempo;
  const int totalBeats = d.bars * d.beatsPerBar;
  // Rounded once for the whole loop, so no error builds up per beat: 32 beats at tempo 120 and
  // 44100 Hz are 16 s, or 705600 samples.
  const auto length = static_cast<std::size_t>(std::llround(totalBeats * beatSeconds * d.sampleRate));
  std::vector<float> samples(length, 0.0f);
  NoiseSource noise(d.seed);
  for (const auto& track : d.tracks) {
    const Instrument& ins = d.instruments.at(track.instrument);
    int bar = 0;
    // Repeats the sequence until the bars are filled. The sequence must not be empty, and its
    // patterns must have positive bar counts or the loop would not advance.
    for (std::size_t step = 0; bar < d.bars; step = (step + 1) % track.sequence.size()) {
      const SequenceStep& s = track.sequence[step];
      const Pattern& p = d.patterns.at(s.pattern);
      for (const auto& note : p.notes) {
        double beat = bar * d.beatsPerBar + note.beat;
        // Cuts off a last pattern that runs beyond the loop; only ringing sound wraps, not late
        // notes.
        if (beat >= totalBeats) continue;
        // Finds notes exactly on an off-beat eighth: beat 1.5 doubles to 3, whole and odd, so
        // swing 0.3 delays it by 0.15 beats. Beat 1.25 doubles to 2.5 and stays put.
        const double frac = note.beat * 2.0 - std::floor(note.beat * 2.0);
        const bool offEighth = frac < 1e-9 && static_cast<long long>(std::floor(note.beat * 2.0)) % 2 == 1;
        if (offEighth) beat += d.swing * 0.5;
        const double startSeconds = beat * beatSeconds;
        const double noteSeconds = note.length * beatSeconds;
        std::vector<int> keys = note.keys;
        // The -1 makes the key loop run once for a note without pitch.
        if (!ins.pitched || keys.empty()) keys = {-1};
        for (int key : keys) {
          for (const auto& l : ins.layers) {
            VoiceParams v;
            // For pitched instruments l.freq is a multiple of the note's frequency, otherwise it
            // is in Hz. Key 57 with transpose 12 is 440 Hz, so a layer at 2 sounds at 880.
            const double base = ins.pitched && key >= 0 ? MidiHz(key + s.transpose) : 1.0;
            v.freq = l.freq * base;
            v.slideTo = (l.slideTo > 0.0 ? l.slideTo : l.freq) * base;
            v.slideTime = l.slideTime;
            // The release is added on top, so the fade starts when the written note ends.
            v.total = noteSeconds + l.envelope.release;
            v.gain = l.gain * ins.gain * track.gain * note.velocity;
            const auto offset = static_cast<std::size_t>(std::llround((startSeconds + l.start) * d.sampleRate));
            RenderVoice(l, v, d.sampleRate, noise, samples, offset, true);
          }
        }
      }
      bar += p.bars;
    }
  }
  LoopEcho(samples, d.echo, d.sampleRate);
  Normalize(samples, d.peak);
  return samples;
}

}  // namespace runesiege::tools
