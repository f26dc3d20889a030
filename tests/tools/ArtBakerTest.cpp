// The art baker: broken drawings fail by name, packed rectangles never overlap, the index says what the
// drawings say.

#include "tools/art/AtlasBaker.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>

#include "tests/support/ScratchFolder.h"

namespace runesiege::tools {
namespace {

namespace fs = std::filesystem;

// Bakes small drawings written on the spot into atlases and checks the outcome three ways: the
// exception a bad drawing raises, the rectangles the bake returns, and the atlas.json it leaves on
// disk. The fixture gives every test its own scratch folder with an art folder for input and an
// out folder for output. Tests fill the first through Write, mostly with rectangles from Box, then
// call BakeAtlases or run the command-line tool. The last test bakes the game's own art folder
// instead, but still writes to the scratch one.
class ArtBakerTest : public ::testing::Test {
 protected:
  // Only the input folder is made here; the bake creates the output folder itself, once every
  // drawing has been rasterized and found to fit a page.
  void SetUp() override { fs::create_directories(art()); }

  fs::path art() const { return _root / "art"; }
  fs::path out() const { return _root / "out"; }

  void Write(const std::string& name, const std::string& text) const {
    fs::create_directories((art() / name).parent_path());
    // The stream is a temporary, so the file is flushed and closed when this statement ends and a
    // bake may read it straight away.
    std::ofstream(art() / name) << text;
  }
  // `rootExtra` is pasted right behind the height attribute, so it must begin with a space.
  static std::string Box(int w, int h, const std::string& rootExtra = "") {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(w) + "\" height=\"" +
           std::to_string(h) + "\"" + rootExtra + "><rect width=\"" + std::to_string(w) + "\" height=\"" +
           std::to_string(h) + "\" fill=\"#f80\"/></svg>";
  }

 private:
  // Must stay declared before _root, which is initialized from its path; the folder goes when the
  // fixture does.
  rs::testing::ScratchFolder _scratch{"artbake"};
  const fs::path _root = _scratch.path();
};

struct BrokenCase {
  const char* label;
  const char* text;
  const char* complaint;  // part of the message besides the file name
};

TEST_F(ArtBakerTest, BrokenDrawingFailsNamingTheFile) {
  const std::array cases = {
      BrokenCase{"unclosed element", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"8\" height=\"8\"><rect", "SVG"},
      BrokenCase{"not xml at all", "this is not a drawing", "SVG"},
      BrokenCase{"no size", "<svg xmlns=\"http://www.w3.org/2000/svg\"><rect width=\"4\" height=\"4\"/></svg>",
                 "width and a height"},
      BrokenCase{"pivot outside",
                 "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"8\" height=\"8\" "
                 "data-pivot=\"0.5 1.5\"/>",
                 "data-pivot"},
      BrokenCase{"pivot short",
                 "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"8\" height=\"8\" "
                 "data-pivot=\"0.5\"/>",
                 "data-pivot"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // Clears the previous case's drawings; Write makes the folders again.
    fs::remove_all(art());
    // A sound drawing beside the broken one, so the message has to pick out the right file.
    Write("good/a.svg", Box(8, 8));
    Write("enemies/bad_one.svg", c.text);
    try {
      BakeAtlases(art(), out());
      ADD_FAILURE() << "bake succeeded";
    } catch (const std::runtime_error& e) {
      const std::string message = e.what();
      EXPECT_NE(message.find("enemies/bad_one.svg"), std::string::npos) << message;
      EXPECT_NE(message.find(c.complaint), std::string::npos) << message;
    }
  }
}

TEST_F(ArtBakerTest, CommandLineExitsWithFailureAndNamesTheFile) {
  Write("ok.svg", Box(8, 8));
  Write("ui/broken_panel.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"8\"");
  // popen reads standard output only, so standard error is merged into it to catch the complaint
  // wherever it is printed.
  const std::string command =
      std::string(RUNESIEGE_ARTBAKE_EXE) + " " + art().string() + " " + out().string() + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string output;
  char buffer[256];
  while (fgets(buffer, sizeof buffer, pipe)) output += buffer;
  // This is a wait status rather than the bare exit code, so it is only compared with zero.
  const int status = pclose(pipe);
  EXPECT_NE(status, 0);
  EXPECT_NE(output.find("ui/broken_panel.svg"), std::string::npos) << output;
  EXPECT_FALSE(fs::exists(out() / "atlas.json"));
}

// Sprites of many sizes forced onto small pages, so that packing spills over several atlases.
TEST_F(ArtBakerTest, RectanglesStayInsideTheirAtlasAndNeverOverlap) {
  // Ends at 20, five widths times four heights, which is also the number of sprites expected back.
  int n = 0;
  for (int w : {3, 8, 17, 30, 61}) {
    for (int h : {5, 12, 40, 60}) Write("set/s" + std::to_string(n++) + ".svg", Box(w, h));
  }
  BakeOptions options;
  options.scale = 2;
  // The largest drawing, 61 by 60, becomes 122 by 120 pixels at scale 2. That leaves 6 pixels of
  // width, so padding on both sides fits only up to 3.
  options.maxAtlasSize = 128;
  const BakeResult result = BakeAtlases(art(), out(), options);
  ASSERT_EQ(result.sprites.size(), static_cast<std::size_t>(n));
  // The sprites cover 238 * 234 = 55692 pixels and a page holds at most 128 * 128 = 16384, so at
  // least four pages are needed.
  EXPECT_GT(result.atlases.size(), 1u);
  for (std::size_t i = 0; i < result.sprites.size(); ++i) {
    const auto& a = result.sprites[i];
    const auto& page = result.atlases.at(static_cast<std::size_t>(a.atlas));
    EXPECT_TRUE(a.x >= options.padding && a.y >= options.padding && a.x + a.w <= page.width - options.padding &&
                a.y + a.h <= page.height - options.padding)
        << a.name;
    EXPECT_TRUE(fs::exists(out() / page.file));
    for (std::size_t j = i + 1; j < result.sprites.size(); ++j) {
      const auto& b = result.sprites[j];
      // Positions are relative to their own page, so sprites on different pages may share
      // coordinates.
      if (a.atlas != b.atlas) continue;
      // Padding belongs to each sprite: two sprites must keep at least `padding` pixels apart.
      const int p = options.padding;
      // One clear gap along either axis is enough. With padding 2, a sprite at x 2 and 6 wide
      // needs its right-hand neighbour at x 10 or beyond.
      const bool apart = a.x + a.w + p <= b.x || b.x + b.w + p <= a.x || a.y + a.h + p <= b.y || b.y + b.h + p <= a.y;
      EXPECT_TRUE(apart) << a.name << " and " << b.name;
    }
  }
}

TEST_F(ArtBakerTest, IndexRecordsWorldSizePivotSliceAndAnimations) {
  Write("enemies/chaser/walk_0.svg", Box(16, 24, " data-pivot=\"0.5 0.9\""));
  Write("enemies/chaser/walk_1.svg", Box(16, 24, " data-pivot=\"0.5 0.9\""));
  Write("ui/panel.svg", Box(48, 32, " data-slice=\"8 6 8 6\""));
  BakeAtlases(art(), out());
  nlohmann::json index;
  std::ifstream(out() / "atlas.json") >> index;
  std::map<std::string, nlohmann::json> byName;
  for (const auto& s : index.at("sprites")) byName[s.at("name")] = s;
  ASSERT_EQ(byName.size(), 3u);
  const auto& walk = byName.at("enemies/chaser/walk_0");
  // World size comes from the drawing's own size at 16 pixels a unit, whatever the raster scale:
  // 16 / 16 = 1 and 24 / 16 = 1.5.
  EXPECT_DOUBLE_EQ(walk.at("size").at("w").get<double>(), 1.0);
  EXPECT_DOUBLE_EQ(walk.at("size").at("h").get<double>(), 1.5);
  EXPECT_EQ(walk.at("w").get<int>(), 32);  // rasterized at twice the drawing's size
  EXPECT_DOUBLE_EQ(walk.at("pivot").at("y").get<double>(), 0.9);
  // Slice borders are stored in atlas pixels, so the drawing's 8 doubles to 16.
  EXPECT_EQ(byName.at("ui/panel").at("slice").at("left").get<int>(), 16);
  // The key is the sprite name without its underscore and number, and the frames keep the sorted
  // file order.
  EXPECT_EQ(index.at("animations").at("enemies/chaser/walk"),
            nlohmann::json({"enemies/chaser/walk_0", "enemies/chaser/walk_1"}));
}

// The shipped art set: every drawing bakes, and it packs without overlaps.
TEST_F(ArtBakerTest, GameArtBakesCleanly) {
  const fs::path gameArt = fs::path(RUNESIEGE_SOURCE_DIR) / "assets" / "art";
  const BakeResult result = BakeAtlases(gameArt, out());
  // With no sprites the loops below would check nothing and the test would pass.
  ASSERT_FALSE(result.sprites.empty());
  for (std::size_t i = 0; i < result.sprites.size(); ++i) {
    for (std::size_t j = i + 1; j < result.sprites.size(); ++j) {
      const auto& a = result.sprites[i];
      const auto& b = result.sprites[j];
      if (a.atlas != b.atlas) continue;
      // Touching rectangles pass here; unlike the packing test above, this one asks for no padding
      // between them.
      EXPECT_TRUE(a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y || b.y + b.h <= a.y)
          << a.name << " overlaps " << b.name;
    }
  }
}

}  // namespace
}  // namespace runesiege::tools
