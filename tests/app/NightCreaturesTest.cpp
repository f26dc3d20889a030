// Every creature of the night in the shipped Battle scene: each enemy kind and both bosses, taken from the
// battle's own pool and set before the player, uses its special attack there (or, without one, closes in), and
// the Lantern Wraith's turning cage of beams, warned of first, hurts a player standing in its reach.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/render/Animator.h"
#include "game/shared/Health.h"
#include "game/shared/MoveComponent2D.h"
#include "game/shared/ObjectPooler.h"
#include "game/world/AIChangeAnimationSpecial.h"
#include "game/world/AIComponent.h"
#include "game/world/AILasersSpecial.h"
#include "game/world/AIRunAtSpecial.h"
#include "game/world/AIShootSpecial.h"
#include "game/world/AISpawnSpecial.h"
#include "game/world/AISuicideSpecial.h"
#include "game/world/HordeSpawner.h"
#include "game/world/Spawner.h"
#include "tests/support/LogProblems.h"
#include "tests/support/RealGame.h"

namespace corvid {
namespace {

// Sets creatures from the battle's object pool near the player and watches frame by frame for
// their attacks. SetUp starts combat, silences the horde's schedule and empties the field, so what
// a test places is what acts. One test runs through a list of kinds and picks the sign to wait for
// from the type of each one's special; the other times a boss's warning, beams and first damage.
// Creatures are borrowed from the pool and go back by being deactivated.
class NightCreatures : public ::testing::Test, protected rs::testing::RealGame {
protected:
    rs::Entity* player = nullptr;
    Health* playerHealth = nullptr;

    void SetUp() override {
        ASSERT_TRUE(Load("Battle"));
        Play(2);  // into combat
        // The tests count ticks as seconds, which holds only while game time runs at normal speed.
        ASSERT_EQ(rs::Time::timeScale(), 1);
        player = scene().Find("Player");
        ASSERT_NE(player, nullptr);
        playerHealth = player->GetComponent<Health>();
        // The schedule stays out of it: only the creatures a test sets out walk the night.
        HordeSpawner* horde = FindInScene<HordeSpawner>();
        ASSERT_NE(horde, nullptr);
        // Stop the schedule first and clear the field last; the other way round, a running
        // coroutine could put new enemies into the emptied field.
        horde->StopAllCoroutines();
        horde->activeSpawners.clear();
        ClearField();
    }

    // A test whose own expectations hold still fails if the log gathered problems on the way.
    void TearDown() override { EXPECT_EQ(rs::testing::LogProblems(log), ""); }

    /// Puts every enemy and everything enemies throw back in the pool.
    void ClearField() {
        // Selection goes by tag prefix, so things enemies leave behind, such as
        // enemies/bomber_explosion, are cleared along with the creatures. Copies are switched off,
        // not destroyed, and stay in the pool.
        for (auto& [tag, copies] : ObjectPooler::SharedInstance->pooledObjectsDictionary) {
            if (!tag.starts_with("enemies/") && !tag.starts_with("bosses/")) continue;
            for (const auto& e : copies) e->SetActive(false);
        }
    }

    int Active(const std::string& tag) {
        int n = 0;
        // Each copy adds 0 or 1; one that is switched on under an inactive parent does not count.
        for (const auto& e : ObjectPooler::SharedInstance->GetAllPooledObjects(tag)) n += e->activeInHierarchy();
        return n;
    }

    // Returns null when the pool hands out nothing, so callers assert on the result before using
    // it.
    rs::Entity* Place(const std::string& tag, rs::Vec2 offset) {
        rs::Entity* e = ObjectPooler::SharedInstance->GetPooledObject(tag);
        if (!e) return nullptr;
        const rs::Vec3 p = player->transform().position();
        e->transform().SetPosition({p.x + offset.x, p.y + offset.y, 0});
        // Activate only after moving, so that code run on activation finds the creature at its new
        // place and not where it was last used.
        e->SetActive(true);
        return e;
    }

    // Looks at direct children only; if several carry the tag the last one wins, and null means
    // none does.
    static const rs::Entity* ChildTagged(const rs::Entity& enemy, const std::string& tag) {
        const rs::Entity* found = nullptr;
        for (const rs::Entity* child : enemy.children()) {
            if (child->tag() == tag) found = child;
        }
        return found;
    }
};

TEST_F(NightCreatures, EveryKindAndBothBossesUseTheirSpecialInTheBattle) {
    const char* const kinds[] = {"enemies/chaser",  "enemies/fast",     "enemies/tank",         "enemies/shooter",
                                 "enemies/charger", "enemies/bomber",   "enemies/laser_caster", "enemies/spawner",
                                 "enemies/minion",  "enemies/champion", "enemies/critter",      "bosses/warden",
                                 "bosses/lantern"};
    // The same player stands through the whole list of kinds, so it must not die before the last
    // one has had its turn.
    playerHealth->isInvincible = true;
    for (const char* kind : kinds) {
        SCOPED_TRACE(kind);
        // Starting from an empty field means the Active() counts below cannot include leftovers of
        // the kind before.
        ClearField();
        // Close enough for any special's range, far enough that the first frames are not a touch.
        rs::Entity* enemy = Place(kind, {0, 3.5f});
        ASSERT_NE(enemy, nullptr) << "the battle's pool holds it";
        const auto* ai = enemy->GetComponent<AIComponent>();
        ASSERT_NE(ai, nullptr);
        // May be null: such a creature has no special and is judged by whether it closes in.
        const AISpecials::AISpecial* special = ai->specialSO;
        // The first cast that succeeds decides what counts as use. A special that matches none of
        // these types leaves `used` false, so a new type fails here until it gets its own branch.
        const auto* shoot = dynamic_cast<const AISpecials::AIShootSpecial*>(special);
        const auto* lasers = dynamic_cast<const AISpecials::AILasersSpecial*>(special);
        const auto* charge = dynamic_cast<const AISpecials::AIRunAtSpecial*>(special);
        const auto* brood = dynamic_cast<const AISpecials::AISpawnSpecial*>(special);
        const auto* fuse = dynamic_cast<const AISpecials::AISuicideSpecial*>(special);
        const auto* stomp = dynamic_cast<const AISpecials::AIChangeAnimationSpecial*>(special);
        std::string spawned;
        if (brood) {
            const auto* spawner = enemy->GetComponentInChildren<Spawner>();
            ASSERT_TRUE(spawner && spawner->spawnedObject.get()) << "a brood needs something to release";
            // The released creatures are counted in the pool by this name, so it has to equal
            // their pool tag.
            spawned = spawner->spawnedObject->name();
        }
        const rs::Entity* beam = lasers ? ChildTagged(*enemy, lasers->laserTag) : nullptr;
        const rs::Entity* warning = lasers ? ChildTagged(*enemy, lasers->windupTag) : nullptr;
        if (lasers) {
            ASSERT_TRUE(beam && warning) << "the beam and its warning are children of the caster";
        }
        const float startDistance = 3.5f;
        bool used = false, warned = false;
        // Up to 480 ticks, 8 s of game time, ending as soon as the special is seen.
        for (int frame = 0; frame < 8 * 60 && !used; ++frame) {
            host.runtime().Tick(1.0f / 60.0f);
            const float distance =
                rs::Vec2::Distance(enemy->transform().position().xy(), player->transform().position().xy());
            // Remembered for the rest of the run, since the warning may already be gone when the
            // beam shows.
            if (warning && warning->activeSelf()) warned = true;
            if (!special) {
                // From 3.5 units away it has to come nearer than 2.
                used = distance < startDistance - 1.5f;
            } else if (shoot) {
                used = Active(shoot->projectileOPTag) > 0;
            } else if (lasers) {
                // A beam without an earlier or simultaneous warning does not count.
                used = warned && beam->activeSelf();
            } else if (charge) {
                // Movement at 70% of the run speed or less is not taken for a charge.
                used = ai->moveComponent->vector().Length() > 0.7f * charge->runSpeed;
            } else if (brood) {
                used = Active(spawned) > 0;
            } else if (fuse) {
                // Both are required: a death without the blast, or a blast while it still lives,
                // is not this special.
                used = enemy->GetComponent<Health>()->isDead() && Active("enemies/bomber_explosion") > 0;
            } else if (stomp) {
                used = ai->animator->currentState() == "Special";
            }
        }
        EXPECT_TRUE(used) << (special ? "its special was not seen within 8 s" : "it did not close in within 8 s");
    }
    ClearField();
}

TEST_F(NightCreatures, TheLanternWraithWarnsThenItsTurningCageHurtsAPlayerInItsReach) {
    rs::Entity* wraith = Place("bosses/lantern", {0, 5});
    ASSERT_NE(wraith, nullptr);
    const rs::Entity* warning = wraith->Find("CageWarning");
    const rs::Entity* cage = wraith->Find("Cage");
    ASSERT_TRUE(warning && cage);
    // The player is left vulnerable in this test, because losing HP is what shows that the beams
    // hit.
    const int hpBefore = playerHealth->HP;
    // -1 stands for not seen yet; each time is set once, at the first sighting.
    float warnedAt = -1, cageAt = -1, hurtAt = -1;
    float cageAngleFirst = 0, cageAngleLast = 0;
    // Runs the full 5 s without an early exit, so the cage has time to turn and the first and last
    // angles can differ.
    for (int frame = 0; frame < 5 * 60; ++frame) {
        host.runtime().Tick(1.0f / 60.0f);
        const float t = static_cast<float>(frame) / 60.0f;
        if (warnedAt < 0 && warning->activeSelf()) warnedAt = t;
        if (cage->activeSelf()) {
            if (cageAt < 0) {
                cageAt = t;
                cageAngleFirst = cage->transform().localRotation();
            }
            cageAngleLast = cage->transform().localRotation();
        }
        if (hurtAt < 0 && playerHealth->HP < hpBefore) hurtAt = t;
    }
    ASSERT_GE(warnedAt, 0) << "the warning shows";
    ASSERT_GT(cageAt, warnedAt + 0.5f) << "the beams come well after the warning";
    EXPECT_NE(cageAngleFirst, cageAngleLast) << "the cage turns";
    // As cageAt is at least 0 here, this also fails when hurtAt is still -1, that is, when the
    // player was never hurt.
    ASSERT_GE(hurtAt, cageAt) << "a player standing in the cage's reach is hurt, and only once the beams are up";
    EXPECT_GT(rs::Vec2::Distance(wraith->transform().position().xy(), player->transform().position().xy()), 2.0f)
        << "the beams hurt, not a touch of the wraith";
    ClearField();
}

}  // namespace
}  // namespace corvid
