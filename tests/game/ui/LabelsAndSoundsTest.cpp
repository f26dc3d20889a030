/*
 * Runs two game components in a small test world: a localized label that has to follow language
 * changes, and a collision sound that plays only for matching tags. The label test switches
 * language through a setter component and reads the text straight after, with no step between, so
 * the update must arrive within the call. The sound test steps 2D physics until a ball meets a
 * wall, then counts the entities playing a sound. The localization table and language are static
 * state, so the label test loads a table first and resets it last.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/Text.h"
#include "game/audio/PlaySFXOnCollision.h"
#include "game/core/NotificationCenter.h"
#include "game/localization/LanguageSetter.h"
#include "game/localization/LocalizationSystem.h"
#include "game/localization/TextLocalizerUI.h"
#include "tests/support/TempDataDir.h"

namespace corvid {
namespace {

TEST(TextLocalizerUI, LabelFollowsTheLanguageAtOnceAndStopsListeningWhenGone) {
    rs::testing::TempDataDir dir;
    rs::testing::TestWorld world;
    UI::LocalizationSystem::InitFromText(
        "\"key\",\"en\",\"jp\",\"ch\",\"br\"\n"
        "\"menu_play\",\"Play\",\"プレイ\",\"开始游戏\",\"Jogar\"\n");
    // Starting from English means the Chinese text seen after the step must come from something
    // that changed the language during that step.
    UI::LocalizationSystem::language = UI::LocalizationSystem::Language::English;
    rs::Entity* labelEntity = world.Create("Label");
    auto* text = labelEntity->AddComponent<rs::Text>();
    labelEntity->AddComponent<UI::TextLocalizerUI>()->localizedString = "menu_play";
    auto* setter = world.Create("Languages")->AddComponent<UI::LanguageSetter>();
    world.Step();
    EXPECT_EQ(text->text, "开始游戏");  // first start: Chinese

    setter->SetEN();
    EXPECT_EQ(text->text, "Play");
    setter->SetJP();
    EXPECT_EQ(text->text, "プレイ");
    setter->SetBR();
    EXPECT_EQ(text->text, "Jogar");

    rs::Destroy(labelEntity);
    world.Step();
    EXPECT_EQ(NotificationCenter::instance().ObserverCount(UI::LanguageSetter::ChangedEvent, {}), 0u);
    setter->SetEN();  // no label left to write to
    UI::LocalizationSystem::Reset();
}

TEST(PlaySFXOnCollision, PlaysOnAContactWithATagThatContainsHitTag) {
    struct Case {
        const char* otherTag;
        int sounds;
    };
    const Case cases[] = {{"Wall", 1}, {"StoneWall", 1}, {"Enemy", 0}};
    for (const Case& c : cases) {
        rs::testing::TestWorld world;
        rs::Physics2D physics;
        world.runtime().AddSystem(physics);
        Audio::SoundEffectSO thud;
        thud.name = "thud";
        // 400 samples at a rate of 100 last 4 seconds, longer than the 0.6 seconds simulated
        // below, so a sound that started is still active when counted.
        thud.clips = {rs::AudioClip::FromSamples("thud", std::vector<float>(400, 0.2f), 1, 100)};

        rs::Entity* ball = world.Create("Bullet");
        // Kept inactive until body, collider and sound fields are set, so the components come
        // alive with their final values.
        ball->SetActive(false);
        ball->AddComponent<rs::Rigidbody2D>()->bodyType = rs::RigidbodyType2D::Dynamic;
        ball->AddComponent<rs::CircleCollider2D>()->radius = 0.25f;
        auto* sfx = ball->AddComponent<Audio::PlaySFXOnCollision>();
        sfx->hitTag = "Wall";
        sfx->soundFX = &thud;
        ball->SetActive(true);
        ball->GetComponent<rs::Rigidbody2D>()->SetVelocity({8, 0});

        rs::Entity* wall = world.Create("Other");
        wall->SetActive(false);
        wall->SetTag(c.otherTag);
        // The wall is 1 wide, so its near face is at x = 1 and a ball of radius 0.25 touches it at
        // x = 0.75. From x = 0 at 8 units per second that takes about 0.1 seconds.
        wall->transform().SetPosition({1.5f, 0});
        wall->AddComponent<rs::BoxCollider2D>()->size = {1, 4};
        wall->SetActive(true);

        world.Step(30, 0.02f);
        int sounds = 0;
        for (rs::Entity* e : world.runtime().activeScene()->GetRootEntities()) {
            sounds += e->name() == "Sound" && e->activeSelf();
        }
        EXPECT_EQ(sounds, c.sounds) << c.otherTag;
        // The physics system is a local destroyed before the world, so the runtime has to let go
        // of it first.
        world.runtime().RemoveSystem(physics);
    }
}

}  // namespace
}  // namespace corvid
