// The synthesizer: fixed output for a fixed definition, variants, seamless loops, and clear complaints about
// bad definitions.

#include "tools/sound/SoundDefinition.h"
#include "tools/sound/Synthesizer.h"
#include "tools/sound/WavFile.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace runesiege::tools {
namespace {

// A small effect that touches every part of the voice: slide, vibrato, square duty, held noise, filter sweep,
// drive, envelope, variants and echo.
const char* const kFixedEffect = R"({
  "sampleRate": 22050, "variants": 2, "seed": 42, "vary": {"pitch": 2, "length": 0.1}, "peak": 0.7,
  "echo": {"delay": 0.03, "feedback": 0.4, "mix": 0.3},
  "layers": [
    {"wave": "square", "freq": 660, "duty": 0.3, "slide": {"to": 220, "time": 0.05}, "length": 0.08,
     "vibrato": {"rate": 30, "depth": 0.5}, "envelope": {"attack": 0.002, "decay": 0.03, "sustain": 0.4, "release": 0.02}},
    {"wave": "noise", "freq": 4000, "start": 0.01, "length": 0.06, "drive": 2, "gain": 0.5,
     "filter": {"type": "lowpass", "cutoff": 6000, "to": 400, "q": 1.5}},
    {"wave": "saw", "freq": 110, "length": 0.05, "gain": 0.3, "filter": {"type": "bandpass", "cutoff": 800}}
  ]
})";

std::uint64_t Fnv1a(const std::vector<std::uint8_t>& bytes) {
  std::uint64_t h = 1469598103934665603ull;
  for (auto b : bytes) {
    h ^= b;
    h *= 1099511628211ull;
  }
  return h;
}

std::vector<std::uint8_t> FixedEffectBytes(int variant) {
  const auto def = ParseEffect(nlohmann::json::parse(kFixedEffect), "fixed.json");
  const auto clips = RenderEffect(def);
  return EncodeWav(clips.at(static_cast<std::size_t>(variant)), def.sampleRate);
}

TEST(SynthesizerTest, FixedDefinitionGivesTheRecordedBytes) {
  // Recorded from this definition. A change here means every shipped sound changed: listen before updating.
  EXPECT_EQ(Fnv1a(FixedEffectBytes(0)), 0x7624ad2560f74e74ull);
  EXPECT_EQ(Fnv1a(FixedEffectBytes(1)), 0x202a5f9505ef5bedull);
}

TEST(SynthesizerTest, TwoRendersAreIdenticalAndVariantsDiffer) {
  EXPECT_EQ(FixedEffectBytes(0), FixedEffectBytes(0));
  EXPECT_EQ(FixedEffectBytes(1), FixedEffectBytes(1));
  EXPECT_NE(FixedEffectBytes(0), FixedEffectBytes(1));
}

TEST(SynthesizerTest, EffectIsNormalisedToItsPeakAndEndsSilent) {
  const auto def = ParseEffect(nlohmann::json::parse(kFixedEffect), "fixed.json");
  for (const auto& clip : RenderEffect(def)) {
    float peak = 0.0f;
    for (float s : clip) {
      ASSERT_TRUE(std::isfinite(s));
      peak = std::max(peak, std::abs(s));
    }
    EXPECT_NEAR(peak, 0.7f, 1e-4f);
    EXPECT_LT(std::abs(clip.back()), 0.01f);
  }
}

TEST(SynthesizerTest, WavHeaderDescribesTheSamples) {
  const std::vector<float> samples = {0.0f, 1.0f, -1.0f, 2.0f, 0.5f};
  const auto bytes = EncodeWav(samples, 44100);
  ASSERT_EQ(bytes.size(), 44u + 10u);
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");
  EXPECT_EQ(bytes[24] | bytes[25] << 8 | bytes[26] << 16 | bytes[27] << 24, 44100);
  auto sample = [&](int i) { return static_cast<std::int16_t>(bytes[44 + 2 * i] | bytes[45 + 2 * i] << 8); };
  EXPECT_EQ(sample(1), 32767);
  EXPECT_EQ(sample(2), -32767);
  EXPECT_EQ(sample(3), 32767);  // clamped, not wrapped round
  EXPECT_EQ(sample(4), 16384);
}

// A pad note that starts on the last beat and rings for two: its second beat must sound at the loop's start.
TEST(SynthesizerTest, ScoreWrapsRingingNotesToTheStart) {
  const auto score = ParseScore(nlohmann::json::parse(R"({
    "tempo": 120, "beatsPerBar": 4, "bars": 1, "sampleRate": 22050,
    "instruments": {"pad": {"layers": [{"wave": "sine", "envelope": {"attack": 0.01, "release": 0.01}}]}},
    "patterns": {"end": {"bars": 1, "notes": [[3, "A4", 2]]}},
    "tracks": [{"instrument": "pad", "sequence": ["end"]}]
  })"),
                                "wrap.json");
  const auto loop = RenderScore(score);
  ASSERT_EQ(loop.size(), 22050u * 2u);  // one bar of four beats at 120 beats a minute
  auto loudness = [&](std::size_t from, std::size_t to) {
    float peak = 0.0f;
    for (std::size_t i = from; i < to; ++i) peak = std::max(peak, std::abs(loop[i]));
    return peak;
  };
  const std::size_t beat = 22050 / 2;
  EXPECT_GT(loudness(0, beat - 500), 0.5f);          // the wrapped second beat of the note
  EXPECT_LT(loudness(beat + 500, 2 * beat), 0.01f);  // silence in the middle of the bar
  EXPECT_GT(loudness(3 * beat, 4 * beat), 0.5f);     // the note's first beat
}

struct BadDefinition {
  const char* label;
  const char* json;
  const char* where;  // the JSON pointer the message must name
};

TEST(SynthesizerTest, BadDefinitionsAreReportedByFileAndField) {
  const std::array effects = {
      BadDefinition{"unknown wave", R"({"layers": [{"wave": "kazoo"}]})", "/layers/0/wave"},
      BadDefinition{"no layers", R"({"layers": []})", "/layers"},
      BadDefinition{"too many variants", R"({"variants": 9, "layers": [{}]})", "/variants"},
      BadDefinition{"odd sample rate", R"({"sampleRate": 12345, "layers": [{}]})", "/sampleRate"},
      BadDefinition{"string for number", R"({"layers": [{}, {"freq": "high"}]})", "/layers/1/freq"},
      BadDefinition{"bad filter", R"({"layers": [{"filter": {"type": "notch"}}]})", "/layers/0/filter/type"},
  };
  for (const auto& c : effects) {
    SCOPED_TRACE(c.label);
    try {
      ParseEffect(nlohmann::json::parse(c.json), "effects/broken.json");
      ADD_FAILURE() << "accepted";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find("effects/broken.json: " + std::string(c.where)), std::string::npos)
          << e.what();
    }
  }
  const std::string base = R"("instruments": {"i": {"layers": [{}]}}, "patterns": {"p": {"notes": [[0, "C4", 1]]}})";
  const std::array scores = {
      BadDefinition{"unknown instrument", R"({"tracks": [{"instrument": "tuba", "sequence": ["p"]}], )",
                    "/tracks/0/instrument"},
      BadDefinition{"unknown pattern", R"({"tracks": [{"instrument": "i", "sequence": ["p", "q"]}], )",
                    "/tracks/0/sequence/1"},
  };
  for (const auto& c : scores) {
    SCOPED_TRACE(c.label);
    try {
      ParseScore(nlohmann::json::parse(std::string(c.json) + base + "}"), "music/broken.json");
      ADD_FAILURE() << "accepted";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find("music/broken.json: " + std::string(c.where)), std::string::npos)
          << e.what();
    }
  }
  try {
    ParseScore(nlohmann::json::parse(R"({"instruments": {"i": {"layers": [{}]}},
      "patterns": {"p": {"notes": [[0, "H9", 1]]}}, "tracks": []})"),
               "music/notes.json");
    ADD_FAILURE() << "accepted";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("/patterns/p/notes/0/1"), std::string::npos) << e.what();
  }
}

TEST(SynthesizerTest, NoteNames) {
  struct Case {
    const char* name;
    int number;
  };
  for (const Case c : {Case{"C4", 60}, Case{"A4", 69}, Case{"F#2", 42}, Case{"Bb3", 58}, Case{"C-1", 0}, Case{"H4", -1},
                       Case{"C", -1}, Case{"C44", -1}}) {
    EXPECT_EQ(NoteNumber(c.name), c.number) << c.name;
  }
}

// The shipped music: each loop lasts at least a minute and its end runs into its start without a jump bigger
// than the music's own ordinary movement from one sample to the next.
TEST(SynthesizerTest, GameMusicLoopsForAMinuteWithoutASeam) {
  for (const char* name : {"title", "battle"}) {
    SCOPED_TRACE(name);
    std::ifstream in(std::string(RUNESIEGE_SOURCE_DIR) + "/assets/sound/music/" + name + ".json");
    ASSERT_TRUE(in);
    const auto score = ParseScore(nlohmann::json::parse(in), name);
    const auto loop = RenderScore(score);
    EXPECT_GE(static_cast<double>(loop.size()) / score.sampleRate, 60.0);
    double typical = 0.0;
    for (std::size_t i = 1; i < loop.size(); ++i) typical += std::abs(loop[i] - loop[i - 1]);
    typical /= static_cast<double>(loop.size() - 1);
    EXPECT_LE(std::abs(loop.back() - loop.front()), 3.0 * typical);
  }
}

}  // namespace
}  // namespace runesiege::tools
