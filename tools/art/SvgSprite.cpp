/*
 * Renders one SVG drawing through librsvg and cairo into straight RGBA pixels. RasterizeSvg loads
 * the file with librsvg for its size and shapes, then reads the same file again as text, because
 * the data-* attributes are taken from the root tag by pattern. Those attributes settle the scale
 * before the raster size is computed, and the size before the surface is created. Problems it
 * detects go through Fail, which throws with the file's path in front, while the deleters release
 * the library objects as the stack unwinds.
 */
#include "tools/art/SvgSprite.h"

#include <librsvg/rsvg.h>

#include <cairo.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <stdexcept>

namespace runesiege::tools {
namespace {

[[noreturn]] void Fail(const std::filesystem::path& file, const std::string& what) {
  throw std::runtime_error(file.string() + ": " + what);
}

struct GObjectDeleter {
  void operator()(RsvgHandle* h) const { g_object_unref(h); }
};
struct SurfaceDeleter {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct CairoDeleter {
  void operator()(cairo_t* c) const { cairo_destroy(c); }
};

// The text of the root element's start tag, where our data-* attributes live. librsvg ignores them.
std::string RootTag(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  const std::string text = ss.str();
  const auto start = text.find("<svg");
  if (start == std::string::npos) return {};
  const auto end = text.find('>', start);
  return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// Returns nullopt when the tag lacks the attribute, so the caller keeps its default; a present but
// malformed value throws instead. The leading \s stops a match on the tail of a longer attribute
// name, and only double-quoted values match.
std::optional<std::vector<double>> NumberList(const std::string& tag, const std::string& attribute, std::size_t count,
                                              const std::filesystem::path& file) {
  const std::regex pattern("\\s" + attribute + "\\s*=\\s*\"([^\"]*)\"");
  std::smatch match;
  if (!std::regex_search(tag, match, pattern)) return std::nullopt;
  std::istringstream values(match[1].str());
  std::vector<double> numbers;
  double v = 0.0;
  while (values >> v) numbers.push_back(v);
  // Reading stops at the end of the text or at the first thing that isn't a number, and eof tells
  // the two apart. With count 2, "0.5 0.5" passes, while "0.5 0.5 x" has two numbers but fails.
  if (numbers.size() != count || !values.eof()) {
    Fail(file, attribute + " needs " + std::to_string(count) + " numbers, got \"" + match[1].str() + "\"");
  }
  return numbers;
}

}  // namespace

SvgSprite RasterizeSvg(const std::filesystem::path& file, const std::string& name, int scale) {
  GError* error = nullptr;
  std::unique_ptr<RsvgHandle, GObjectDeleter> handle(rsvg_handle_new_from_file(file.c_str(), &error));
  if (!handle) {
    // The message is copied before the GError is freed, since Fail throws and nothing after it
    // would run.
    const std::string message = error ? error->message : "unknown error";
    if (error) g_error_free(error);
    Fail(file, "cannot read SVG: " + message);
  }

  SvgSprite sprite;
  sprite.name = name;
  if (!rsvg_handle_get_intrinsic_size_in_pixels(handle.get(), &sprite.sourceWidth, &sprite.sourceHeight) ||
      sprite.sourceWidth <= 0.0 || sprite.sourceHeight <= 0.0) {
    Fail(file, "the root <svg> needs a width and a height in pixels");
  }
  const std::string tag = RootTag(file);
  sprite.scale = scale;
  if (auto own = NumberList(tag, "data-scale", 1, file)) {
    const double s = (*own)[0];
    // The drawing's own scale replaces the caller's. 1.5 is refused here, before the cast to int
    // could cut it to 1.
    if (s < 1 || s > 8 || s != std::floor(s)) Fail(file, "data-scale must be a whole number from 1 to 8");
    sprite.scale = static_cast<int>(s);
  }
  // Rounds to the nearest whole pixel, halves away from zero: a source width of 10.25 at scale 2
  // gives 20.5, so 21.
  sprite.width = static_cast<int>(std::lround(sprite.sourceWidth * sprite.scale));
  sprite.height = static_cast<int>(std::lround(sprite.sourceHeight * sprite.scale));
  if (sprite.width > 4096 || sprite.height > 4096) Fail(file, "drawing is larger than 4096 pixels after scaling");

  if (auto pivot = NumberList(tag, "data-pivot", 2, file)) {
    sprite.pivotX = (*pivot)[0];
    sprite.pivotY = (*pivot)[1];
    if (sprite.pivotX < 0 || sprite.pivotX > 1 || sprite.pivotY < 0 || sprite.pivotY > 1) {
      Fail(file, "data-pivot values must lie in 0..1");
    }
  }
  if (auto slice = NumberList(tag, "data-slice", 4, file)) {
    const auto& s = *slice;
    sprite.slice =
        SliceBorders{static_cast<int>(s[0]), static_cast<int>(s[1]), static_cast<int>(s[2]), static_cast<int>(s[3])};
    // Opposite borders may meet but not overlap: on a drawing 16 wide, left 8 with right 8 passes
    // and left 9 with right 8 fails.
    if (s[0] < 0 || s[1] < 0 || s[2] < 0 || s[3] < 0 || s[0] + s[2] > sprite.sourceWidth ||
        s[1] + s[3] > sprite.sourceHeight) {
      Fail(file, "data-slice borders must be positive and fit inside the drawing");
    }
  }

  std::unique_ptr<cairo_surface_t, SurfaceDeleter> surface(
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, sprite.width, sprite.height));
  std::unique_ptr<cairo_t, CairoDeleter> cr(cairo_create(surface.get()));
  // The viewport is in raster pixels, so librsvg scales the vector shapes while drawing and no
  // finished image is enlarged.
  const RsvgRectangle viewport{0.0, 0.0, static_cast<double>(sprite.width), static_cast<double>(sprite.height)};
  if (!rsvg_handle_render_document(handle.get(), cr.get(), &viewport, &error)) {
    const std::string message = error ? error->message : "unknown error";
    if (error) g_error_free(error);
    Fail(file, "cannot draw SVG: " + message);
  }
  // Cairo requires a flush before its pixel memory is read directly.
  cairo_surface_flush(surface.get());

  // Cairo keeps premultiplied native-endian ARGB; the atlas wants straight RGBA.
  sprite.rgba.resize(static_cast<std::size_t>(sprite.width) * sprite.height * 4);
  const unsigned char* data = cairo_image_surface_get_data(surface.get());
  const int stride = cairo_image_surface_get_stride(surface.get());
  for (int y = 0; y < sprite.height; ++y) {
    // Stride is in bytes and may exceed width * 4, so rows are found by stride, while the output
    // is packed without gaps.
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    for (int x = 0; x < sprite.width; ++x) {
      const std::uint32_t p = row[x];
      const unsigned a = p >> 24;
      unsigned r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
      // Alpha 0 would divide by zero and 255 needs no change. Adding a / 2 rounds to nearest: a =
      // 128 with stored r = 64 gives (16320 + 64) / 128 = 128.
      if (a != 0 && a != 255) {
        r = (r * 255 + a / 2) / a;
        g = (g * 255 + a / 2) / a;
        b = (b * 255 + a / 2) / a;
      }
      std::uint8_t* out = &sprite.rgba[(static_cast<std::size_t>(y) * sprite.width + x) * 4];
      out[0] = static_cast<std::uint8_t>(r);
      out[1] = static_cast<std::uint8_t>(g);
      out[2] = static_cast<std::uint8_t>(b);
      out[3] = static_cast<std::uint8_t>(a);
    }
  }
  return sprite;
}

}  // namespace runesiege::tools
