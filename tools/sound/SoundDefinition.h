#pragma once
// The data a sound is made from: effects (layers of oscillators and noise) and music scores (instruments playing
// patterns of notes). Both are read from JSON under assets/sound/; tools/README.md describes the format.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace runesiege::tools {

/// The shape of one oscillator period, or noise.
enum class Wave { Sine, Square, Triangle, Saw, Noise };

/// Filter response.
enum class FilterType { None, LowPass, HighPass, BandPass };

/// Attack-hold-decay-sustain-release envelope; times in seconds, sustain as a level 0..1.
/// The release starts `release` seconds before the end of the sound it shapes.
struct Envelope {
  double attack = 0.005;
  double hold = 0.0;
  double decay = 0.1;
  double sustain = 1.0;
  double release = 0.05;
};

/// A resonant two-pole filter whose cutoff moves from `cutoff` to `cutoffEnd` (Hz) over the sound.
struct Filter {
  FilterType type = FilterType::None;
  double cutoff = 1000.0;
  double cutoffEnd = 1000.0;
  double q = 0.707;
};

/// One voice of a sound: a wave, its pitch and pitch slide, envelope, filter and placement in time.
struct Layer {
  Wave wave = Wave::Sine;
  double freq = 440.0;     ///< Hz; a ratio of the note's frequency in pitched instruments; noise: hold rate, 0 = white
  double slideTo = 0.0;    ///< target of the pitch slide, same unit as freq; 0 keeps the pitch
  double slideTime = 0.0;  ///< seconds the slide takes; 0 means the whole layer
  bool slideExp = true;    ///< exponential (musical) rather than linear slide
  double duty = 0.5;       ///< high fraction of a square wave
  double vibratoRate = 0.0;   ///< Hz
  double vibratoDepth = 0.0;  ///< semitones
  double drive = 0.0;         ///< soft saturation amount, 0 = clean
  double gain = 1.0;
  double start = 0.0;   ///< seconds after the sound's start (effects) or the note's start (instruments)
  double length = 0.2;  ///< seconds, effects only; instruments play for the note's length plus release
  Envelope envelope;
  Filter filter;
};

/// Feedback delay applied after mixing: a cheap echo for caves and night air.
struct Echo {
  double delay = 0.0;  ///< seconds, 0 = off
  double feedback = 0.0;
  double mix = 0.0;
};

/// A sound effect: layers mixed, then normalised so that its loudest sample reaches `peak`.
struct EffectDefinition {
  int sampleRate = 44100;
  int variants = 1;  ///< 1..4 clips, each drawn with its own seed and variation
  std::uint32_t seed = 1;
  double varyPitch = 0.0;   ///< semitones, each variant after the first is shifted by a random amount in ±this
  double varyLength = 0.0;  ///< fraction, each variant after the first is stretched by ±this
  double peak = 0.8;
  std::vector<Layer> layers;
  Echo echo;
};

/// An instrument of a score: layers played at each note's pitch (unless unpitched).
struct Instrument {
  bool pitched = true;
  double gain = 1.0;
  std::vector<Layer> layers;
};

/// One note or chord of a pattern. Times in beats from the pattern's start.
struct Note {
  double beat = 0.0;
  double length = 1.0;
  double velocity = 1.0;
  std::vector<int> keys;  ///< MIDI note numbers (60 = C4); empty for unpitched hits
};

/// A few bars of notes that tracks repeat.
struct Pattern {
  int bars = 1;
  std::vector<Note> notes;
};

/// A pattern placed in a track, optionally transposed.
struct SequenceStep {
  std::string pattern;
  int transpose = 0;  ///< semitones
};

/// One instrument playing a sequence of patterns, end to end, repeated to fill the score.
struct Track {
  std::string instrument;
  double gain = 1.0;
  std::vector<SequenceStep> sequence;
};

/// A music loop. Its length is `bars` bars; notes that ring past the end wrap round to the start, so the clip
/// loops without a seam.
struct ScoreDefinition {
  int sampleRate = 44100;
  double tempo = 120.0;  ///< beats per minute
  int beatsPerBar = 4;
  int bars = 8;
  std::uint32_t seed = 1;
  double peak = 0.8;
  double swing = 0.0;  ///< delays every off-beat eighth by this fraction of an eighth
  std::map<std::string, Instrument> instruments;
  std::map<std::string, Pattern> patterns;
  std::vector<Track> tracks;
  Echo echo;
};

/// Reads an effect definition. Throws std::runtime_error "<source>: <json pointer>: <problem>" on bad input.
EffectDefinition ParseEffect(const nlohmann::json& json, const std::string& source);

/// Reads a score. Throws std::runtime_error "<source>: <json pointer>: <problem>" on bad input.
ScoreDefinition ParseScore(const nlohmann::json& json, const std::string& source);

/// True when the JSON describes a score (it has "tracks") rather than an effect.
bool IsScore(const nlohmann::json& json);

/// MIDI number of a note name such as "C4", "F#2" or "Bb3"; -1 when the text is not a note.
int NoteNumber(const std::string& name);

}  // namespace runesiege::tools
