// runesiege_artbake: bakes assets/art/**.svg into atlas pages and atlas.json.
// Usage: runesiege_artbake [--scale N] [--atlas-size N] <art folder> <output folder>

#include "tools/art/AtlasBaker.h"

#include <chrono>
#include <cstdio>
#include <exception>
#include <string>

int main(int argc, char** argv) {
  runesiege::tools::BakeOptions options;
  std::string paths[2];
  int count = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // An option given last, without a value, fails this test and is counted as a path instead.
    if ((arg == "--scale" || arg == "--atlas-size") && i + 1 < argc) {
      const int value = std::stoi(argv[++i]);
      (arg == "--scale" ? options.scale : options.maxAtlasSize) = value;
    } else if (count < 2) {
      paths[count++] = arg;
    } else {
      // A third path makes count 3, and no later argument can bring it back to 2, so the usage
      // text follows.
      count = 3;
    }
  }
  if (count != 2 || options.scale < 1 || options.scale > 8) {
    std::fprintf(stderr, "usage: %s [--scale 1..8] [--atlas-size N] <art folder> <output folder>\n", argv[0]);
    // Exit code 2 means a bad command line; 1 means the bake itself failed.
    return 2;
  }
  options.progress = [](const std::string& line) {
    std::printf("artbake: %s\n", line.c_str());
    // Flushed so that progress shows at once even when the output goes to a pipe, where stdout is
    // normally buffered in blocks.
    std::fflush(stdout);
  };
  const auto start = std::chrono::steady_clock::now();
  try {
    const auto result = runesiege::tools::BakeAtlases(paths[0], paths[1], options);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("artbake: %zu sprites in %zu atlases, %.2f s\n", result.sprites.size(), result.atlases.size(), seconds);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "artbake: error: %s\n", e.what());
    return 1;
  }
  return 0;
}
