#pragma once
// Turns the SVG drawings under assets/art/ into packed atlas PNGs and one JSON index.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace runesiege::tools {

/// Where one sprite landed in the atlases, in raster pixels of its atlas.
struct PackedRect {
  std::string name;  ///< sprite name
  int atlas = 0;     ///< index of the atlas (atlas_<N>.png)
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
};

/// One atlas page.
struct AtlasPage {
  std::string file;  ///< file name inside the output folder, e.g. "atlas_0.png"
  int width = 0;
  int height = 0;
};

/// What a bake produced.
struct BakeResult {
  std::vector<AtlasPage> atlases;
  std::vector<PackedRect> sprites;  ///< sorted by name
};

/// Settings of a bake.
struct BakeOptions {
  int scale = 2;            ///< raster pixels per source pixel; source pixels are 16 per world unit
  int maxAtlasSize = 2048;  ///< width and largest height of an atlas page, in pixels
  int padding = 2;          ///< empty pixels between sprites; the first ring repeats the sprite's edge
  /// Told what the bake is doing, one short line at a time (the drawings found per folder, each page written).
  std::function<void(const std::string&)> progress;
};

/// Bakes every *.svg below `artRoot` into `outDir`: atlas_<N>.png pages and atlas.json.
/// The sprite name is the file's path under `artRoot` without ".svg". Old atlas pages in `outDir` are removed first.
/// Throws std::runtime_error naming the file at the first drawing that cannot be read, drawn or packed.
BakeResult BakeAtlases(const std::filesystem::path& artRoot, const std::filesystem::path& outDir,
                       const BakeOptions& options = {});

}  // namespace runesiege::tools
