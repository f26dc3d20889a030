#pragma once
// One drawing of the art set, rasterized: straight (not premultiplied) RGBA pixels plus the metadata its SVG carries.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace runesiege::tools {

/// Nine-slice borders of a stretchable interface sprite, in source pixels (left, top, right, bottom).
struct SliceBorders {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

/// A rasterized sprite. Width and height are in raster pixels (source pixels times the bake scale).
struct SvgSprite {
  std::string name;                   ///< path under the art folder without ".svg", with '/' separators
  int scale = 1;                      ///< raster pixels per source pixel used for this sprite
  int width = 0;                      ///< raster width in pixels
  int height = 0;                     ///< raster height in pixels
  double sourceWidth = 0.0;           ///< width the drawing declares, in source pixels (16 per world unit)
  double sourceHeight = 0.0;          ///< height the drawing declares, in source pixels
  double pivotX = 0.5;                ///< pivot from the left edge, 0..1
  double pivotY = 0.5;                ///< pivot from the top edge, 0..1
  std::optional<SliceBorders> slice;  ///< nine-slice borders, when the root element has data-slice
  std::vector<std::uint8_t> rgba;     ///< width * height * 4 bytes, straight alpha, rows top to bottom
};

/// Rasterizes one SVG file at `scale` raster pixels per source pixel.
/// The root <svg> element must declare width and height; it may carry data-pivot="x y" (0..1, from the top-left,
/// default "0.5 0.5"), data-slice="left top right bottom" (source pixels) and data-scale="N" to rasterize this
/// drawing at N instead of `scale` (large soft textures such as ground tiles are baked at 1).
/// Throws std::runtime_error whose message begins with the file's path when the file cannot be read or drawn.
SvgSprite RasterizeSvg(const std::filesystem::path& file, const std::string& name, int scale);

}  // namespace runesiege::tools
