/*
 * Turns baked game assets into things a person can look over: a PNG sheet of sprites and a text
 * table of sound clips. Both entry points find their assets through a JSON index read by ReadJson.
 * DrawContactSheet loads the atlases, groups the sprites, runs one layout routine twice, first to
 * measure and then to draw, and adds DrawScene's strips when no name filter is given. ListClips
 * decodes clips with ReadWav and counts the bad ones, whereas an unreadable atlas or a failed
 * image write ends the sheet with an exception.
 */
#include "tools/sheet/ContactSheet.h"

#include <cairo.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

namespace runesiege::tools {
namespace {

// Cairo returns an error object rather than null when creation fails, so a null test on the
// pointer says nothing about success; the surface status does.
struct SurfaceDeleter {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct CairoDeleter {
  void operator()(cairo_t* c) const { cairo_destroy(c); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

// Open and parse failures become runtime_error with the file name in front. A missing key or wrong
// type met later by a caller is thrown by the JSON library without that prefix.
nlohmann::json ReadJson(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) throw std::runtime_error(file.string() + ": cannot open (run the bake first)");
  try {
    return nlohmann::json::parse(in);
  } catch (const nlohmann::json::exception& e) {
    throw std::runtime_error(file.string() + ": " + e.what());
  }
}

// One sprite of the index. x, y, w and h are atlas pixels, unitsW and unitsH are world units, and
// the pivot is a fraction of the sprite's size. DrawContactSheet fills this by position, so the
// field order must match its initializer list.
struct Cell {
  std::string name;
  std::string atlas;
  int x, y, w, h;
  double unitsW, unitsH;
  double pivotX, pivotY;
};

constexpr double kPixelsPerUnit = 16.0;
constexpr double kCellWidth = 200.0;
constexpr double kLabelHeight = 30.0;
// Longest side in pixels of a sprite shown alone. With the 6 px inset it ends at 186, inside the
// 200 px cell.
constexpr double kMaxShown = 180.0;

// Enlargement used beside the game-scale copy: small sprites are blown up so that details can be judged,
// large ones (ground tiles, the arena) are shrunk to fit the cell.
double ZoomFor(const Cell& c) {
  // The 0.62 caps a whole-number zoom at about 111 px, which leaves room for the game-scale copy
  // beside it. A 2-unit sprite is 32 px: 111.6 / 32 = 3.49, floored to 3, so 96 px. A 7-unit one
  // is 112 px, floors to 0 and falls back to 180 / 112, about 1.6; a 32-unit one gets about 0.35.
  const double gamePx = std::max(c.unitsW, c.unitsH) * kPixelsPerUnit;
  const double zoom = std::floor(std::min(4.0, kMaxShown * 0.62 / gamePx));
  return zoom >= 1.0 ? zoom : kMaxShown / gamePx;
}

void DrawSprite(cairo_t* cr, cairo_surface_t* atlas, const Cell& c, double x, double y, double shownW, double shownH,
                bool nearest) {
  // The clip is set in sheet coordinates before the transform, because the paint below would
  // otherwise spill the rest of the atlas over the sheet. After translate and scale one unit
  // equals one atlas pixel, so offsetting the source by -x, -y brings the sprite's corner to the
  // target corner. w and h are divisors and must not be zero.
  cairo_save(cr);
  cairo_rectangle(cr, x, y, shownW, shownH);
  cairo_clip(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, shownW / c.w, shownH / c.h);
  cairo_set_source_surface(cr, atlas, -c.x, -c.y);
  // The filter belongs to the pattern that cairo_set_source_surface has just made, so it has to be
  // set after that call.
  cairo_pattern_set_filter(cairo_get_source(cr), nearest ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_GOOD);
  cairo_paint(cr);
  cairo_restore(cr);
}

struct Placed {
  const char* sprite;
  double x, y;  // world units from the scene's top-left, y down
};

// A strip of the night at game scale: each ground tile repeated across its seam, creatures and pickups on it,
// the darkness that covers the field, a warm circle of light round the player and the eyes above the dark.
double DrawScene(cairo_t* cr, const std::map<std::string, Surface>& atlases, const std::map<std::string, Cell>& cells,
                 double top, double width) {
  constexpr double kStripUnits = 12.0;
  const double stripPx = kStripUnits * kPixelsPerUnit;
  const char* const grounds[] = {"ground/grass", "ground/dirt", "ground/stone", "ground/moss"};
  // For the 2020 px sheet this is min(2000, 960) = 960 px, or 60 world units.
  const double sceneW = std::min(width - 20.0, 2.0 * 32.0 * kPixelsPerUnit - 64.0);
  double y = top;
  // Places a sprite by its pivot, not its corner: a sprite 2 units wide with pivot 0.5 at ux 3
  // starts at x0 + 48 - 16. Names absent from the index are skipped, so the scene still draws
  // without them.
  auto sprite = [&](const char* name, double ux, double uy, double x0, double y0) {
    const auto it = cells.find(name);
    if (it == cells.end()) return;
    const Cell& c = it->second;
    const double w = c.unitsW * kPixelsPerUnit, h = c.unitsH * kPixelsPerUnit;
    DrawSprite(cr, atlases.at(c.atlas).get(), c, x0 + ux * kPixelsPerUnit - c.pivotX * w,
               y0 + uy * kPixelsPerUnit - c.pivotY * h, w, h, false);
  };
  cairo_set_source_rgb(cr, 0.95, 0.78, 0.45);
  cairo_select_font_face(cr, "Noto Sans CJK JP", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, 22);
  cairo_move_to(cr, 12, y + 24);
  cairo_show_text(cr, "at game scale: ground seams (marked) and a night scene");
  y += 36;
  for (int g = 0; g < 4; ++g) {
    const auto it = cells.find(grounds[g]);
    if (it == cells.end()) continue;
    const Cell& tile = it->second;
    const double tilePx = tile.unitsW * kPixelsPerUnit;
    const double x0 = 10, y0 = y;
    cairo_save(cr);
    cairo_rectangle(cr, x0, y0, sceneW, stripPx);
    cairo_clip(cr);
    // The strip starts inside the tile so that one vertical and one horizontal seam cross it.
    const double ox = x0 - tilePx * 0.5, oy = y0 - tilePx + stripPx * 0.5;
    // Both loops step by tilePx, so the tile's unit width must be above zero, and it serves as the
    // height too. A 32-unit tile is 512 px: ox is 10 - 256 = -246, with vertical seams at 266 and
    // 778, and the horizontal seam falls on the strip's middle, y0 + 96.
    for (double ty = oy; ty < y0 + stripPx; ty += tilePx) {
      for (double tx = ox; tx < x0 + sceneW; tx += tilePx) {
        DrawSprite(cr, atlases.at(tile.atlas).get(), tile, tx, ty, tilePx, tilePx, false);
      }
    }
    if (g == 0) {
      // Drawn in list order, so later entries cover earlier ones: the ice lies under the chaser at
      // 5.5, while the flame lies over the one at 3.
      static const Placed creatures[] = {
          {"enemies/chaser/walk_0", 3, 4},
          {"enemies/fast/walk_1", 5, 2.5},
          {"enemies/tank/walk_0", 8, 5},
          {"enemies/shooter/walk_0", 11, 3},
          {"enemies/shooter/projectile", 13, 4},
          {"enemies/charger/walk_0", 15, 8},
          {"enemies/bomber/walk_0", 18, 4},
          {"enemies/laser_caster/walk_0", 22, 3},
          {"enemies/spawner/walk_0", 26, 6},
          {"enemies/minion/walk_0", 28, 7.5},
          {"enemies/minion/walk_2", 29, 6.8},
          {"enemies/champion/walk_0", 32, 5},
          {"enemies/critter/walk_0", 35, 3},
          {"bosses/warden/walk_0", 40, 7},
          {"pickups/xp_small", 13, 9},
          {"pickups/xp_medium", 14, 9.5},
          {"pickups/xp_large", 15.5, 9.6},
          {"pickups/heart", 17, 9.5},
          {"pickups/chest_closed", 19, 9.6},
          {"pickups/chest_open", 21, 9.6},
          {"pickups/devil_deal", 23, 9.5},
          {"effects/flame_0", 3, 4.2},
          {"effects/ice", 5.5, 8},
          {"enemies/chaser/walk_2", 5.5, 8.2},
          {"effects/explosion_2", 44, 3},
          {"effects/thunder_0", 46.5, 9},
          {"characters/wick/walk_0", 10, 9},
          {"guns/pistol/model", 10.5, 8.5},
          {"guns/pistol/muzzle_flash_0", 11.3, 8.5},
          {"guns/pistol/bullet", 12.2, 8.5},
          {"characters/ash/idle_0", 25, 10.5},
          {"enemies/laser_caster/laser_1", 23, 3},
          {"bosses/lantern/walk_0", 37.5, 8.5},
      };
      for (const auto& p : creatures) sprite(p.sprite, p.x, p.y, x0, y0);
      // The night: darkness over everything but a warm circle round the player.
      const double px = x0 + 10 * kPixelsPerUnit, py = y0 + 8.5 * kPixelsPerUnit;
      // Clear up to 2.5 units from the centre, then darkening to 0.88 opacity at 7 units; beyond
      // the outer circle Cairo keeps the last colour.
      cairo_pattern_t* fog = cairo_pattern_create_radial(px, py, 2.5 * kPixelsPerUnit, px, py, 7 * kPixelsPerUnit);
      cairo_pattern_add_color_stop_rgba(fog, 0, 0.02, 0.02, 0.05, 0.0);
      cairo_pattern_add_color_stop_rgba(fog, 1, 0.02, 0.02, 0.05, 0.88);
      // Only the left half, 480 px or 30 units, is darkened. Sprites further right, such as the
      // warden at 40, stay fully lit.
      cairo_rectangle(cr, x0, y0, sceneW / 2, stripPx);
      cairo_set_source(cr, fog);
      cairo_fill(cr);
      cairo_pattern_destroy(fog);
      cairo_pattern_t* warm = cairo_pattern_create_radial(px, py, 0, px, py, 4 * kPixelsPerUnit);
      cairo_pattern_add_color_stop_rgba(warm, 0, 1.0, 0.75, 0.4, 0.16);
      cairo_pattern_add_color_stop_rgba(warm, 1, 1.0, 0.75, 0.4, 0.0);
      cairo_set_source(cr, warm);
      // This paints the whole clipped strip, but the glow's alpha is zero from 4 units outward, so
      // the rest is unchanged.
      cairo_paint(cr);
      cairo_pattern_destroy(warm);
      // Drawn after the fog so that it does not dim them. The positions repeat those of the
      // matching bodies in the list above and must be changed together with them.
      static const Placed eyes[] = {
          {"enemies/chaser/eyes", 3, 4},        {"enemies/fast/eyes", 5, 2.5},   {"enemies/tank/eyes", 8, 5},
          {"enemies/shooter/eyes", 11, 3},      {"enemies/charger/eyes", 15, 8}, {"enemies/bomber/eyes", 18, 4},
          {"enemies/laser_caster/eyes", 22, 3},
      };
      for (const auto& p : eyes) sprite(p.sprite, p.x, p.y, x0, y0);
    }
    // The strip's clip has to be dropped first, since the seam marks and the label lie outside it.
    cairo_restore(cr);
    // mark where the seams run
    cairo_set_source_rgba(cr, 1, 0.4, 0.3, 0.9);
    cairo_set_line_width(cr, 1);
    for (double tx = ox + tilePx; tx < x0 + sceneW; tx += tilePx) {
      cairo_move_to(cr, tx, y0 - 4);
      cairo_line_to(cr, tx, y0);
      cairo_move_to(cr, tx, y0 + stripPx);
      cairo_line_to(cr, tx, y0 + stripPx + 4);
    }
    cairo_move_to(cr, x0 - 6, oy + tilePx);
    cairo_line_to(cr, x0, oy + tilePx);
    cairo_stroke(cr);
    cairo_set_source_rgb(cr, 0.80, 0.84, 0.92);
    cairo_set_font_size(cr, 12);
    // The label goes right of the strip, here at x 978, and moves to the strip's left end only if
    // it would start within 120 px of the sheet's right edge.
    cairo_move_to(cr, x0 + sceneW + 8 > width - 120 ? x0 + 4 : x0 + sceneW + 8, y0 + stripPx + 16);
    cairo_show_text(cr, grounds[g]);
    // The caller's scene height is computed from this same step and the 36 px heading; change them
    // together. A missing ground takes no space.
    y += stripPx + 24;
  }
  return y;
}

}  // namespace

// Returns the number of sprite cells drawn, not counting the scene. A filter that matches nothing
// still writes an image, 2020 by 10 px, and returns 0.
int DrawContactSheet(const std::filesystem::path& bakedDir, const std::filesystem::path& outFile,
                     const std::string& only) {
  const auto indexFile = bakedDir / "art" / "atlas.json";
  const nlohmann::json index = ReadJson(indexFile);
  std::map<std::string, Surface> atlases;
  for (const auto& a : index.at("atlases")) {
    const auto file = bakedDir / "art" / a.at("file").get<std::string>();
    Surface s(cairo_image_surface_create_from_png(file.c_str()));
    if (cairo_surface_status(s.get()) != CAIRO_STATUS_SUCCESS) {
      throw std::runtime_error(file.string() + ": cannot read atlas");
    }
    // Keyed by the file string exactly as the index gives it, because each sprite's atlas field is
    // looked up against it with at(), which throws if there is no match.
    atlases[a.at("file").get<std::string>()] = std::move(s);
  }

  std::map<std::string, std::vector<Cell>> groups;
  std::map<std::string, Cell> byName;
  for (const auto& s : index.at("sprites")) {
    Cell c{s.at("name"),
           s.at("atlas"),
           s.at("x"),
           s.at("y"),
           s.at("w"),
           s.at("h"),
           s.at("size").at("w"),
           s.at("size").at("h"),
           s.at("pivot").at("x"),
           s.at("pivot").at("y")};
    // Stored before the filter, so the scene can look up sprites by full name. A repeated name
    // keeps its last entry here but gets a cell for each entry in the groups.
    byName[c.name] = c;
    // A plain prefix test: "enemies/ch" keeps chaser, charger and champion.
    if (!only.empty() && c.name.rfind(only, 0) != 0) continue;
    const auto slash = c.name.find('/');
    // "enemies/chaser/walk_0" goes to group "enemies", and its label is later cut to
    // "chaser/walk_0". The map sorts the groups by name, while sprites keep index order inside
    // each.
    groups[slash == std::string::npos ? std::string("(top)") : c.name.substr(0, slash)].push_back(c);
  }

  const int columns = 10;
  const double width = columns * kCellWidth + 20;
  // First pass lays out rows to learn the height; second pass draws.
  auto layout = [&](cairo_t* cr) {
    double y = 10;
    int drawn = 0;
    for (const auto& [group, cells] : groups) {
      if (cr) {
        cairo_set_source_rgb(cr, 0.95, 0.78, 0.45);
        cairo_select_font_face(cr, "Noto Sans CJK JP", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
        cairo_set_font_size(cr, 22);
        cairo_move_to(cr, 12, y + 24);
        cairo_show_text(cr, group.c_str());
      }
      y += 36;
      double rowHeight = 0;
      int col = 0;
      for (const auto& c : cells) {
        const double zoom = ZoomFor(c);
        const double gameW = c.unitsW * kPixelsPerUnit, gameH = c.unitsH * kPixelsPerUnit;
        // Without the 48 px limit a 112 px sprite, whose zoom is about 1.6, would also get a
        // second copy and overrun the cell.
        const bool showGame = zoom >= 1.0 && gameW <= 48 && gameH <= 48;
        const double shownW = gameW * zoom, shownH = gameH * zoom;
        // The extra 42 px hold the top inset and two text lines, with baselines 20 and 7 px above
        // the cell's bottom. A 32 px square sprite at zoom 3 needs 96 + 42 = 138 px.
        const double cellH = std::max(shownH, showGame ? gameH : 0.0) + kLabelHeight + 12;
        // Wrapping happens before a cell is placed, so a group of exactly ten sprites leaves no
        // empty row. The last row's height is added after the loop.
        if (col == columns) {
          y += rowHeight;
          rowHeight = 0;
          col = 0;
        }
        const double x = 10 + col * kCellWidth;
        if (cr) {
          cairo_set_source_rgb(cr, 0.085, 0.10, 0.16);
          cairo_rectangle(cr, x + 2, y + 2, kCellWidth - 4, cellH - 4);
          cairo_fill(cr);
          cairo_surface_t* atlas = atlases.at(c.atlas).get();
          double left = x + 6;
          if (showGame) {
            DrawSprite(cr, atlas, c, left, y + 6, gameW, gameH, false);
            left += gameW + 8;
          }
          DrawSprite(cr, atlas, c, left, y + 6, shownW, shownH, zoom >= 2.0);
          cairo_set_source_rgb(cr, 0.80, 0.84, 0.92);
          cairo_select_font_face(cr, "Noto Sans CJK JP", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
          cairo_set_font_size(cr, 11);
          const auto slash = c.name.find('/');
          const std::string label = slash == std::string::npos ? c.name : c.name.substr(slash + 1);
          cairo_move_to(cr, x + 6, y + cellH - 20);
          cairo_show_text(cr, label.c_str());
          char info[96];
          std::snprintf(info, sizeof info, "%.3g x %.3g u   x%.2g", c.unitsW, c.unitsH, zoom);
          cairo_set_source_rgb(cr, 0.50, 0.55, 0.65);
          cairo_move_to(cr, x + 6, y + cellH - 7);
          cairo_show_text(cr, info);
        }
        rowHeight = std::max(rowHeight, cellH);
        ++col;
        ++drawn;
      }
      y += rowHeight + 10;
    }
    return std::pair<double, int>{y, drawn};
  };

  const auto [height, count] = layout(nullptr);
  // Mirrors DrawScene: 36 for the heading, four strips of 192 + 24, and 10 spare, 910 px in all.
  const double sceneHeight = only.empty() ? 36 + 4 * (12.0 * kPixelsPerUnit + 24) + 10 : 0.0;
  // Cairo limits an image to 32767 px a side. Past that the surface is in an error state, drawing
  // on it does nothing, and the failure shows up as the write error below.
  Surface sheet(
      cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(width), static_cast<int>(height + sceneHeight)));
  std::unique_ptr<cairo_t, CairoDeleter> cr(cairo_create(sheet.get()));
  cairo_set_source_rgb(cr.get(), 0.035, 0.045, 0.08);
  cairo_paint(cr.get());
  layout(cr.get());
  if (only.empty()) DrawScene(cr.get(), atlases, byName, height, width);
  cairo_surface_flush(sheet.get());
  if (cairo_surface_write_to_png(sheet.get(), outFile.c_str()) != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error(outFile.string() + ": cannot write");
  }
  if (!only.empty()) return count;
  // The scene also goes to a file of its own, small enough to look at without zooming out.
  auto sceneFile = outFile;
  // "sheet.png" gives "sheet_scene.png" in the same directory.
  sceneFile.replace_filename(outFile.stem().string() + "_scene.png");
  Surface scene(cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(width), static_cast<int>(sceneHeight)));
  std::unique_ptr<cairo_t, CairoDeleter> sc(cairo_create(scene.get()));
  // Shifting the sheet up by the measured height puts the scene's top at row 0; the new surface's
  // size cuts off the rest.
  cairo_set_source_surface(sc.get(), sheet.get(), 0, -height);
  cairo_paint(sc.get());
  cairo_surface_flush(scene.get());
  if (cairo_surface_write_to_png(scene.get(), sceneFile.c_str()) != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error(sceneFile.string() + ": cannot write");
  }
  return count;
}

namespace {

struct WavInfo {
  bool ok = false;
  int sampleRate = 0;
  int channels = 0;
  std::vector<std::int16_t> samples;
};

// Accepts 16-bit PCM only. A file that is missing, too short or in another format comes back with
// ok false instead of an exception. Samples stay interleaved, so their count covers all channels.
WavInfo ReadWav(const std::filesystem::path& file) {
  WavInfo info;
  std::ifstream in(file, std::ios::binary);
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto u32 = [&](std::size_t at) {
    return static_cast<std::uint32_t>(bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | bytes[at + 3] << 24);
  };
  auto u16 = [&](std::size_t at) { return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8); };
  if (bytes.size() < 44 || std::string(bytes.begin(), bytes.begin() + 4) != "RIFF") return info;
  // Chunks begin after the 12-byte RIFF header. The loop condition guarantees that the tag and
  // size can be read, and keeps the subtraction in the data branch from going below zero.
  std::size_t at = 12;
  while (at + 8 <= bytes.size()) {
    const std::string tag(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                          bytes.begin() + static_cast<std::ptrdiff_t>(at) + 4);
    const std::uint32_t size = u32(at + 4);
    if (tag == "fmt " && at + 24 <= bytes.size()) {
      if (u16(at + 8) != 1 || u16(at + 22) != 16) return info;
      info.channels = u16(at + 10);
      info.sampleRate = static_cast<int>(u32(at + 12));
    } else if (tag == "data") {
      // The declared size is capped by what the file holds: 1000 declared with 600 bytes left
      // yields 300 samples.
      const std::size_t n = std::min<std::size_t>(size, bytes.size() - at - 8) / 2;
      info.samples.resize(n);
      for (std::size_t i = 0; i < n; ++i) info.samples[i] = static_cast<std::int16_t>(u16(at + 8 + 2 * i));
      // The rate and channel count must be known by now, so a fmt chunk that follows the data
      // leaves ok false.
      info.ok = info.sampleRate > 0 && info.channels > 0;
      return info;
    }
    // Chunks are padded to even length: a size of 5 advances 8 + 5 + 1 = 14 bytes.
    at += 8 + size + (size & 1);
  }
  return info;
}

}  // namespace

// Returns the number of problem clips. A bad WAV is reported and skipped, but an unreadable index
// throws.
int ListClips(const std::filesystem::path& bakedDir, std::ostream& out) {
  const nlohmann::json index = ReadJson(bakedDir / "sound" / "clips.json");
  int problems = 0;
  char line[256];
  std::snprintf(line, sizeof line, "%-36s %9s %6s %9s %6s %s\n", "clip", "seconds", "rate", "peak dB", "clip#",
                "loop seam");
  out << line;
  double total = 0.0;
  for (const auto& c : index.at("clips")) {
    const std::string name = c.at("name");
    const auto file = bakedDir / "sound" / c.at("file").get<std::string>();
    const WavInfo wav = ReadWav(file);
    if (!wav.ok || wav.samples.empty()) {
      out << name << ": missing or unreadable " << file.string() << '\n';
      ++problems;
      continue;
    }
    // Dividing by channels turns samples into frames: 96000 samples in stereo at 48000 Hz last 1
    // second.
    const double seconds = static_cast<double>(wav.samples.size()) / wav.channels / wav.sampleRate;
    int peak = 0, full = 0;
    for (auto s : wav.samples) {
      // Widened to int first, because the magnitude of -32768 does not fit in 16 bits.
      peak = std::max(peak, std::abs(static_cast<int>(s)));
      if (s >= 32767 || s <= -32767) ++full;
    }
    // A peak of 16384 prints as -6.0. Silence has no logarithm, so it gets the marker -999.0.
    const double db = peak > 0 ? 20.0 * std::log10(peak / 32767.0) : -999.0;
    std::string seam = "-";
    const bool music = name.rfind("music/", 0) == 0;
    // The seam figures are for the reader only; a large jump does not raise the problem count.
    if (music) {
      // Compare the jump across the loop point with the signal's ordinary sample-to-sample movement.
      double typical = 0.0;
      for (std::size_t i = 1; i < wav.samples.size(); ++i) typical += std::abs(wav.samples[i] - wav.samples[i - 1]);
      typical /= static_cast<double>(wav.samples.size() - 1);
      const double jump = std::abs(wav.samples.back() - wav.samples.front());
      char s[64];
      std::snprintf(s, sizeof s, "jump %.0f (typical step %.0f)", jump, typical);
      seam = s;
    }
    // Allows one millisecond of difference: 12.000 s against an indexed 12.002 is flagged.
    if (std::abs(seconds - c.at("length").get<double>()) > 1e-3) {
      ++problems;
      seam += "  LENGTH DISAGREES WITH INDEX";
    }
    total += seconds;
    std::snprintf(line, sizeof line, "%-36s %9.3f %6d %9.1f %6d %s\n", name.c_str(), seconds, wav.sampleRate, db, full,
                  seam.c_str());
    out << line;
  }
  // The count covers the whole index, but the seconds cover readable clips only: three clips of 2
  // s with one unreadable print as 3 clips, 4.0 s.
  std::snprintf(line, sizeof line, "%zu clips, %.1f s in all\n", index.at("clips").size(), total);
  out << line;
  return problems;
}

}  // namespace runesiege::tools
