#include "tools/art/AtlasBaker.h"

#include "tools/art/SvgSprite.h"

#include <stb_image_write.h>
#include <stb_rect_pack.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <future>
#include <stdexcept>
#include <string_view>
#include <thread>

namespace runesiege::tools {
namespace {

constexpr double kPixelsPerUnit = 16.0;

std::vector<std::filesystem::path> FindDrawings(const std::filesystem::path& root) {
  if (!std::filesystem::is_directory(root)) throw std::runtime_error(root.string() + ": art folder not found");
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (entry.is_regular_file() && entry.path().extension() == ".svg") files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

// "207 drawings (bosses 6, characters 20, ...)": the drawings found, by top-level folder.
std::string DescribeDrawings(const std::filesystem::path& root, const std::vector<std::filesystem::path>& files) {
  std::vector<std::pair<std::string, int>> folders;  // files are sorted, so each folder's drawings are together
  for (const auto& file : files) {
    const auto rel = std::filesystem::relative(file, root);
    const std::string folder = rel.has_parent_path() ? rel.begin()->string() : std::string(".");
    if (folders.empty() || folders.back().first != folder) folders.emplace_back(folder, 0);
    ++folders.back().second;
  }
  std::string text = std::to_string(files.size()) + " drawings to draw (";
  for (std::size_t i = 0; i < folders.size(); ++i) {
    text += (i ? ", " : "") + folders[i].first + " " + std::to_string(folders[i].second);
  }
  return text + ")";
}

std::string SpriteName(const std::filesystem::path& root, const std::filesystem::path& file) {
  auto rel = std::filesystem::relative(file, root);
  rel.replace_extension();
  return rel.generic_string();
}

// Rasterizes in parallel; the result order follows `files`, so the bake does not depend on thread timing.
std::vector<SvgSprite> RasterizeAll(const std::filesystem::path& root, const std::vector<std::filesystem::path>& files,
                                    int scale) {
  std::vector<SvgSprite> sprites(files.size());
  const unsigned workers = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
  std::vector<std::future<void>> jobs;
  for (unsigned w = 0; w < workers; ++w) {
    jobs.push_back(std::async(std::launch::async, [&, w] {
      for (std::size_t i = w; i < files.size(); i += workers) {
        sprites[i] = RasterizeSvg(files[i], SpriteName(root, files[i]), scale);
      }
    }));
  }
  // get() rethrows; report the first failing file in file order rather than whichever thread finished first.
  std::string firstError;
  for (auto& job : jobs) {
    try {
      job.get();
    } catch (const std::exception& e) {
      if (firstError.empty() || std::string(e.what()) < firstError) firstError = e.what();
    }
  }
  if (!firstError.empty()) throw std::runtime_error(firstError);
  return sprites;
}

// Copies a sprite into the page and repeats its outermost pixels one ring outwards, so that filtered sampling
// at the sprite's edge (and across the seam of a repeating ground tile) never picks up a neighbour.
void Blit(std::vector<std::uint8_t>& page, int pageWidth, int pageHeight, const SvgSprite& s, int x0, int y0) {
  for (int y = -1; y <= s.height; ++y) {
    const int ty = y0 + y;
    if (ty < 0 || ty >= pageHeight) continue;
    const int sy = std::clamp(y, 0, s.height - 1);
    for (int x = -1; x <= s.width; ++x) {
      const int tx = x0 + x;
      if (tx < 0 || tx >= pageWidth) continue;
      const int sx = std::clamp(x, 0, s.width - 1);
      const std::uint8_t* src = &s.rgba[(static_cast<std::size_t>(sy) * s.width + sx) * 4];
      std::copy(src, src + 4, &page[(static_cast<std::size_t>(ty) * pageWidth + tx) * 4]);
    }
  }
}

// The folders of the drawings the battle's world draws (its sprite layers). They are packed first, so that they
// share one page as long as they fit: a layer whose sprites come from one page is one draw call, whatever the
// order of its sprites. The interface's drawings (icons, panels, the title) fill the rest.
bool DrawnInTheWorld(const std::string& name) {
  static constexpr std::string_view kWorldFolders[] = {"bosses", "characters", "effects", "enemies",
                                                       "ground", "guns",       "pickups", "summons"};
  const std::string_view folder = std::string_view(name).substr(0, name.find('/'));
  return std::find(std::begin(kWorldFolders), std::end(kWorldFolders), folder) != std::end(kWorldFolders);
}

int NextPowerOfTwo(int v) {
  int p = 1;
  while (p < v) p *= 2;
  return p;
}

}  // namespace

BakeResult BakeAtlases(const std::filesystem::path& artRoot, const std::filesystem::path& outDir,
                       const BakeOptions& options) {
  const auto files = FindDrawings(artRoot);
  const auto report = [&](const std::string& line) {
    if (options.progress) options.progress(line);
  };
  report(DescribeDrawings(artRoot, files));
  std::vector<SvgSprite> sprites = RasterizeAll(artRoot, files, options.scale);

  const int size = options.maxAtlasSize;
  const int pad = options.padding;
  for (std::size_t i = 0; i < sprites.size(); ++i) {
    if (sprites[i].width + pad > size || sprites[i].height + pad > size) {
      throw std::runtime_error(files[i].string() + ": drawing does not fit in a " + std::to_string(size) +
                               " pixel atlas");
    }
  }

  std::filesystem::create_directories(outDir);
  for (const auto& entry : std::filesystem::directory_iterator(outDir)) {
    const auto fname = entry.path().filename().string();
    if (fname.rfind("atlas", 0) == 0) std::filesystem::remove(entry.path());
  }

  BakeResult result;
  result.sprites.resize(sprites.size());
  std::vector<bool> placed(sprites.size(), false);
  std::size_t remaining = sprites.size();
  nlohmann::json index;
  index["pixelsPerUnit"] = kPixelsPerUnit;
  index["scale"] = options.scale;
  index["atlases"] = nlohmann::json::array();

  while (remaining > 0) {
    // The world's drawings first, then the rest into the room they leave.
    std::vector<stbrp_rect> world, rest;
    for (std::size_t i = 0; i < sprites.size(); ++i) {
      if (placed[i]) continue;
      stbrp_rect r{};
      r.id = static_cast<int>(i);
      r.w = sprites[i].width + pad;
      r.h = sprites[i].height + pad;
      (DrawnInTheWorld(sprites[i].name) ? world : rest).push_back(r);
    }
    // The page keeps `pad` pixels free on its top and left edges as well, so every sprite has padding all round.
    std::vector<stbrp_node> nodes(static_cast<std::size_t>(size));
    stbrp_context context;
    stbrp_init_target(&context, size - pad, size - pad, nodes.data(), static_cast<int>(nodes.size()));
    stbrp_pack_rects(&context, world.data(), static_cast<int>(world.size()));
    stbrp_pack_rects(&context, rest.data(), static_cast<int>(rest.size()));
    std::vector<stbrp_rect> rects = std::move(world);
    rects.insert(rects.end(), rest.begin(), rest.end());

    const int page = static_cast<int>(result.atlases.size());
    int usedHeight = 0;
    int onPage = 0;
    for (const auto& r : rects) {
      if (!r.was_packed) continue;
      ++onPage;
      const auto i = static_cast<std::size_t>(r.id);
      placed[i] = true;
      --remaining;
      result.sprites[i] = PackedRect{sprites[i].name, page, r.x + pad, r.y + pad, sprites[i].width, sprites[i].height};
      usedHeight = std::max(usedHeight, r.y + r.h + pad);
    }
    const int height = std::min(size, NextPowerOfTwo(usedHeight));
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size) * height * 4, 0);
    for (std::size_t i = 0; i < sprites.size(); ++i) {
      const auto& p = result.sprites[i];
      if (placed[i] && p.atlas == page && p.w > 0) Blit(pixels, size, height, sprites[i], p.x, p.y);
    }
    AtlasPage atlas{"atlas_" + std::to_string(page) + ".png", size, height};
    const auto path = outDir / atlas.file;
    if (!stbi_write_png(path.c_str(), size, height, 4, pixels.data(), size * 4)) {
      throw std::runtime_error(path.string() + ": cannot write atlas");
    }
    report(atlas.file + ": " + std::to_string(onPage) + " sprites, " + std::to_string(size) + "x" +
           std::to_string(height));
    index["atlases"].push_back({{"file", atlas.file}, {"width", atlas.width}, {"height", atlas.height}});
    result.atlases.push_back(atlas);
  }

  nlohmann::json list = nlohmann::json::array();
  nlohmann::json animations = nlohmann::json::object();
  for (std::size_t i = 0; i < sprites.size(); ++i) {
    const auto& s = sprites[i];
    const auto& p = result.sprites[i];
    nlohmann::json entry = {
        {"name", s.name},
        {"atlas", result.atlases[static_cast<std::size_t>(p.atlas)].file},
        {"x", p.x},
        {"y", p.y},
        {"w", p.w},
        {"h", p.h},
        {"pivot", {{"x", s.pivotX}, {"y", s.pivotY}}},
        {"size", {{"w", s.sourceWidth / kPixelsPerUnit}, {"h", s.sourceHeight / kPixelsPerUnit}}},
        {"scale", s.scale},
    };
    if (s.slice) {
      const int k = s.scale;
      entry["slice"] = {{"left", s.slice->left * k},
                        {"top", s.slice->top * k},
                        {"right", s.slice->right * k},
                        {"bottom", s.slice->bottom * k}};
    }
    list.push_back(entry);
    // Frames named <anim>_<index> form an animation; the files sort by name, so frames arrive in order
    // as long as indices have the same number of digits.
    const auto underscore = s.name.rfind('_');
    if (underscore != std::string::npos && underscore + 1 < s.name.size() &&
        s.name.find_first_not_of("0123456789", underscore + 1) == std::string::npos) {
      animations[s.name.substr(0, underscore)].push_back(s.name);
    }
  }
  index["sprites"] = list;
  index["animations"] = animations;

  std::ofstream out(outDir / "atlas.json");
  out << index.dump(1) << '\n';
  if (!out) throw std::runtime_error((outDir / "atlas.json").string() + ": cannot write index");
  return result;
}

}  // namespace runesiege::tools
