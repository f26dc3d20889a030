// runesiege_synth: renders assets/sound/**.json into WAV clips and clips.json.
// Usage: runesiege_synth <sound folder> <output folder>

#include "tools/sound/SoundBaker.h"

#include <chrono>
#include <cstdio>
#include <exception>
#include <string>

// Exits with 2 for a wrong argument count, 1 when baking throws a std::exception, whose message
// goes to stderr, and 0 otherwise.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <sound folder> <output folder>\n", argv[0]);
    return 2;
  }
  const auto start = std::chrono::steady_clock::now();
  try {
    const auto clips = runesiege::tools::BakeSounds(argv[1], argv[2], [](const std::string& line) {
      std::printf("synth: %s\n", line.c_str());
      // Flushed per line because piped output is usually block-buffered and progress would show up
      // late.
      std::fflush(stdout);
    });
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("synth: %zu clips, %.2f s\n", clips.size(), seconds);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "synth: error: %s\n", e.what());
    return 1;
  }
  return 0;
}
