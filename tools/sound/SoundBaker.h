#pragma once
// Turns every sound definition under assets/sound/ into WAV clips and the clips.json listing.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace runesiege::tools {

/// One written clip.
struct BakedClip {
  std::string name;  ///< path under the output folder without ".wav"
  double seconds = 0.0;
  int sampleRate = 0;
  bool music = false;
};

/// Renders every *.json below `soundRoot` into `outDir`. An effect "effects/hit" gives clips "effects/hit_0" ..
/// "effects/hit_<variants-1>"; a score "music/title" gives the clip "music/title". Writes clips.json last.
/// Throws std::runtime_error naming the file (and the field) at the first definition that cannot be read.
/// `progress`, when given, is told what the bake is doing, one short line at a time (the definitions found, then
/// the clips written per folder).
std::vector<BakedClip> BakeSounds(const std::filesystem::path& soundRoot, const std::filesystem::path& outDir,
                                  const std::function<void(const std::string&)>& progress = {});

}  // namespace runesiege::tools
