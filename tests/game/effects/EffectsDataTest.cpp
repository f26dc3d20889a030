// Every effect can be set up and bound from scene data: its fields read without a complaint, and events of other
// components reach its operations by name.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Runtime.h"
#include "engine/data/Assets.h"
#include "engine/data/JsonSceneSource.h"
#include "engine/data/Reflect.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/TestWorld.h"
#include "engine/tween/CameraShaker.h"
#include "engine/ui/Text.h"
#include "game/effects/BounceOnSpawn.h"
#include "game/effects/ColorStrobber.h"
#include "game/effects/DamagePopup.h"
#include "game/effects/DamagePopupSpawner.h"
#include "game/effects/ExplosionShake2D.h"
#include "game/effects/FlashSprite.h"
#include "game/effects/OpenURL.h"
#include "game/effects/Rotate.h"
#include "game/effects/ScaleBounce.h"
#include "game/effects/ScreenFlash.h"
#include "game/effects/ShortShake2D.h"
#include "game/effects/Spinning.h"
#include "game/effects/SpriteFX.h"
#include "game/effects/SpriteTrail.h"
#include "game/effects/SpriteTrailObject.h"
#include "game/effects/VerticleBounce.h"
#include "game/shared/ObjectPooler.h"
#include "tests/support/ScratchFolder.h"

namespace corvid {
namespace {

/// A stand-in for a health component: raises its hurt event with the damage taken.
class Hurtable : public rs::Component {
public:
    // The three methods bound in the scene differ: OnDamageTaken uses the number, while the flash
    // needs none.
    rs::Event<int> onHurt;
};
// The object is created before the tests run, so the scene can name this type by the string given
// here and fill its event from the "onHurt" key.
const rs::Reflect<Hurtable> kHurtable =
    rs::Reflect<Hurtable>("EffectsDataTestHurtable").Field("onHurt", &Hurtable::onHurt);

// The fixture points the asset system at a scratch folder, where a test writes templates and
// scenes as JSON and then loads them by name. The asset root and the loaded assets are shared by
// the whole process, so SetUp remembers the old root and TearDown puts it back.
class EffectsDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        // This has to be read before SetRoot replaces it, or TearDown would have nothing to return
        // to.
        _gameRoot = rs::Assets::Root();
        // Assets loaded earlier are dropped, so that one from the game's folder cannot answer for
        // a file of the same name written here.
        rs::Assets::Clear();
        rs::Assets::SetRoot(_dir);
        world.runtime().SetSceneSource(&_scenes);
        world.runtime().AddSystem(shaker);
    }
    void TearDown() override {
        rs::Assets::Clear();
        rs::Assets::SetRoot(_gameRoot);  // the tests that follow read the game's own assets
    }
    // Writes a file below the scratch folder. The parent folders are made first because an output
    // stream does not create them, and the temporary stream closes at the end of its statement, so
    // the text is on disk before anything loads it.
    void Write(const std::string& relative, const std::string& text) {
        const auto path = _dir / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }
    // Searches the active scene, so it is of use only once a scene has been loaded.
    rs::Entity* Find(const char* path) { return world.runtime().activeScene()->Find(path); }

    std::filesystem::path _gameRoot;
    rs::testing::TestWorld world;
    rs::CameraShaker shaker;
    rs::JsonSceneSource _scenes;
    rs::testing::ScratchFolder _scratch{"effects-data"};
    // Members are initialised in the order they are declared, so this must stay below _scratch,
    // whose path it copies.
    const std::filesystem::path _dir = _scratch.path();
};

TEST_F(EffectsDataTest, EveryEffectReadsItsFieldsAndTakesItsBindings) {
    // The two fade colours use different notations, a hex string and a list of four numbers, so
    // both are read. The tmp reference names the child entity and then the component on it.
    Write("templates/effects/popup.json", R"({"name": "DamagePopup", "components": [
        {"type": "Canvas", "renderMode": "ScreenSpaceCamera"},
        {"type": "DamagePopup", "tmp": "#Label:Text", "lifetime": 0.8,
         "fadeColor1": "#FFAA00", "fadeColor2": [1, 0, 0, 1]}],
      "children": [{"name": "Label", "components": [{"type": "RectTransform"}, {"type": "Text", "fontSize": 28}]}]})");
    // With no name before the colon, the reference means a component on the same entity, so each
    // afterimage draws through its own renderer.
    Write("templates/effects/afterimage.json", R"({"name": "Afterimage", "components": [
        {"type": "SpriteRenderer"},
        {"type": "SpriteTrailObject", "mRenderer": "#:SpriteRenderer", "mStartColor": [1, 1, 1, 0.6],
         "mEndColor": [1, 1, 1, 0]}]})");
    // References run across entities here: the enemy's event reaches the camera, and the pool and
    // the trail name templates by their path without folder or extension. SpriteFX gets a null
    // reference and an empty list, which must load without a complaint as well.
    Write("scenes/Effects.json", R"({"entities": [
        {"name": "Pool", "components": [{"type": "ObjectPooler", "itemsToPool": [
            {"tag": "DamagePopup", "objectToPool": "asset:effects/popup", "amountToPool": 3, "shouldExpand": true}]}]},
        {"name": "Camera", "components": [{"type": "ShortShake2D", "positionStrength": 0.3, "rotationStrength": 2},
                                          {"type": "ExplosionShake2D", "positionStrength": 0.6, "rotationStrength": 4}]},
        {"name": "FlashPanel", "components": [{"type": "Image"}, {"type": "Panel"}]},
        {"name": "Flash", "components": [{"type": "ScreenFlash", "flashPanel": "#FlashPanel:Panel"}]},
        {"name": "Enemy", "position": [2, 3], "components": [
            {"type": "SpriteRenderer"},
            {"type": "FlashSprite", "flashMaterial": "Flash", "duration": 0.15},
            {"type": "DamagePopupSpawner", "popupOpTag": "DamagePopup"},
            {"type": "EffectsDataTestHurtable", "onHurt": [
                {"target": "#Enemy:DamagePopupSpawner", "method": "OnDamageTaken"},
                {"target": "#Enemy:FlashSprite", "method": "Flash"},
                {"target": "#Camera:ShortShake2D", "method": "Shake"}]}]},
        {"name": "Player", "components": [
            {"type": "SpriteRenderer"},
            {"type": "SpriteTrail", "mLeadingSprite": "#Player:SpriteRenderer", "mTrailSegments": 3,
             "mTrailTime": 0.3, "mTrailObject": "asset:effects/afterimage"}]},
        {"name": "Pickup", "components": [
            {"type": "ScaleBounce", "scaleTo": [1.2, 1.2, 1], "bouncePerSecond": 3, "ignoreTimeScale": true},
            {"type": "BounceOnSpawn", "bounceHeight": 0.7, "duration": 0.6},
            {"type": "VerticleBounce", "bounceHeight": 0.2, "bouncePerSecond": 1.5},
            {"type": "HorizontalBounce", "bounceHeight": 0.1, "bouncePerSecond": 2.5},
            {"type": "Spinning", "spin": [0, 0, 45]},
            {"type": "Rotate", "speed": 30},
            {"type": "SpriteFX", "spriteRenderer": null, "secPerFrame": 0.08, "loop": true, "sprites": []}]},
        {"name": "Title", "components": [
            {"type": "Image"},
            {"type": "ColorStrobber", "targetGraphic": "#Title:Image", "strobeColors": ["#FF0000", "#00FF00"],
             "timeBetweenColors": 0.2},
            {"type": "OpenURL", "url": "https://example.org"},
            {"type": "ExitGame"}]}
    ]})");
    ASSERT_TRUE(world.runtime().LoadSceneNow("Effects")) << world.log().Text();
    // A successful load alone is not enough: a field that could not be read should show up in the
    // log, so neither errors nor warnings are accepted.
    EXPECT_EQ(world.log().Count(rs::LogLevel::Error), 0u) << world.log().Text();
    EXPECT_EQ(world.log().Count(rs::LogLevel::Warning), 0u) << world.log().Text();

    auto* popup = rs::Assets::LoadTemplate("effects/popup")->GetComponent<DamagePopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_FLOAT_EQ(popup->lifetime, 0.8f);
    EXPECT_EQ(popup->fadeColor2, (rs::Color{1, 0, 0, 1}));
    ASSERT_TRUE(popup->tmp);
    // The size of 28 is set only on the Label child, so reading it through tmp shows that the
    // reference found the right text.
    EXPECT_EQ(popup->tmp->fontSize, 28);
    auto* trail = Find("Player")->GetComponent<SpriteTrail>();
    EXPECT_EQ(trail->mTrailSegments, 3);
    // Compares addresses: the reference must lead to the player's own renderer, not to an equal
    // one.
    EXPECT_EQ(trail->mLeadingSprite.get(), Find("Player")->GetComponent<rs::SpriteRenderer>());
    EXPECT_FLOAT_EQ(Find("Camera")->GetComponent<ExplosionShake2D>()->positionStrength, 0.6f);
    EXPECT_FLOAT_EQ(Find("Pickup")->GetComponent<VerticleBounce>()->bouncePerSecond, 1.5f);
    EXPECT_FLOAT_EQ(Find("Pickup")->GetComponent<Spinning>()->spin.z, 45);
    EXPECT_EQ(Find("Title")->GetComponent<ColorStrobber>()->strobeColors.size(), 2u);
    EXPECT_EQ(Find("Title")->GetComponent<OpenURL>()->url, "https://example.org");
    EXPECT_TRUE(Find("Flash")->GetComponent<ScreenFlash>()->flashPanel);

    // The trail gets two frames to create its afterimages before they are counted: 3 segments + 1
    // = 4.
    world.Step(2);
    EXPECT_EQ(trail->entity().children().size(), 4u) << "segments + 1 afterimages";
    // A hurt event bound in the scene: a damage number, a flash and a shake.
    Find("Enemy")->GetComponent<Hurtable>()->onHurt.Invoke(-13);
    int shown = 0;
    for (const auto& copy : ObjectPooler::SharedInstance->GetAllPooledObjects("DamagePopup")) {
        // The pool holds three copies, and those not in use are still inactive.
        if (!copy->activeSelf()) continue;
        ++shown;
        // The event was raised with -13, and the popup shows the value without its sign.
        EXPECT_EQ(copy->GetComponent<DamagePopup>()->tmp->text, "13");
    }
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(Find("Enemy")->GetComponent<FlashSprite>()->isFlashing());
    // The scene gave the material as the string "Flash", so this also checks that the name was
    // turned into the right enum value.
    EXPECT_EQ(Find("Enemy")->GetComponent<rs::SpriteRenderer>()->material, rs::Material::Flash);
}

}  // namespace
}  // namespace corvid
