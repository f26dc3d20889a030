// What the player sees and hears of a hit in the shipped Battle scene: the damage number, the white flash, the
// bomber's fuse, the camera shaking, the player's blink, hop and death, the sounds, and the character-size
// powerups that change only the character's body.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/data/Assets.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/VisionOverlay.h"
#include "engine/tween/CameraShaker.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundEffectSO.h"
#include "game/effects/DamagePopup.h"
#include "game/elements/FreezeSystem.h"
#include "game/elements/ThunderGenerator.h"
#include "game/player/PlayerCollider.h"
#include "game/player/PlayerController.h"
#include "game/powerups/StatPowerup.h"
#include "game/shared/Health.h"
#include "game/shared/ObjectPooler.h"
#include "game/weapons/Gun.h"
#include "game/weapons/ProjectileFactory.h"
#include "tests/support/BattleInPlay.h"
#include "tests/support/LogProblems.h"

namespace corvid {
namespace {

// Pool tags, not display names: each one is handed to PlaceEnemy to take a copy from the battle's
// pool.
const char* const kEnemyKinds[] = {"enemies/chaser",  "enemies/fast",     "enemies/tank",         "enemies/shooter",
                                   "enemies/charger", "enemies/bomber",   "enemies/laser_caster", "enemies/spawner",
                                   "enemies/minion",  "enemies/champion", "enemies/critter",      "bosses/warden",
                                   "bosses/lantern"};

// Every test here starts from a battle already under way and ends with a check of the log, so a
// warning or error logged during play fails a test whose own expectations all held.
class BattleFeedback : public ::testing::Test, protected rs::testing::RealGame {
protected:
    // These four point into the loaded scene and own nothing; SetUp fills them in again for each
    // test.
    rs::Entity* player = nullptr;
    rs::Entity* body = nullptr;
    Health* playerHealth = nullptr;
    rs::CameraShaker* shaker = nullptr;

    void SetUp() override {
        ASSERT_TRUE(rs::testing::StartBattle(*this, 5, player));
        body = scene().Find("Player/Body");
        ASSERT_NE(body, nullptr);
        playerHealth = player->GetComponent<Health>();
        shaker = rs::CameraShaker::Current();
        // A fatal failure in SetUp makes gtest skip the test body, so the tests use these pointers
        // without checking them again.
        ASSERT_TRUE(playerHealth && shaker);
    }

    void TearDown() override { EXPECT_EQ(rs::testing::LogProblems(log), ""); }

    /// An enemy from the battle's pool at an offset from the player, held still.
    rs::Entity* Enemy(const std::string& tag, rs::Vec2 offset, bool holdStill = true) {
        return rs::testing::PlaceEnemy(tag, *player, offset, holdStill);
    }

    /// Plays frame by frame until the condition holds, at most `seconds`.
    template <class F>
    bool PlayUntil(float seconds, F condition) {
        // The condition is tested before each tick and once more after the last, so one that
        // already holds costs no time. It runs once per frame, which lets tests pass a lambda that
        // also counts or measures what it sees.
        for (float t = 0; t < seconds; t += 1.0f / 60.0f) {
            if (condition()) return true;
            host.runtime().Tick(1.0f / 60.0f);
        }
        return condition();
    }

    /// Whether a sound whose clip is a variant of `effect` ("hit" for the clips "hit_0".."hit_2") plays now.
    bool Playing(std::string_view effect) {
        std::vector<rs::AudioSource*> sources;
        for (rs::Entity* root : scene().GetRootEntities()) root->GetComponentsInChildren(sources);
        for (const rs::AudioSource* s : sources) {
            const auto& clip = s->clip();
            // The underscore keeps a longer word from matching: "hit" looks for "hit_", which
            // "hit_0" begins with and "player_hurt_0" does not.
            if (clip && s->isPlaying() && clip->name().starts_with(std::string(effect) + "_")) return true;
        }
        return false;
    }

    /// The active damage numbers' texts.
    std::vector<std::string> PopupTexts() {
        std::vector<std::string> texts;
        for (const auto& e : ObjectPooler::SharedInstance->GetAllPooledObjects("DamagePopup")) {
            // The pool lists its resting copies too, so only the active ones count as numbers on
            // screen.
            if (!e || !e->activeInHierarchy()) continue;
            const DamagePopup* popup = e->GetComponent<DamagePopup>();
            if (popup && popup->tmp) texts.push_back(popup->tmp->text);
        }
        return texts;
    }

    /// Whether the camera the player sees through is being shaken off its rest now.
    bool CameraShaken() {
        const rs::Camera* camera = rs::Camera::main();
        // A shaker that moves some other camera would change nothing the player sees, so it counts
        // as not shaken.
        if (!camera || shaker->camera() != &camera->entity()) return false;
        const rs::Vec3 at = camera->entity().transform().localPosition();
        // Rest is local x and y of 0. Both halves are needed: a camera merely standing off its
        // rest is not a shake, and a shake that has not moved the camera yet is not visible.
        return shaker->isShaking() && (at.x != 0 || at.y != 0);
    }
};

TEST_F(BattleFeedback, EveryHurtEnemyShowsItsNumberAndFlashesWhite) {
    float x = -9;
    for (const char* kind : kEnemyKinds) {
        SCOPED_TRACE(kind);
        // x grows before each use, so the thirteen kinds stand in a row from -7.5 to 10.5, 1.5
        // units apart, and do not overlap at one spot.
        rs::Entity* enemy = Enemy(kind, {x += 1.5f, 5});
        ASSERT_NE(enemy, nullptr);
        auto* sprite = enemy->GetComponent<rs::SpriteRenderer>();
        ASSERT_EQ(sprite->material, rs::Material::Normal);
        // Only 0.2 s pass between kinds, so numbers from earlier hits may still be up; the check
        // is for one more than before, not for exactly one.
        const std::size_t before = PopupTexts().size();
        Health* health = enemy->GetComponent<Health>();
        // A minion falls to any hit, and a fallen enemy goes back to the pool unflashed.
        if (health->maxHP() < 2) health->SetMaxHP(2);
        // No frame is played between the hit and the checks below, so the flash and the number
        // must both come from within this call.
        health->HPChange(-1);
        EXPECT_EQ(sprite->material, rs::Material::Flash) << "the hit flash";
        const std::vector<std::string> texts = PopupTexts();
        ASSERT_EQ(texts.size(), before + 1) << "one number per hit";
        EXPECT_EQ(texts.back(), "1");
        Play(0.2f);
        EXPECT_EQ(sprite->material, rs::Material::Normal) << "the flash is brief";
    }
    Play(1.2f);
    EXPECT_TRUE(PopupTexts().empty()) << "the numbers go back to the pool";
}

TEST_F(BattleFeedback, TheBombersFuseFlashesItBeforeItBlowsUpAndShakesTheCamera) {
    // The bomber is not held still, because it has to run its own fuse and blow up by itself.
    rs::Entity* bomber = Enemy("enemies/bomber", {1, 0}, false);
    auto* sprite = bomber->GetComponent<rs::SpriteRenderer>();
    Health* health = bomber->GetComponent<Health>();
    int flashesUnhurt = 0;
    bool wasFlashing = false;
    ASSERT_TRUE(PlayUntil(4, [&] {
        const bool flashing = sprite->material == rs::Material::Flash;
        // Only the change from normal to flashing counts, so a flash lasting several frames is one
        // blink. Full health is required because a hit also flashes an enemy, and that would pass
        // for the fuse.
        if (flashing && !wasFlashing && health->HP == health->maxHP()) ++flashesUnhurt;
        wasFlashing = flashing;
        // An inactive bomber has left play; waiting for that lets the count cover the whole fuse.
        return !bomber->activeInHierarchy();
    }));
    EXPECT_GE(flashesUnhurt, 3) << "the fuse blinks the bomber while it is still whole";
    Play(1.0f / 30);
    EXPECT_TRUE(CameraShaken()) << "its blast shakes the camera";
}

TEST_F(BattleFeedback, ExplosionsThunderAndHurtsShakeTheCamera) {
    ObjectPooler* pool = ObjectPooler::SharedInstance;
    // The shell gets a tag of its own in the pool, so that the case below can fetch a copy without
    // firing a gun.
    pool->AddObject("BlasterShell", rs::Assets::LoadTemplate("guns/blaster_bullet"), 2, true);
    struct Case {
        const char* what;
        std::function<void()> cause;
    };
    const Case cases[] = {
        {"a blaster shell bursting",
         [&] {
             rs::Entity* shell = pool->GetPooledObject("BlasterShell");
             shell->transform().SetPosition(
                 {player->transform().position().x, player->transform().position().y + 6, 0});
             shell->SetActive(true);
             Play(1.0f / 30);  // armed by its first update
             // Switching the shell off is what makes it burst, so the update played before this
             // line must stay: an unarmed shell would give no blast to test.
             shell->SetActive(false);
         }},
        {"a thunder strike",
         [&] {
             PowerupSystem::ThunderGenerator::SharedInstance->GenerateAt(Enemy("enemies/tank", {0, -5}), 1);
         }},
        {"the player hurt", [&] { playerHealth->HPChange(-1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Whatever still shakes from the start-up or the case before is stopped and seen to be at
        // rest, so a shake found after the cause belongs to that cause.
        shaker->StopAll();
        Play(1.0f / 30);
        ASSERT_FALSE(CameraShaken());
        c.cause();
        Play(1.0f / 30);
        EXPECT_TRUE(CameraShaken());
        Play(1.2f);  // past the shake and the player's invincibility
        EXPECT_FALSE(shaker->isShaking()) << "it settles";
    }
}

TEST_F(BattleFeedback, TheShippedSoundsOfHitsHurtsDeathsAndIcePlay) {
    struct Case {
        const char* sound;
        std::function<void()> cause;
    };
    const Case cases[] = {
        {"player_hurt", [&] { playerHealth->HPChange(-1); }},
        {"hit",
         [&] {
             rs::Entity* tank = Enemy("enemies/tank", {0, 3});
             auto* gun = player->GetComponentInChildren<Gun>();
             const rs::Vec3 from = gun->transform().position(), to = tank->transform().position();
             // The shot leaves from the gun and aims 0.4 above the tank's position. With the gun
             // at (0, 0) and the tank at (0, 3) the difference is (0, 3.4), which normalises to
             // (0, 1).
             ProjectileFactory::SharedInstance->SpawnProjectile(
                 gun->GetProjectileRecipe(), rs::Vec2{to.x - from.x, to.y + 0.4f - from.y}.Normalized(), from);
             // The result is dropped on purpose: returning as soon as the sound starts leaves it
             // playing for the shared check in the loop, which fails if it never came.
             PlayUntil(1, [&] { return Playing("hit"); });
         }},
        {"enemy_death",
         [&] {
             Enemy("enemies/chaser", {-4, 4})->GetComponent<Health>()->AutoKill();
         }},
        {"ice_shatter",
         [&] {
             rs::Entity* tank = Enemy("enemies/tank", {4, -4});
             PowerupSystem::FreezeSystem::SharedInstance->Freeze(tank, 0.1f);
             // Stops on the first frame the tank is no longer frozen, so the shatter has only just
             // begun when the loop looks for its sound.
             PlayUntil(1, [&] { return !PowerupSystem::FreezeSystem::SharedInstance->IsFrozen(tank); });
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sound);
        Play(1.2f);  // the sounds before have ended, the player is no longer blinking
        // The sound must be silent beforehand, or one left from an earlier case would satisfy the
        // check after the cause.
        ASSERT_FALSE(Playing(c.sound));
        c.cause();
        EXPECT_TRUE(Playing(c.sound));
    }
    // This count relies on the ice case being last in the list: no time is played after it, so its
    // effect is still active here.
    int shards = 0;
    for (const auto& e : ObjectPooler::SharedInstance->GetAllPooledObjects("effects/ice_shatter")) {
        shards += e && e->activeInHierarchy();
    }
    EXPECT_EQ(shards, 1) << "the ice breaks where it stood";
}

TEST_F(BattleFeedback, AStormOfHitsPlaysOnTheWarmedSoundsWithoutMakingMore) {
    auto* hit = rs::Assets::Load<Audio::SoundEffectSO>("sound/hit");
    ASSERT_NE(hit, nullptr);
    // Counts root entities by name, so it finds the sounds only while they sit at the top of the
    // scene under the name "Sound".
    const auto soundEntities = [&] {
        int n = 0;
        for (rs::Entity* root : scene().GetRootEntities()) n += root->name() == "Sound";
        return n;
    };
    // Far more hits at once than sounds were warmed (a full build's crowd): the room for twice the warmed count
    // was kept, and the oldest sounds, long out of the mixer's voices, play the newest hits.
    const int warmed = soundEntities();
    ASSERT_GT(warmed, 0);
    const std::size_t entities = host.runtime().entityCount();
    rs::AudioSource* last = nullptr;
    // No tick runs inside this loop, so no sound can finish and free itself between plays. With 8
    // warmed sounds, 80 plays may leave at most 9 sound entities.
    for (int i = 0; i < 10 * warmed; ++i) last = hit->Play();
    ASSERT_NE(last, nullptr);
    EXPECT_TRUE(last->isPlaying());
    EXPECT_LE(host.runtime().entityCount(), entities + 1) << "at most one sound made before the oldest is taken";
    EXPECT_LE(soundEntities(), warmed + 1);
}

TEST_F(BattleFeedback, AHitPlayerBlinksAndHopsAndADeadOneIsSquashedOverItsImpact) {
    auto* sprite = body->GetComponent<rs::SpriteRenderer>();
    auto* contact = body->GetComponent<Player::PlayerCollider>();
    ASSERT_TRUE(sprite && contact);
    // The controller's sprite must be the one on this body; otherwise the blinks and hops measured
    // below would be those of something the game does not animate.
    ASSERT_EQ(&Player::PlayerController::Instance->playerSprite.get()->entity(), body);
    const float bodyRest = body->transform().localPosition().y;
    Enemy("enemies/chaser", {0.3f, 0.6f}, false);
    // Invincibility switching on is the sign that the chaser's touch did land.
    ASSERT_TRUE(PlayUntil(2, [&] { return playerHealth->isInvincible; })) << "the chaser reaches the player";
    int blinks = 0;
    bool wasFlashing = false;
    float highestHop = 0;
    // The condition never holds, so this plays the full 1.1 s and serves only to sample the sprite
    // and the height on every frame.
    PlayUntil(1.1f, [&] {
        const bool flashing = sprite->material == rs::Material::Flash;
        blinks += flashing && !wasFlashing;
        wasFlashing = flashing;
        highestHop = std::max(highestHop, body->transform().localPosition().y - bodyRest);
        return false;
    });
    EXPECT_EQ(blinks, 5) << "the sprite blinks through the second of invincibility";
    EXPECT_GT(highestHop, 0.2f) << "the visible body hops";
    EXPECT_FLOAT_EQ(body->transform().localPosition().y, bodyRest);

    rs::Entity* impact = scene().Find("Player/DeathImpact");
    ASSERT_NE(impact, nullptr);
    // The chaser is still free to move and may have hit again, so invincibility is cleared before
    // the kill.
    playerHealth->isInvincible = false;
    playerHealth->AutoKill();
    ASSERT_TRUE(playerHealth->isDead());
    EXPECT_TRUE(impact->activeInHierarchy()) << "the impact shows where the player fell";
    // Kept as a pointer to compare with later: a different sprite after a second means the
    // animation has moved on.
    const rs::Sprite* firstFrame = impact->GetComponent<rs::SpriteRenderer>()->sprite;
    Play(1);
    EXPECT_NE(impact->GetComponent<rs::SpriteRenderer>()->sprite, firstFrame) << "and plays its frames";
    const rs::Vec3 squashed = body->transform().localScale();
    EXPECT_LT(squashed.y, 0.7f);
    EXPECT_FLOAT_EQ(squashed.x, 1);
    EXPECT_FLOAT_EQ(player->transform().localScale().y, 1) << "the body is squashed, not the player's whole entity";
}

TEST_F(BattleFeedback, CharacterSizeChangesTheBodyAndItsColliderOnly) {
    auto* size = rs::Assets::Load<PowerupSystem::StatPowerup>("powerups/stat_character_size");
    ASSERT_NE(size, nullptr);
    auto* vision = scene().Find("Player/PlayerVision")->GetComponent<rs::VisionOverlay>();
    rs::Entity* pickupper = scene().Find("Player/Pickupper");
    rs::Entity* despawn = scene().Find("Player/DespawnRange");
    auto* collider = body->GetComponent<rs::CircleCollider2D>();
    ASSERT_TRUE(vision && pickupper && despawn && collider);
    const float visionBefore = vision->worldRadius();
    // Whether the body's collider reaches a point `distance` to the side of its centre.
    auto reaches = [&](float distance) {
        const rs::Vec3 c = collider->transform().TransformPoint(rs::Vec3(collider->offset));
        rs::Collider2D* found[8];
        // A probe of radius 0.01 stands in for a point. The mask holds just the body's layer, for
        // example 8 for layer 3, and since other colliders may share that layer, the results are
        // searched for this very one.
        const int n = rs::Physics2D::Current()->OverlapCircle({c.x + distance, c.y}, 0.01f, found, 1u << body->layer());
        for (int i = 0; i < n; ++i) {
            if (found[i] == collider) return true;
        }
        return false;
    };
    // The distances suit a collider whose world radius starts between about 0.31 and 0.40. Scaled
    // by 0.7787 it must fall short of 0.32 yet still reach 0.25, so a change to the shipped radius
    // may call for new distances.
    ASSERT_TRUE(reaches(0.32f));

    // Each pick multiplies the scale again: 1 becomes 0.92, then 0.8464, then about 0.7787.
    for (int pick = 0; pick < 3; ++pick) size->Apply(*player);
    Play(0.1f);  // the collider is remade before the next physics step

    const float scale = body->transform().localScale().x;
    EXPECT_NEAR(scale, 0.92f * 0.92f * 0.92f, 1e-4f) << "the body shrinks";
    EXPECT_FALSE(reaches(0.32f)) << "and its collider with it";
    EXPECT_TRUE(reaches(0.25f));
    EXPECT_FLOAT_EQ(vision->worldRadius(), visionBefore) << "the light circle keeps its size";
    for (const rs::Entity* kept : {player, pickupper, despawn}) {
        SCOPED_TRACE(kept->name());
        // lossyScale includes the parents' scale, so a shrink applied to the player's entity
        // instead of its body would show up here in its children as well.
        EXPECT_FLOAT_EQ(kept->transform().lossyScale().x, 1);
    }
}

}  // namespace
}  // namespace corvid
