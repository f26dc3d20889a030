/*
 * Checks how an atlas index is read: what a good one yields, and how faults in the JSON, in a
 * field or in a page picture are reported. The fixture has already loaded the good test atlas, so
 * its page pictures lie in the folder and an index written by a test can refer to them. Most tests
 * write such an index, load it, and look at the result and at the log.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "RenderFixture.h"

namespace rs::testing {
namespace {

class AtlasIndex : public RenderFixture {
protected:
    // Writes an index with one sprite, changed by `edit`, and loads it.
    bool LoadEdited(const std::function<void(nlohmann::json&)>& edit) {
        // Apart from the edit the entry is meant to be valid, so that a reported fault comes from
        // the edit alone. Pivot y is 1, the upper end of what is allowed; one of the cases below
        // goes past it with 1.5.
        nlohmann::json index = {{"atlases", {{{"file", "atlas_0.png"}, {"width", 80}, {"height", 16}}}},
                                {"sprites",
                                 {{{"name", "bad/one"},
                                   {"atlas", "atlas_0.png"},
                                   {"x", 0},
                                   {"y", 0},
                                   {"w", 16},
                                   {"h", 16},
                                   {"pivot", {{"x", 0.5}, {"y", 1}}},
                                   {"size", {{"w", 1}, {"h", 1}}}}}}};
        edit(index);
        std::ofstream(folder.path() / "bad.json") << index.dump();
        // Errors from an earlier load must not satisfy the checks on this one.
        world.log().Clear();
        return render.LoadAtlas(folder.path() / "bad.json");
    }
};

TEST_F(AtlasIndex, TheTestAtlasLoads) {
    EXPECT_EQ(render.atlas().spriteCount(), 6u);
    const Sprite* s = render.FindSprite("test/green");
    EXPECT_EQ(s->x, 16);
    // Texture coordinates are pixels over the page width: 16 / 80 = 0.2 and 32 / 80 = 0.4.
    EXPECT_FLOAT_EQ(s->u0, 0.2f);
    EXPECT_FLOAT_EQ(s->u1, 0.4f);
    EXPECT_EQ(s->size, (Vec2{1, 1}));
    ASSERT_NE(render.atlas().FindAnimation("test/cycle"), nullptr);
    EXPECT_EQ(render.atlas().FindAnimation("test/cycle")->size(), 3u);
}

TEST_F(AtlasIndex, FaultsNameTheFileAndTheField) {
    using J = nlohmann::json;
    // The field is the path the log has to name. A sprite that runs off its page is reported at
    // its width: 70 + 16 = 86 is more than the 80 pixels of the page.
    struct Case {
        const char* field;
        std::function<void(J&)> edit;
    } cases[] = {
        {"/sprites/0/w", [](J& j) { j["sprites"][0].erase("w"); }},
        {"/sprites/0/h", [](J& j) { j["sprites"][0]["h"] = "tall"; }},
        {"/sprites/0/x", [](J& j) { j["sprites"][0]["x"] = -1; }},
        {"/sprites/0/pivot/y", [](J& j) { j["sprites"][0]["pivot"]["y"] = 1.5; }},
        {"/sprites/0/size/w", [](J& j) { j["sprites"][0]["size"]["w"] = 0; }},
        {"/sprites/0/name", [](J& j) { j["sprites"][0]["name"] = ""; }},
        {"/sprites/0/atlas", [](J& j) { j["sprites"][0]["atlas"] = "atlas_9.png"; }},
        {"/sprites/0/w", [](J& j) { j["sprites"][0]["x"] = 70; }},  // runs off the page
        {"/sprites", [](J& j) { j["sprites"] = J::object(); }},
        {"/atlases/0/width", [](J& j) { j["atlases"][0]["width"] = 0; }},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(LoadEdited(c.edit)) << c.field;
        EXPECT_TRUE(world.log().Contains(LogLevel::Error, "bad.json")) << world.log().Text();
        // The colon ends the path, so "/sprites" is not satisfied by an error about
        // "/sprites/0/w".
        EXPECT_TRUE(world.log().Contains(LogLevel::Error, std::string(c.field) + ":")) << world.log().Text();
    }
}

TEST_F(AtlasIndex, AFaultySpriteIsSkippedAndTheRestLoads) {
    EXPECT_FALSE(LoadEdited([](nlohmann::json& j) {
        // The copy is made before the size is erased, so the second sprite stays whole. The load
        // still returns false, although that sprite can be used.
        j["sprites"].push_back(j["sprites"][0]);
        j["sprites"][1]["name"] = "good/two";
        j["sprites"][0].erase("size");
    }));
    EXPECT_FALSE(render.HasSprite("bad/one"));
    EXPECT_TRUE(render.HasSprite("good/two"));
}

TEST_F(AtlasIndex, UnreadableFilesAreOneError) {
    std::ofstream(folder.path() / "broken.json") << "{ not json";
    EXPECT_FALSE(render.LoadAtlas(folder.path() / "broken.json"));
    EXPECT_FALSE(render.LoadAtlas(folder.path() / "absent.json"));
    // One error for each of the two loads, and none left over from the fixture's own load.
    EXPECT_EQ(world.log().Count(LogLevel::Error), 2u) << world.log().Text();
    EXPECT_TRUE(world.log().Contains("broken.json"));
    EXPECT_TRUE(world.log().Contains("absent.json"));
}

TEST_F(AtlasIndex, AMissingPagePictureNamesThePicture) {
    // The index is sound JSON but its sprite names a page that is not in the folder, so the error
    // must name the picture and not just the index.
    nlohmann::json index = {{"sprites",
                             {{{"name", "x"},
                               {"atlas", "atlas_7.png"},
                               {"x", 0},
                               {"y", 0},
                               {"w", 16},
                               {"h", 16},
                               {"size", {{"w", 1}, {"h", 1}}}}}}};
    std::ofstream(folder.path() / "nopage.json") << index.dump();
    EXPECT_FALSE(render.LoadAtlas(folder.path() / "nopage.json"));
    EXPECT_TRUE(world.log().Contains(LogLevel::Error, "atlas_7.png")) << world.log().Text();
}

TEST_F(AtlasIndex, AMissingSpriteIsOneLogLineAndAMagentaSquare) {
    world.log().Clear();
    SpriteRenderer* a = AddSprite("enemies/nothing", {0, 0});
    AddSprite("enemies/nothing", {2, 0});
    world.Step(3);
    ASSERT_NE(a->sprite, nullptr);
    std::size_t lines = 0;
    // Adds 1 for each line that holds the quoted name. Two renderers and three frames ask for the
    // same missing sprite, yet it may be logged once only.
    for (const auto& line : world.log().lines()) lines += line.text.find("\"enemies/nothing\"") != std::string::npos;
    EXPECT_EQ(lines, 1u) << world.log().Text();
    // Both renderers draw the magenta substitute: x 0 is pixel 160 and x 2 is pixel 200.
    EXPECT_TRUE(ColorNear(render.PixelAt(160, 90), {1, 0, 1, 1}));
    EXPECT_TRUE(ColorNear(render.PixelAt(200, 90), {1, 0, 1, 1}));
}

}  // namespace
}  // namespace rs::testing
