// Data files written to break the loader: numbers beyond the range of their fields or of a double, enum
// numbers that name no value, counts outside their range, and entity trees nested deeper than any file of the
// game. Each is reported with the file and the field, the field keeps its default, and the load goes on.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>

#include "engine/core/Runtime.h"
#include "engine/data/Assets.h"
#include "engine/data/JsonSceneSource.h"
#include "engine/data/Reflect.h"
#include "engine/data/TreeLoader.h"
#include "engine/testing/TestWorld.h"
#include "game/player/CharacterData.h"
#include "game/powerups/StatPowerup.h"
#include "tests/support/ScratchFolder.h"

namespace {

// The tests feed it 1, which names High, and 40 and -1, which name nothing and must leave the
// field at Low.
enum class Gear { Low = 0, High = 1 };

// One field for each kind of check: the limits of int, of a byte and of a float, an enum's names,
// a range set by hand, and a pair. Except for gear, the defaults are not zero, so a field wiped to
// zero is noticed as well as one that took the bad number. The tests repeat these defaults as
// literals, so change both together.
class Gauge : public rs::Component {
public:
    int count = 5;
    std::uint8_t small = 7;
    float level = 1;
    Gear gear = Gear::Low;
    int hearts = 3;  // 1 to 99
    rs::Vec2 at{1, 1};
};

// Points to its own kind, so a file can write one asset inside another to any depth.
class Thing : public rs::DataAsset {
public:
    Thing* next = nullptr;
};

class Recipe : public rs::DataAsset {
public:
    int portions = 2;
    float heat = 0.5f;
};

// Registered during static initialisation, before any test runs, under the names the JSON gives as
// "type". Only hearts passes a range: 1000000 fits an int and is refused only because of the 1 and
// 99 here.
const rs::Reflect<Gauge> kGauge = rs::Reflect<Gauge>("HostileGauge")
                                      .Field("count", &Gauge::count)
                                      .Field("small", &Gauge::small)
                                      .Field("level", &Gauge::level)
                                      .Field("gear", &Gauge::gear)
                                      .Field("hearts", &Gauge::hearts, 1, 99)
                                      .Field("at", &Gauge::at);
const rs::Reflect<Recipe> kRecipe =
    rs::Reflect<Recipe>("HostileRecipe").Field("portions", &Recipe::portions).Field("heat", &Recipe::heat);
const rs::Reflect<Thing> kThing = rs::Reflect<Thing>("HostileThing").Field("next", &Thing::next);
// The comma expression drops the result of ReflectEnum and yields true; the constant exists only
// so that the call runs during static initialisation.
const bool kGears = (rs::ReflectEnum<Gear>("HostileGear", {{"Low", Gear::Low}, {"High", Gear::High}}), true);

// Points the asset root at a scratch folder, so the loaders read what a test has just written
// there, and puts the game's root back afterwards.
class HostileData : public ::testing::Test {
protected:
    // The old root has to be read before SetRoot replaces it, or TearDown would have nothing to
    // restore.
    void SetUp() override {
        _gameRoot = rs::Assets::Root();
        rs::Assets::Clear();
        rs::Assets::SetRoot(_dir);
        world.runtime().SetSceneSource(&_scenes);
    }
    void TearDown() override {
        rs::Assets::Clear();
        rs::Assets::SetRoot(_gameRoot);
    }
    // The folders are made first because an ofstream does not create them. The stream is a
    // temporary, closed at the end of its statement, so the text is on disk before a loader opens
    // it. Writing the same name again replaces the old text.
    void Write(const std::string& relative, const std::string& text) {
        auto path = _dir / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }
    std::string File(const std::string& relative) const { return (_dir / relative).string(); }

    rs::testing::TestWorld world;
    rs::JsonSceneSource _scenes;
    rs::testing::ScratchFolder _scratch{"hostile"};
    // Must stay below _scratch: members are initialised in the order of declaration, and this one
    // reads its path.
    const std::filesystem::path _dir = _scratch.path();
    std::filesystem::path _gameRoot;
};

TEST_F(HostileData, ValuesOutsideTheirFieldsAreReportedAndTheDefaultsKept) {
    // The message need only be part of a log line, so several cases give just its start. Many
    // numbers are picked to look harmless once cut down: 4294967297 is 2^32 + 1 and would become 1
    // in 32 bits, 300 would become 44 in a byte, and -1 would become 255.
    struct Case {
        const char* field;
        const char* json;
        const char* message;
    } cases[] = {
        {"count", "4294967297", "expected a whole number from -2147483648 to 2147483647, found 4294967297"},
        {"count", "-9223372036854775808", "expected a whole number from -2147483648"},
        {"count", "18446744073709551615", "expected a whole number from -2147483648"},
        {"count", "1e300", "expected a whole number from -2147483648"},
        {"small", "300", "expected a whole number from 0 to 255, found 300"},
        {"small", "-1", "expected a whole number from 0 to 255, found -1"},
        {"level", "1e39", "expected a number within the range of a float, found"},
        {"gear", "40", "expected one of \"Low\", \"High\" or its number, found 40"},
        {"gear", "-1", "expected one of \"Low\", \"High\" or its number, found -1"},
        {"hearts", "1000000", "expected a number from 1 to 99, found 1000000"},
        {"hearts", "-2147483648", "expected a number from 1 to 99, found -2147483648"},
        {"at", "[1e39, 0]", "expected [x, y], found"},
    };
    for (const Case& c : cases) {
        // Each case writes the same file and several expect the same words, so an old line left in
        // the log could satisfy a later case.
        world.log().Clear();
        // The raw string ends with the opening quote of the field's name and the next piece closes
        // it. The first case gives {"type": "HostileGauge", "count": 4294967297}.
        Write("scenes/Odd.json",
              std::string(R"({"entities": [{"name": "A", "components": [{"type": "HostileGauge", ")") + c.field +
                  "\": " + c.json + "}]}]}");
        ASSERT_TRUE(world.runtime().LoadSceneNow("Odd")) << c.field << " " << c.json;
        rs::Entity* a = world.runtime().activeScene()->Find("A");
        ASSERT_NE(a, nullptr);
        const Gauge* g = a->GetComponent<Gauge>();
        ASSERT_NE(g, nullptr);
        EXPECT_TRUE(world.log().Contains(
            rs::LogLevel::Error, File("scenes/Odd.json") + ": /entities/0/components/0/" + c.field + ": " + c.message))
            << c.json << "\n"
            << world.log().Text();
        // All the fields are compared, not just the one under test, so a value that spills into a
        // neighbour is caught too.
        EXPECT_EQ(g->count, 5);
        EXPECT_EQ(g->small, 7);
        EXPECT_EQ(g->level, 1.0f);
        EXPECT_EQ(g->gear, Gear::Low);
        EXPECT_EQ(g->hearts, 3);
        EXPECT_EQ(g->at, (rs::Vec2{1, 1}));
    }
}

// The float limit is about 3.403e38, so 3.4e38 still fits. The values of level and at are not
// compared; for them the test relies on no error being logged.
TEST_F(HostileData, ValuesAtTheEdgesOfTheirRangesAreTaken) {
    Write("scenes/Edge.json", R"({"entities": [{"name": "A", "components": [{"type": "HostileGauge",
        "count": -2147483648, "small": 255, "level": 3.4e38, "gear": 1, "hearts": 99, "at": [0, -3.4e38]}]}]})");
    ASSERT_TRUE(world.runtime().LoadSceneNow("Edge"));
    EXPECT_EQ(world.log().Count(rs::LogLevel::Error), 0u) << world.log().Text();
    const Gauge* g = world.runtime().activeScene()->Find("A")->GetComponent<Gauge>();
    EXPECT_EQ(g->count, INT32_MIN);
    EXPECT_EQ(g->small, 255);
    EXPECT_EQ(g->gear, Gear::High);
    EXPECT_EQ(g->hearts, 99);
}

// A double ends near 1.8e308, so 1e999 fails while the text is parsed, before any field is looked
// at. The whole file is therefore refused, even the good portions value: assets and templates come
// back null and the scene load returns false. By contrast, 1e39 fits a double but not a float and
// costs only its own field.
TEST_F(HostileData, ANumberBeyondADoubleMakesTheFileUnreadableNotTheGame) {
    Write("data/recipes/huge.json", R"({"type": "HostileRecipe", "portions": 3, "heat": 1e999})");
    Write("scenes/Huge.json", R"({"entities": [{"name": "A", "position": [1e999, 0]}]})");
    Write("templates/huge.json", R"({"name": "T", "scale": 1e999})");

    EXPECT_EQ(rs::Assets::Load<Recipe>("recipes/huge"), nullptr);
    EXPECT_TRUE(world.log().Contains(rs::LogLevel::Error, File("data/recipes/huge.json") + ": not valid JSON"))
        << world.log().Text();
    EXPECT_FALSE(world.runtime().LoadSceneNow("Huge"));
    EXPECT_TRUE(world.log().Contains(rs::LogLevel::Error, File("scenes/Huge.json") + ": not valid JSON"));
    EXPECT_EQ(rs::Assets::LoadTemplate("huge"), nullptr);
    EXPECT_TRUE(world.log().Contains(rs::LogLevel::Error, File("templates/huge.json") + ": not valid JSON"));
}

TEST_F(HostileData, ATemplateNestedTwentyThousandDeepIsCutAtTheLimit) {
    std::string text;
    constexpr int kDepth = 20000;
    // Each turn opens an object and its children array, which the second loop closes again. With
    // the leaf, the file holds 20001 entities, one inside the other.
    for (int i = 0; i < kDepth; ++i) text += R"({"name": "N", "children": [)";
    text += R"({"name": "Leaf"})";
    for (int i = 0; i < kDepth; ++i) text += "]}";
    Write("templates/deep.json", text);

    rs::Entity* root = rs::Assets::LoadTemplate("deep");
    ASSERT_NE(root, nullptr);
    // The root counts as 1 and each first child adds one, so the result is the number of entities
    // on the chain that was kept.
    int depth = 1;
    for (const rs::Entity* e = root; !e->children().empty(); e = e->children().front()) ++depth;
    EXPECT_EQ(depth, rs::TreeLoader::kMaxDepth);
    EXPECT_TRUE(world.log().Contains(rs::LogLevel::Error, File("templates/deep.json")));
    // Here the limit is written out as 64, while the check above uses the constant; a new limit
    // means looking at both.
    EXPECT_TRUE(world.log().Contains(rs::LogLevel::Error, "nested more than 64 deep")) << world.log().Text();
}

TEST_F(HostileData, AnErrorShowsTheStartOfADeepValueWithoutWalkingAllOfIt) {
    // The brackets balance, so this is valid JSON and the scene loads; only the count field is
    // wrong, being an array.
    std::string deep(100000, '[');
    deep += std::string(100000, ']');
    Write("scenes/Deep.json",
          std::string(R"({"entities": [{"name": "A", "components": [{"type": "HostileGauge", "count": )") + deep +
              "}]}]}");
    ASSERT_TRUE(world.runtime().LoadSceneNow("Deep"));
    // The value is shown as five brackets from each end with dots between, not as 200000
    // characters. The failure text is cut to 400 characters for the same reason.
    EXPECT_TRUE(world.log().Contains(rs::LogLevel::Error,
                                     "/count: expected a whole number from -2147483648 to "
                                     "2147483647, found [[[[[...]]]]]"))
        << world.log().Text().substr(0, 400);
}

}  // namespace

namespace {

// The game's own data kinds, given the numbers that broke them: a stat change of type 40 would have written
// past the stats, and a character of a billion hit points would have made a heart entity for each.
TEST_F(HostileData, AGameAssetsEnumAndCountsAreCheckedAtLoad) {
    // The second entry is valid and follows the bad one, which shows that reading the list goes on
    // after an error.
    Write("data/powerups/odd.json", R"({"type": "StatPowerup", "statChanges": [
        {"type": 40, "isFlatMod": true, "flatValue": 1}, {"type": 15, "isFlatMod": true, "flatValue": 1}]})");
    Write("data/characters/odd.json", R"({"type": "CharacterData", "startHP": 1000000000})");
    Write("data/characters/low.json", R"({"type": "CharacterData", "startHP": -2147483648})");

    auto* powerup = rs::Assets::Load<corvid::PowerupSystem::StatPowerup>("powerups/odd");
    ASSERT_NE(powerup, nullptr);
    ASSERT_EQ(powerup->statChanges.size(), 2u);
    EXPECT_EQ(powerup->statChanges[0].type, StatType{}) << "the default stat, not 40";
    EXPECT_EQ(powerup->statChanges[1].type, StatType::MaxHP);
    // Stops after the first name in the list, so adding further stats does not break the check.
    EXPECT_TRUE(world.log().Contains(
        rs::LogLevel::Error, File("data/powerups/odd.json") + ": /statChanges/0/type: expected one of \"FireRate\""))
        << world.log().Text();

    // One value lies above the range and one below it; both must leave the default of 3.
    for (const char* name : {"odd", "low"}) {
        auto* character = rs::Assets::Load<corvid::Player::CharacterData>(std::string("characters/") + name);
        ASSERT_NE(character, nullptr);
        EXPECT_EQ(character->startHP, 3) << name;
        EXPECT_TRUE(world.log().Contains(rs::LogLevel::Error, File(std::string("data/characters/") + name + ".json") +
                                                                  ": /startHP: expected a number from 1 to 99"))
            << world.log().Text();
    }
}

}  // namespace

namespace {

TEST_F(HostileData, DataAssetsWrittenInsideEachOtherStopAtTheLimit) {
    // A powerup whose prerequisite is written out in place, whose prerequisite is too, a hundred thousand deep.
    constexpr int kDepth = 100000;
    std::string text;
    // Each turn leaves a "next" open for the following object, and the innermost one gets null.
    for (int i = 0; i < kDepth; ++i) text += R"({"type": "HostileThing", "next": )";
    text += "null";
    for (int i = 0; i < kDepth; ++i) text += "}";
    Write("data/things/deep.json", text);
    Thing* thing = rs::Assets::Load<Thing>("things/deep");
    ASSERT_NE(thing, nullptr);
    // Starts at 1 for the asset of the file itself; the 32 allowed inside it bring the count to
    // 33.
    int depth = 1;
    for (const Thing* t = thing; t->next; t = t->next) ++depth;
    EXPECT_EQ(depth, 33) << "the file's own asset and 32 written inside it";
    EXPECT_TRUE(world.log().Contains(rs::LogLevel::Error, "written inside each other more than 32 deep"))
        << world.log().Text().substr(0, 300);
}

}  // namespace
