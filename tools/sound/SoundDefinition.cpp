/*
 * Turns parsed JSON into effect and score structures, checking types and ranges on the way.
 * ParseEffect and ParseScore wrap the root in a Reader and descend through child Readers, each of
 * which knows its own path, so a failure at any depth can name the exact field. Optional keys fall
 * back to defaults, and keys that nothing asks for are ignored. The first problem throws, so
 * callers never receive a half-filled definition. Scores are read in a fixed order, because tracks
 * are checked against the instruments and patterns read before them.
 */
#include "tools/sound/SoundDefinition.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace runesiege::tools {

using nlohmann::json;

namespace {

// Walks a JSON object and remembers where it is, so that every complaint names the file and the field.
class Reader {
 public:
  // Rejecting anything but an object here lets the other methods look up keys without testing the
  // node's type again.
  Reader(const json& node, std::string source, std::string pointer)
      : _node(node), _source(std::move(source)), _pointer(std::move(pointer)) {
    if (!_node.is_object()) Fail("", "expected an object");
  }

  // Source "hit.json", pointer "/layers/0" and key "freq" give "hit.json: /layers/0/freq: ...";
  // with pointer and key both empty the path is shown as "/". Being noreturn, it can end a branch
  // without a dummy return value.
  [[noreturn]] void Fail(const std::string& key, const std::string& what) const {
    const std::string where = _pointer + (key.empty() ? "" : "/" + key);
    throw std::runtime_error(_source + ": " + (where.empty() ? "/" : where) + ": " + what);
  }

  // A key whose value is null counts as present, so it fails the type check in the getters instead
  // of selecting the fallback.
  bool Has(const std::string& key) const { return _node.contains(key); }

  // Both bounds are inclusive. The fallback is returned unchecked, so callers must pass one that
  // suits the field.
  double Number(const std::string& key, double fallback, double lo, double hi) const {
    if (!Has(key)) return fallback;
    const json& v = _node.at(key);
    if (!v.is_number()) Fail(key, "expected a number");
    const double d = v.get<double>();
    if (d < lo || d > hi) Fail(key, "must lie in " + std::to_string(lo) + ".." + std::to_string(hi));
    return d;
  }

  // The value is fetched as long long so that 5000000000 is refused by the range check rather than
  // narrowed to int first. A number written as 2.0 is not an integer here and is refused too.
  int Integer(const std::string& key, int fallback, int lo, int hi) const {
    if (!Has(key)) return fallback;
    const json& v = _node.at(key);
    if (!v.is_number_integer()) Fail(key, "expected a whole number");
    const auto i = v.get<long long>();
    if (i < lo || i > hi) Fail(key, "must lie in " + std::to_string(lo) + ".." + std::to_string(hi));
    return static_cast<int>(i);
  }

  bool Bool(const std::string& key, bool fallback) const {
    if (!Has(key)) return fallback;
    if (!_node.at(key).is_boolean()) Fail(key, "expected true or false");
    return _node.at(key).get<bool>();
  }

  std::string String(const std::string& key, const std::string& fallback) const {
    if (!Has(key)) return fallback;
    if (!_node.at(key).is_string()) Fail(key, "expected a string");
    return _node.at(key).get<std::string>();
  }

  // For required objects; optional ones are tested with Has first. A value of the wrong type is
  // reported by the new Reader under the longer path.
  Reader Child(const std::string& key) const {
    if (!Has(key)) Fail(key, "missing");
    return Reader(_node.at(key), _source, _pointer + "/" + key);
  }

  // The returned reference points into the JSON document, not into this Reader.
  const json& Array(const std::string& key) const {
    if (!Has(key) || !_node.at(key).is_array()) Fail(key, "expected an array");
    return _node.at(key);
  }

  // Expects that Array has already accepted the key and that i is in range. The element itself
  // must be an object.
  Reader Element(const std::string& key, std::size_t i) const {
    return Reader(_node.at(key).at(i), _source, _pointer + "/" + key + "/" + std::to_string(i));
  }

  const json& Node() const { return _node; }
  const std::string& Source() const { return _source; }
  const std::string& Pointer() const { return _pointer; }

 private:
  // Held by reference, so the parsed document must outlive this Reader and all Readers derived
  // from it.
  const json& _node;
  std::string _source;
  std::string _pointer;
};

// Upper limit for layer frequencies, slide targets and filter cutoffs. For pitched instruments the
// same limit applies to the ratio.
constexpr double kMaxFreq = 20000.0;

// Missing keys keep the defaults of the Envelope struct. The times are checked one by one, not
// against the length of the layer.
Envelope ReadEnvelope(const Reader& r) {
  Envelope e;
  e.attack = r.Number("attack", e.attack, 0.0, 30.0);
  e.hold = r.Number("hold", e.hold, 0.0, 30.0);
  e.decay = r.Number("decay", e.decay, 0.0, 30.0);
  e.sustain = r.Number("sustain", e.sustain, 0.0, 1.0);
  e.release = r.Number("release", e.release, 0.0, 30.0);
  return e;
}

// A filter object without a type means lowpass. A layer with no filter object never gets here and
// keeps FilterType::None.
Filter ReadFilter(const Reader& r) {
  Filter f;
  const std::string type = r.String("type", "lowpass");
  if (type == "lowpass") f.type = FilterType::LowPass;
  else if (type == "highpass") f.type = FilterType::HighPass;
  else if (type == "bandpass") f.type = FilterType::BandPass;
  else r.Fail("type", "expected lowpass, highpass or bandpass");
  f.cutoff = r.Number("cutoff", f.cutoff, 10.0, kMaxFreq);
  // Falls back to the cutoff just read, not to the struct's 1000 Hz: a cutoff of 300 without "to"
  // stays at 300 instead of sweeping upwards.
  f.cutoffEnd = r.Number("to", f.cutoff, 10.0, kMaxFreq);
  f.q = r.Number("q", f.q, 0.1, 30.0);
  return f;
}

// forInstrument is true only for pitched instruments, since ParseScore passes the pitched flag.
// Layers of unpitched instruments therefore default to 440 Hz, as in effects.
Layer ReadLayer(const Reader& r, bool forInstrument) {
  Layer l;
  const std::string wave = r.String("wave", "sine");
  if (wave == "sine") l.wave = Wave::Sine;
  else if (wave == "square") l.wave = Wave::Square;
  else if (wave == "triangle") l.wave = Wave::Triangle;
  else if (wave == "saw") l.wave = Wave::Saw;
  else if (wave == "noise") l.wave = Wave::Noise;
  else r.Fail("wave", "expected sine, square, triangle, saw or noise");
  // Pitched instrument layers read freq as a ratio of the note's frequency; everything else gives Hz.
  // For noise, freq is how often a new random value is drawn (0 = every sample, plain white noise).
  const double defaultFreq = l.wave == Wave::Noise ? 0.0 : (forInstrument ? 1.0 : 440.0);
  l.freq = r.Number("freq", defaultFreq, 0.0, kMaxFreq);
  if (r.Has("slide")) {
    const Reader s = r.Child("slide");
    l.slideTo = s.Number("to", l.freq, 0.0, kMaxFreq);
    l.slideTime = s.Number("time", 0.0, 0.0, 60.0);
    const std::string curve = s.String("curve", "exp");
    if (curve != "exp" && curve != "linear") s.Fail("curve", "expected exp or linear");
    l.slideExp = curve == "exp";
    // An exponential slide works by ratios, which cannot start from or reach 0. Noise with its
    // default freq of 0 therefore needs either a freq or a linear curve when it has a slide.
    if (l.slideExp && (l.freq <= 0.0 || l.slideTo <= 0.0)) s.Fail("to", "an exp slide needs frequencies above 0");
  }
  l.duty = r.Number("duty", l.duty, 0.01, 0.99);
  if (r.Has("vibrato")) {
    const Reader v = r.Child("vibrato");
    // These defaults apply only when a vibrato object exists; without one, rate and depth stay 0.
    l.vibratoRate = v.Number("rate", 5.0, 0.0, 100.0);
    l.vibratoDepth = v.Number("depth", 0.2, 0.0, 24.0);
  }
  l.drive = r.Number("drive", 0.0, 0.0, 50.0);
  l.gain = r.Number("gain", 1.0, 0.0, 10.0);
  l.start = r.Number("start", 0.0, 0.0, 60.0);
  l.length = r.Number("length", 0.2, 0.001, 120.0);
  if (r.Has("envelope")) l.envelope = ReadEnvelope(r.Child("envelope"));
  if (r.Has("filter")) l.filter = ReadFilter(r.Child("filter"));
  return l;
}

std::vector<Layer> ReadLayers(const Reader& r, bool forInstrument) {
  const json& layers = r.Array("layers");
  if (layers.empty()) r.Fail("layers", "needs at least one layer");
  std::vector<Layer> out;
  for (std::size_t i = 0; i < layers.size(); ++i) out.push_back(ReadLayer(r.Element("layers", i), forInstrument));
  return out;
}

// Without an echo object the delay stays 0, which means off, while an empty object switches on the
// defaults below. Feedback is capped below 1 so that each repeat is quieter than the last.
Echo ReadEcho(const Reader& r) {
  if (!r.Has("echo")) return {};
  const Reader e = r.Child("echo");
  Echo echo;
  echo.delay = e.Number("delay", 0.25, 0.001, 4.0);
  echo.feedback = e.Number("feedback", 0.3, 0.0, 0.95);
  echo.mix = e.Number("mix", 0.3, 0.0, 1.0);
  return echo;
}

// Two steps: 200000 fails the range check, while 48000 passes it and is refused by the second
// test.
int SampleRate(const Reader& r) {
  const int rate = r.Integer("sampleRate", 44100, 8000, 96000);
  if (rate != 44100 && rate != 22050) r.Fail("sampleRate", "expected 44100 or 22050");
  return rate;
}

// A note is an array, which Reader cannot wrap, so the paths are built by hand and reported
// through the owning pattern. For example, [0, ["C4", "E4"], 1, 0.5] gives keys 60 and 64, length
// 1 and velocity 0.5.
Note ReadNote(const json& node, const Reader& owner, std::size_t index) {
  const std::string where = "notes/" + std::to_string(index);
  if (!node.is_array() || node.size() < 3 || node.size() > 4) {
    owner.Fail(where, "expected [beat, pitch or [pitches] or \"x\", length in beats, optional velocity]");
  }
  Note n;
  if (!node[0].is_number() || node[0].get<double>() < 0) owner.Fail(where + "/0", "expected a beat of 0 or more");
  n.beat = node[0].get<double>();
  auto addKey = [&](const json& k, const std::string& at) {
    if (!k.is_string()) owner.Fail(at, "expected a note name such as \"C4\"");
    const std::string name = k.get<std::string>();
    // "x" marks an unpitched hit and adds no key, so the note's key list stays empty.
    if (name == "x") return;
    const int key = NoteNumber(name);
    if (key < 0) owner.Fail(at, "\"" + name + "\" is not a note name such as \"C4\" or \"F#2\"");
    n.keys.push_back(key);
  };
  if (node[1].is_array()) {
    for (std::size_t k = 0; k < node[1].size(); ++k) addKey(node[1][k], where + "/1/" + std::to_string(k));
  } else {
    addKey(node[1], where + "/1");
  }
  if (!node[2].is_number() || node[2].get<double>() <= 0) owner.Fail(where + "/2", "expected a length above 0");
  n.length = node[2].get<double>();
  if (node.size() == 4) {
    if (!node[3].is_number() || node[3].get<double>() < 0 || node[3].get<double>() > 2) {
      owner.Fail(where + "/3", "expected a velocity in 0..2");
    }
    n.velocity = node[3].get<double>();
  }
  return n;
}

}  // namespace

// A root that is not an object counts as no score; ParseEffect then rejects it with a proper
// message.
bool IsScore(const nlohmann::json& root) { return root.is_object() && root.contains("tracks"); }

// Octaves start at C, which is why A and B hold the highest offsets. "F#2" gives 5 + 1 = 6, then
// (2 + 1) * 12 + 6 = 42; "Cb4" gives 59, the same key as "B3". "G9" is 127, the highest accepted,
// and "C-1" is 0.
int NoteNumber(const std::string& name) {
  static constexpr int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (name.size() < 2) return -1;
  const char letter = name[0];
  if (letter < 'A' || letter > 'G') return -1;
  int key = kSemitone[letter - 'A'];
  std::size_t i = 1;
  if (name[i] == '#') {
    ++key;
    ++i;
  } else if (name[i] == 'b') {
    --key;
    ++i;
  }
  // Stops names such as "C#" that end before the octave, so the next read stays inside the text.
  if (i >= name.size()) return -1;
  int octave = 0;
  bool negative = false;
  if (name[i] == '-') {
    negative = true;
    ++i;
  }
  // Exactly one digit must remain. The length test comes first, so "C-" is refused before a digit
  // is looked for.
  if (i + 1 != name.size() || name[i] < '0' || name[i] > '9') return -1;
  octave = name[i] - '0';
  if (negative) octave = -octave;
  const int number = (octave + 1) * 12 + key;
  return number >= 0 && number <= 127 ? number : -1;
}

EffectDefinition ParseEffect(const nlohmann::json& root, const std::string& source) {
  const Reader r(root, source, "");
  EffectDefinition d;
  d.sampleRate = SampleRate(r);
  d.variants = r.Integer("variants", 1, 1, 4);
  // The upper limit of 2^30 fits in an int, and with no negatives allowed the cast keeps the
  // value.
  d.seed = static_cast<std::uint32_t>(r.Integer("seed", 1, 0, 1 << 30));
  if (r.Has("vary")) {
    const Reader v = r.Child("vary");
    d.varyPitch = v.Number("pitch", 0.0, 0.0, 12.0);
    d.varyLength = v.Number("length", 0.0, 0.0, 0.5);
  }
  d.peak = r.Number("peak", d.peak, 0.01, 0.99);
  d.layers = ReadLayers(r, false);
  d.echo = ReadEcho(r);
  return d;
}

ScoreDefinition ParseScore(const nlohmann::json& root, const std::string& source) {
  const Reader r(root, source, "");
  ScoreDefinition s;
  s.sampleRate = SampleRate(r);
  // Tempo and beatsPerBar come before the patterns because the check on note beats needs
  // beatsPerBar.
  s.tempo = r.Number("tempo", s.tempo, 20.0, 400.0);
  s.beatsPerBar = r.Integer("beatsPerBar", s.beatsPerBar, 1, 16);
  s.bars = r.Integer("bars", s.bars, 1, 1000);
  s.seed = static_cast<std::uint32_t>(r.Integer("seed", 1, 0, 1 << 30));
  s.peak = r.Number("peak", s.peak, 0.01, 0.99);
  s.swing = r.Number("swing", 0.0, 0.0, 0.9);
  s.echo = ReadEcho(r);

  const Reader instruments = r.Child("instruments");
  for (const auto& [name, node] : instruments.Node().items()) {
    const Reader ir = instruments.Child(name);
    Instrument ins;
    ins.pitched = ir.Bool("pitched", true);
    ins.gain = ir.Number("gain", 1.0, 0.0, 10.0);
    // The pitched flag must be read before the layers, as it decides the default meaning of their
    // freq.
    ins.layers = ReadLayers(ir, ins.pitched);
    s.instruments[name] = std::move(ins);
  }
  const Reader patterns = r.Child("patterns");
  for (const auto& [name, node] : patterns.Node().items()) {
    const Reader pr = patterns.Child(name);
    Pattern p;
    p.bars = pr.Integer("bars", 1, 1, 64);
    const json& notes = pr.Array("notes");
    for (std::size_t i = 0; i < notes.size(); ++i) {
      Note n = ReadNote(notes[i], pr, i);
      // With 2 bars of 4 beats, a note at beat 7.5 is accepted and one at 8 is refused. Only the
      // start is checked, so a note may ring past the end of its pattern.
      if (n.beat >= p.bars * s.beatsPerBar) {
        pr.Fail("notes/" + std::to_string(i) + "/0", "beat lies after the pattern's last bar");
      }
      p.notes.push_back(std::move(n));
    }
    s.patterns[name] = std::move(p);
  }
  const json& tracks = r.Array("tracks");
  for (std::size_t t = 0; t < tracks.size(); ++t) {
    const Reader tr = r.Element("tracks", t);
    Track track;
    track.instrument = tr.String("instrument", "");
    // Checked here so that every track in a finished score names an instrument that exists in the
    // map.
    if (!s.instruments.count(track.instrument))
      tr.Fail("instrument", "no instrument named \"" + track.instrument + "\"");
    track.gain = tr.Number("gain", 1.0, 0.0, 10.0);
    const json& seq = tr.Array("sequence");
    for (std::size_t i = 0; i < seq.size(); ++i) {
      SequenceStep step;
      const std::string at = "sequence/" + std::to_string(i);
      // A plain string is the short form and leaves transpose at 0. Both forms meet at the pattern
      // check below.
      if (seq[i].is_string()) {
        step.pattern = seq[i].get<std::string>();
      } else if (seq[i].is_object()) {
        const Reader sr = tr.Element("sequence", i);
        step.pattern = sr.String("pattern", "");
        step.transpose = sr.Integer("transpose", 0, -48, 48);
      } else {
        tr.Fail(at, "expected a pattern name or {\"pattern\", \"transpose\"}");
      }
      if (!s.patterns.count(step.pattern)) tr.Fail(at, "no pattern named \"" + step.pattern + "\"");
      track.sequence.push_back(step);
    }
    // A track repeats its sequence to fill the score, so an empty one would leave nothing to
    // repeat.
    if (track.sequence.empty()) tr.Fail("sequence", "needs at least one pattern");
    s.tracks.push_back(std::move(track));
  }
  return s;
}

}  // namespace runesiege::tools
