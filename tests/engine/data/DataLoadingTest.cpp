// Loading scenes, templates and data assets from JSON: field kinds, references, bound events, copies of
// templates, and the error messages that name the file, the place in it and what was expected.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Runtime.h"
#include "engine/data/Assets.h"
#include "engine/data/JsonSceneSource.h"
#include "engine/data/Reflect.h"
#include "engine/testing/TestWorld.h"
#include "tests/support/ScratchFolder.h"

namespace {

enum class Flavour { Sweet, Sour };

// A plain struct read by value inside a list. Its field "type" has the same name as the key that
// picks the class of a component or data asset, and must be read here as ordinary text.
struct Loot {
    std::string item;
    int count = 0;
    std::string type;
};

// A data asset that can refer to another one, or to itself, through next. It does not delete what
// next points to: the same asset may be reached from several places.
class Thing : public rs::DataAsset {
public:
    std::string label;
    Thing* next = nullptr;
};

class ShinyThing : public Thing {
public:
    float shine = 0;
};

// The receiving end of references and bound events. It records calls so that tests can tell which
// bound method ran, how often and with what argument.
class Target : public rs::Component {
public:
    int hits = 0;
    int lastAmount = 0;
    void Hit() { ++hits; }
    void HitBy(int amount) {
        ++hits;
        lastAmount = amount;
    }
    /// Takes its text by reference, as a pool's name is taken.
    void Name(const std::string& text) { names.push_back(text); }
    std::vector<std::string> names;
};

// Holds one field of each kind the loader is tested with: numbers, text, vectors, a colour, an
// enum, a list of structs, references, a data asset and events with and without an argument.
class Probe : public rs::Component {
public:
    int count = 0;
    float speed = 1;
    std::string title;
    rs::Vec2 offset;
    rs::Color tint;
    Flavour flavour = Flavour::Sweet;
    std::vector<Loot> loot;
    rs::Ref<Target> target;
    rs::Ref<rs::Entity> friendEntity;
    Thing* thing = nullptr;
    rs::Event<> onPoke;
    rs::Event<int> onAmount;
    int targetHitsSeenInAwake = -1;
    // Tells three cases apart: -1 means Awake has not run, -2 that it ran with no target set, and
    // any other value is what the target's hits were at that moment.
    void Awake() override { targetHitsSeenInAwake = target ? target->hits : -2; }
};

// These objects are initialised at start-up in the order they are written, so the descriptions are
// in place before a test loads anything, and Thing is described before ShinyThing names it as its
// base.
const rs::Reflect<Loot> kLoot =
    rs::Reflect<Loot>("Loot").Field("item", &Loot::item).Field("count", &Loot::count).Field("type", &Loot::type);
const rs::Reflect<Thing> kThing = rs::Reflect<Thing>("Thing").Field("label", &Thing::label).Field("next", &Thing::next);
const rs::Reflect<ShinyThing> kShiny =
    rs::Reflect<ShinyThing>("ShinyThing").Base<Thing>().Field("shine", &ShinyThing::shine);
const rs::Reflect<Target> kTarget = rs::Reflect<Target>("Target")
                                        .Field("hits", &Target::hits)
                                        .Method("Hit", &Target::Hit)
                                        .Method("HitBy", &Target::HitBy)
                                        .Method("Name", &Target::Name);
const rs::Reflect<Probe> kProbe = rs::Reflect<Probe>("Probe")
                                      .Field("count", &Probe::count)
                                      .Field("speed", &Probe::speed)
                                      .Field("title", &Probe::title)
                                      .Field("offset", &Probe::offset)
                                      .Field("tint", &Probe::tint)
                                      .Field("flavour", &Probe::flavour)
                                      .Field("loot", &Probe::loot)
                                      .Field("target", &Probe::target)
                                      .Field("friendEntity", &Probe::friendEntity)
                                      .Field("thing", &Probe::thing)
                                      .Field("onPoke", &Probe::onPoke)
                                      .Field("onAmount", &Probe::onAmount);
// The comma expression throws away the result of ReflectEnum and yields true. The variable exists
// just to make the call run at start-up, like the objects above.
const bool kFlavours =
    (rs::ReflectEnum<Flavour>("Flavour", {{"Sweet", Flavour::Sweet}, {"Sour", Flavour::Sour}}), true);

class DataLoading : public ::testing::Test {
protected:
    void SetUp() override {
        // The asset root and the loaded assets are shared by the whole process, so the old root is
        // saved for TearDown. Clearing makes sure that an asset loaded by an earlier test is not
        // handed out in place of a file written here.
        _gameRoot = rs::Assets::Root();
        rs::Assets::Clear();
        rs::Assets::SetRoot(_dir);
        world.runtime().SetSceneSource(&_scenes);
    }
    void TearDown() override {
        // Drops the assets read from the scratch folder, so that a later test asking for the same
        // path does not get them.
        rs::Assets::Clear();
        rs::Assets::SetRoot(_gameRoot);  // the tests that follow read the game's own assets
    }
    void Write(const std::string& relative, const std::string& text) {
        auto path = _dir / relative;
        std::filesystem::create_directories(path.parent_path());
        // The stream is a temporary that closes at the end of the statement, so the text is on
        // disk before the test goes on to load it.
        std::ofstream(path) << text;
    }
    rs::Entity* Load(const std::string& scene) {
        // A failed load is recorded with the log text, but the function goes on and returns the
        // first root of whatever scene is active, or null if that has none.
        EXPECT_TRUE(world.runtime().LoadSceneNow(scene)) << world.log().Text();
        return world.runtime().activeScene()->GetRootEntities().empty()
                   ? nullptr
                   : world.runtime().activeScene()->GetRootEntities().front();
    }

    rs::testing::TestWorld world;
    rs::JsonSceneSource _scenes;
    rs::testing::ScratchFolder _scratch{"data"};
    // Initialised from _scratch, so it has to stay declared after it: members are built in the
    // order of declaration.
    const std::filesystem::path _dir = _scratch.path();
    std::filesystem::path _gameRoot;
};

TEST_F(DataLoading, SceneFieldsReferencesAndBoundEventsAreReadBeforeAnyoneWakes) {
    Write("data/things/plain.json", R"({"type": "Thing", "label": "plain"})");
    // A comes before B in the file but refers to B and to its child, so references can be resolved
    // only once the whole tree exists. Target's hits of 5 is what Probe must see in its Awake.
    Write("scenes/Main.json", R"({"entities": [
        {"name": "A", "tag": "Player", "layer": 3, "position": [1, 2], "rotation": 90, "scale": 2,
         "components": [{"type": "Probe", "count": 7, "speed": 2.5, "title": "hi", "offset": [3, 4],
                         "tint": "#FF000080", "flavour": "Sour",
                         "loot": [{"item": "gem", "count": 2}, {"item": "coin", "count": 9, "type": "rare"}],
                         "target": "#B/Inner:Target", "friendEntity": "#B", "thing": "asset:things/plain",
                         "onPoke": [{"target": "#B/Inner:Target", "method": "Hit"},
                                    {"target": "#B/Inner:Target", "method": "Name", "arg": "pickups/xp_small"},
                                    {"target": "#B/Inner:Target", "method": "Name"}],
                         "onAmount": [{"target": "#B/Inner:Target", "method": "HitBy"},
                                      {"target": "#B/Inner:Target", "method": "HitBy", "arg": 40}]}]},
        {"name": "B", "children": [{"name": "Inner", "components": [{"type": "Target", "hits": 5}]}]}
    ]})");
    rs::Entity* a = Load("Main");
    ASSERT_NE(a, nullptr);
    auto* probe = a->GetComponent<Probe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(world.log().Count(rs::LogLevel::Error), 0u) << world.log().Text();
    EXPECT_EQ(a->tag(), "Player");
    EXPECT_EQ(a->layer(), 3);
    // A position of two numbers leaves z at 0, and the single number given as scale below applies
    // to x and y while z stays 1.
    EXPECT_EQ(a->transform().position(), (rs::Vec3{1, 2, 0}));
    EXPECT_FLOAT_EQ(a->transform().rotation(), 90);
    EXPECT_EQ(a->transform().localScale(), (rs::Vec3{2, 2, 1}));
    EXPECT_EQ(probe->count, 7);
    EXPECT_FLOAT_EQ(probe->speed, 2.5f);
    EXPECT_EQ(probe->title, "hi");
    EXPECT_EQ(probe->offset, (rs::Vec2{3, 4}));
    // The last two hex digits of the colour are alpha: 80 is 128, so 128 / 255.
    EXPECT_NEAR(probe->tint.a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(probe->flavour, Flavour::Sour);
    ASSERT_EQ(probe->loot.size(), 2u);
    EXPECT_EQ(probe->loot[1].item, "coin");
    EXPECT_EQ(probe->loot[1].count, 9);
    EXPECT_EQ(probe->loot[1].type, "rare");  // a plain struct may have a field named "type"
    ASSERT_TRUE(probe->thing);
    EXPECT_EQ(probe->thing->label, "plain");
    EXPECT_EQ(probe->thing, rs::Assets::Load<Thing>("things/plain")) << "a data asset is loaded once and shared";
    ASSERT_TRUE(probe->target);
    EXPECT_EQ(probe->friendEntity.get(), world.runtime().activeScene()->Find("B"));
    EXPECT_EQ(probe->targetHitsSeenInAwake, 5) << "every field of the tree is read before the first Awake";

    probe->onPoke.Invoke();
    probe->onAmount.Invoke(3);
    // 5 comes from the file, 1 from the Hit bound to onPoke and 2 from the two HitBy bindings of
    // onAmount. The Name bindings add no hits.
    EXPECT_EQ(probe->target->hits, 5 + 1 + 2);
    // The bindings run in the order of the file: the first passes on the event's 3, the second its
    // own 40, so 40 is what remains.
    EXPECT_EQ(probe->target->lastAmount, 40) << "the bound argument wins over the event's own";
    EXPECT_EQ(probe->target->names, (std::vector<std::string>{"pickups/xp_small", ""}))
        << "a bound text, and none when neither the binding nor the event has one";
}

TEST_F(DataLoading, BadValuesNameFilePointerAndExpectationAndTheLoadGoesOn) {
    // Several mistakes sit in one component, with a good value for count among them, so the test
    // shows that one error does not end the reading of the fields or of the components after it.
    Write("scenes/Bad.json", R"({"entities": [
        {"name": "A", "components": [
            {"type": "Probe", "speed": "fast", "count": 3, "target": "#Nobody:Target", "flavour": "Bitter",
             "onPoke": [{"target": "#A:Probe", "method": "Explode"}], "colour": 1},
            {"type": "NoSuchComponent"}]}
    ]})");
    rs::Entity* a = Load("Bad");
    ASSERT_NE(a, nullptr);
    // Every message starts with the full path of the file, followed by a JSON pointer to the
    // value, with indexes counted from 0.
    const std::string file = (_dir / "scenes/Bad.json").string();
    struct Case {
        const char* text;
    } cases[] = {
        {"/entities/0/components/0/speed: expected a number, found \"fast\""},
        {"/entities/0/components/0/target: no entity \"Nobody\" in this tree"},
        {"/entities/0/components/0/flavour: expected one of \"Sweet\", \"Sour\", found \"Bitter\""},
        {"/entities/0/components/0/onPoke/0/method: no bindable operation \"Explode\" on Probe"},
        {"/entities/0/components/1/type: unknown component type \"NoSuchComponent\""},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(world.log().Contains(rs::LogLevel::Error, file + ": " + c.text)) << c.text << "\n"
                                                                                     << world.log().Text();
    }
    // A field that the type does not have is reported as a warning and not an error, since nothing
    // that was asked for failed to load.
    EXPECT_TRUE(world.log().Contains(rs::LogLevel::Warning, "unknown field \"colour\" of Probe"));
    auto* probe = a->GetComponent<Probe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_FLOAT_EQ(probe->speed, 1) << "a bad value leaves the default";
    EXPECT_EQ(probe->count, 3) << "the fields after a bad one are still read";
    // A binding whose method cannot be found is dropped altogether, so invoking the event later
    // has no half-made call to run.
    EXPECT_TRUE(probe->onPoke.persistentCalls().empty());
}

TEST_F(DataLoading, DataAssetsArePolymorphicInlineOrByPathAndMayReferToEachOther) {
    // The type key in the file decides which class is made, and next may be a path to another file
    // or an object written in place. All files are written before the first load because loading
    // one pulls in those it refers to.
    Write("data/things/a.json", R"({"type": "ShinyThing", "label": "a", "shine": 0.5, "next": "asset:things/b"})");
    Write("data/things/b.json", R"({"type": "Thing", "label": "b", "next": {"type": "Thing", "label": "inline"}})");
    Write("data/things/loop.json", R"({"type": "Thing", "label": "loop", "next": "asset:things/loop"})");
    Write("data/things/broken.json", R"({"type": "Thing", "label": )");
    Write("data/things/untyped.json", R"({"label": "x"})");

    auto* a = rs::Assets::Load<ShinyThing>("things/a");
    ASSERT_NE(a, nullptr);
    EXPECT_FLOAT_EQ(a->shine, 0.5f);
    EXPECT_EQ(a->label, "a") << "fields of the base type are read too";
    ASSERT_NE(a->next, nullptr);
    EXPECT_EQ(a->next->label, "b");
    ASSERT_NE(a->next->next, nullptr);
    EXPECT_EQ(a->next->next->label, "inline");
    auto* loop = rs::Assets::Load<Thing>("things/loop");
    ASSERT_NE(loop, nullptr);
    // The asset refers to itself while it is still being read. The reference must give that same
    // object, as loading the file anew for it would go on without end.
    EXPECT_EQ(loop->next, loop);

    // This file was already loaded as a Thing through a's next. Asking for it as the derived type
    // must check its real class and give null, not a wrongly cast pointer.
    EXPECT_EQ(rs::Assets::Load<ShinyThing>("things/b"), nullptr) << "a Thing is not a ShinyThing";
    EXPECT_EQ(rs::Assets::Load<Thing>("things/broken"), nullptr);
    EXPECT_TRUE(world.log().Contains(rs::LogLevel::Error, "things/broken.json: not valid JSON"));
    EXPECT_EQ(rs::Assets::Load<Thing>("things/untyped"), nullptr);
    EXPECT_TRUE(world.log().Contains(rs::LogLevel::Error,
                                     "things/untyped.json: /type: expected the name of a data asset type"));
    EXPECT_EQ(rs::Assets::Load<Thing>("things/missing"), nullptr);
    EXPECT_EQ(rs::Assets::Load<Thing>("../outside"), nullptr);
    EXPECT_TRUE(world.log().Contains(rs::LogLevel::Error, "not a path inside assets/data"));
    // Emptied so that the count below covers just the second request for the missing asset; the
    // first has already put its error in the log.
    world.log().Clear();
    EXPECT_EQ(rs::Assets::Load<Thing>("things/missing"), nullptr);
    EXPECT_EQ(world.log().Count(rs::LogLevel::Error), 0u) << "a missing asset is reported once";
}

TEST_F(DataLoading, TemplateCopiesPointAtTheirOwnPartsAndSceneEntriesOverrideThem) {
    // References in a template start at its own root: "#" is the root itself and "#Body:Target"
    // the Target on its child Body. Every copy must have them turned towards its own parts.
    Write("templates/critter.json", R"({"name": "Critter", "active": false,
        "components": [{"type": "Probe", "count": 1, "target": "#Body:Target", "friendEntity": "#",
                        "onPoke": [{"target": "#Body:Target", "method": "Hit"}]}],
        "children": [{"name": "Body", "components": [{"type": "Target"}]}]})");
    // The entry names the same component type as the template, so its count replaces the copied
    // one and no second Probe is expected. What it leaves out, such as target and onPoke, comes
    // from the template.
    Write("scenes/Zoo.json", R"({"entities": [
        {"template": "asset:critter", "name": "Rex", "active": true, "position": [5, 0],
         "components": [{"type": "Probe", "count": 9}]}
    ]})");
    rs::Entity* rex = Load("Zoo");
    ASSERT_NE(rex, nullptr);
    EXPECT_EQ(world.log().Count(rs::LogLevel::Error), 0u) << world.log().Text();
    EXPECT_EQ(rex->name(), "Rex");
    EXPECT_TRUE(rex->activeInHierarchy());
    auto* probe = rex->GetComponent<Probe>();
    EXPECT_EQ(probe->count, 9) << "the scene entry changes the copy's field";
    EXPECT_EQ(probe->friendEntity.get(), rex);
    // Comparing with the Target found under Rex shows that the reference does not still point into
    // the template.
    EXPECT_EQ(probe->target.get(), rex->Find("Body")->GetComponent<Target>());

    rs::Entity* tpl = rs::Assets::LoadTemplate("critter");
    ASSERT_NE(tpl, nullptr);
    EXPECT_TRUE(tpl->isTemplate());
    // Made straight from the template with no scene entry in between, so it must be inactive and
    // have a count of 1, whatever was changed on Rex.
    rs::Entity* copy = world.runtime().Instantiate(*tpl);
    EXPECT_FALSE(copy->activeSelf()) << "a copy starts in the template's active state";
    auto* copyProbe = copy->GetComponent<Probe>();
    EXPECT_EQ(copyProbe->count, 1);
    Target* copyBody = copy->Find("Body")->GetComponent<Target>();
    EXPECT_EQ(copyProbe->target.get(), copyBody);
    copyProbe->onPoke.Invoke();
    EXPECT_EQ(copyBody->hits, 1) << "the bound event of the copy calls the copy's part";
    // The template's own Target must stay untouched, or later copies would start with hits they
    // did not receive.
    EXPECT_EQ(tpl->Find("Body")->GetComponent<Target>()->hits, 0);
}

TEST_F(DataLoading, MissingScenesAndTemplatesAreReportedAndTheCurrentSceneStays) {
    Write("scenes/Home.json", R"({"entities": [{"name": "Keeper"}]})");
    // A scene has to be active first, so that there is something the failed loads could wrongly
    // replace.
    ASSERT_NE(Load("Home"), nullptr);
    EXPECT_FALSE(world.runtime().LoadSceneNow("Nowhere"));
    // A name that climbs out of the scenes folder must fail just as a missing scene does.
    EXPECT_FALSE(world.runtime().LoadSceneNow("../etc/passwd"));
    // A failed load must not unload anything: both the scene and the entity in it are still there
    // after two attempts.
    EXPECT_EQ(world.runtime().activeScene()->name(), "Home");
    EXPECT_NE(world.runtime().activeScene()->Find("Keeper"), nullptr);
    EXPECT_TRUE(world.log().Contains(rs::LogLevel::Error, "Scene \"Nowhere\""));
    EXPECT_EQ(rs::Assets::LoadTemplate("nothing/here"), nullptr);
    EXPECT_TRUE(world.log().Contains(rs::LogLevel::Error, "Template \"nothing/here\""));
}

}  // namespace
