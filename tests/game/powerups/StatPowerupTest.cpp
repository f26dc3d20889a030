/*
 * Applies stat, element and attachment powerups to the fixture's player and checks what comes out
 * on stats, health, scales, element systems and child entities. A powerup is set up by hand or
 * loaded from the game's data, then Apply or ApplyAndNotify runs on the player entity, and the
 * result is read back from the player's stats or from the component that the stat feeds. Bonuses
 * stay on the stats from one Apply to the next within a test, so many expected values build on the
 * lines before them. Boosts and cooldowns also need the world stepped, since they run on its time.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/data/Assets.h"
#include "game/core/NotificationCenter.h"
#include "game/core/NotificationExtensions.h"
#include "game/elements/BurnSystem.h"
#include "game/elements/FreezeSystem.h"
#include "game/elements/ThunderGenerator.h"
#include "game/localization/LocalizationSystem.h"
#include "game/player/CharacterData.h"
#include "game/player/PreventDamage.h"
#include "game/powerups/AdrenalinePowerup.h"
#include "game/powerups/AttachPrefabPowerup.h"
#include "game/powerups/BurnDamageUp.h"
#include "game/powerups/DoubleBaseProjectilePowerup.h"
#include "game/powerups/ElementStatPowerup.h"
#include "game/powerups/PreventDamageCDRPowerup.h"
#include "game/powerups/StatPowerup.h"
#include "game/powerups/ThunderDamageUp.h"
#include "game/powerups/TripleBaseAmmoPowerup.h"
#include "tests/game/player/PlayerFixture.h"

namespace corvid::PowerupSystem {
namespace {

// The second member tells which of the two amounts counts: true for the whole number, false for
// the fraction. Flat(type, 2) is therefore +2, and Percent(type, 0.1f) is +10 %.
StatChange Flat(StatType type, int amount) { return {type, true, amount, 0}; }
StatChange Percent(StatType type, float value) { return {type, false, 0, value}; }

/// The battle's player with a character of 3 hit points, its pickup-attraction and vision entities, and a
/// localization table with two stat labels and a powerup description.
class StatPowerupTest : public testing::PlayerFixture {
protected:
    // The character's 3 hit points and the health's maximum of 3 are set to agree, since changes
    // of MaxHP are worked out from the character and then pushed to the health component. The two
    // tagged entities are the ones whose scale shows the pickup and vision ranges.
    StatPowerupTest() {
        character.startHP = 3;
        player->loadedCharacter = &character;
        health->SetMaxHP(3);
        pickupper = world.Create("Pickupper", playerEntity);
        pickupper->SetTag("Pickupper");
        vision = world.Create("PlayerVision", playerEntity);
        vision->SetTag("PlayerVision");
        UI::LocalizationSystem::InitFromText(
            "\"key\",\"en\",\"jp\",\"ch\",\"br\"\n"
            "\"fire_rate_label\",\"Fire rate\",\"連射速度\",\"射速\",\"Cadência\"\n"
            "\"max_hp_label\",\"Max HP\",\"最大HP\",\"最大生命值\",\"HP máximo\"\n"
            "\"test_description\",\"Shoot faster.\",\"速く撃つ。\",\"射得更快。\",\"Atire mais rápido.\"\n");
    }
    // The table is filled through static functions and outlives the fixture, so it is emptied here
    // to keep these labels out of other tests.
    ~StatPowerupTest() override { UI::LocalizationSystem::Reset(); }

    StatPowerup Stat(std::vector<StatChange> changes) {
        StatPowerup p;
        p.statChanges = std::move(changes);
        return p;
    }
    // Returns a reference, so a test can also put a bonus straight on a stat without going through
    // a powerup.
    Player::StatMod& StatOf(StatType type) { return player->stats[type]; }

    // The player holds a pointer to this member, so changing it in a test changes the character
    // that the player sees.
    Player::CharacterData character;
    rs::Entity* pickupper = nullptr;
    rs::Entity* vision = nullptr;
};

// Increases are summed before they multiply: 10 × (1 + 0.1 + 0.1) = 12, not 12.1. Reductions
// multiply one after the other: 10 × 0.9 × 0.9 = 8.1, not 8. A flat bonus comes after the
// multiplier: 8 × 1.25 + 2 = 12, where adding it first would give 12.5.
TEST_F(StatPowerupTest, StatChangesAddUpOrCompound) {
    const struct Case {
        const char* name;
        std::vector<StatChange> changes;
        float base;
        float expected;
    } cases[] = {
        {"+10 % twice", {Percent(StatType::BulletDamage, 0.1f), Percent(StatType::BulletDamage, 0.1f)}, 10, 12},
        {"-10 % twice", {Percent(StatType::BulletDamage, -0.1f), Percent(StatType::BulletDamage, -0.1f)}, 10, 8.1f},
        {"+25 % and +2 flat", {Percent(StatType::BulletDamage, 0.25f), Flat(StatType::BulletDamage, 2)}, 8, 12},
        {"0 changes nothing", {Percent(StatType::BulletDamage, 0)}, 10, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh stats for each case, as the bonuses of the one before would otherwise add to the
        // expected value.
        player->stats = Player::StatsHolder{};
        Stat(c.changes).Apply(*playerEntity);
        EXPECT_NEAR(StatOf(StatType::BulletDamage).Modify(c.base), c.expected, 1e-4f);
    }
}

TEST_F(StatPowerupTest, AnyChangeOfAPushedStatPushesItsValue) {
    // The stats already carry a bonus their holders have not heard of; an entry of 0 pushes it.
    StatOf(StatType::MaxHP).AddFlatBonus(2);
    StatOf(StatType::CharacterSize).AddMultiplierBonus(0.5f);
    StatOf(StatType::PickupRange).AddMultiplierBonus(1);
    StatOf(StatType::VisionRange).AddMultiplierBonus(0.25f);
    Stat({Percent(StatType::MaxHP, 0), Percent(StatType::CharacterSize, 0), Percent(StatType::PickupRange, 0),
          Percent(StatType::VisionRange, 0)})
        .Apply(*playerEntity);
    // The character's 3 hit points plus the waiting flat bonus of 2. The scales below are 1 plus
    // their bonus, such as 1 + 0.5 = 1.5 for the sprite.
    EXPECT_EQ(health->maxHP(), 5);
    EXPECT_FLOAT_EQ(sprite->entity().transform().localScale().x, 1.5f);
    EXPECT_FLOAT_EQ(sprite->entity().transform().localScale().z, 1.5f);
    EXPECT_FLOAT_EQ(pickupper->transform().localScale().y, 2);
    EXPECT_FLOAT_EQ(vision->transform().localScale().x, 1.25f);
}

TEST_F(StatPowerupTest, MoreMaxHPWhileHurtHealsByTheSameAmount) {
    // Hurt first, from 3 to 1, so that healing has room to show. Raising the maximum from 3 to 5
    // then gives 1 + 2 = 3, not a full refill.
    health->HPChange(-2);
    ASSERT_EQ(health->HP, 1);
    Stat({Flat(StatType::MaxHP, 2)}).Apply(*playerEntity);
    EXPECT_EQ(health->maxHP(), 5);
    EXPECT_EQ(health->HP, 3);
    // A percentage of the character's 3 hit points, floored: 3 × 1.5 + 2 = 6.5.
    Stat({Percent(StatType::MaxHP, 0.5f)}).Apply(*playerEntity);
    EXPECT_EQ(health->maxHP(), 6);
    // The heal follows the floored maximum: it rose from 5 to 6, so one hit point is added to the
    // 3.
    EXPECT_EQ(health->HP, 4);
}

// The powerup adds twice the gun's own magazine, which makes three times the base together with
// the gun's share: 2 × 6 + 1 from the stat change = 13 flat, and 6 + 13 = 19 in the end. The
// double shot adds the gun's 3 projectiles once.
TEST_F(StatPowerupTest, TheGunsBaseMagazineAndProjectilesAreAddedOnTopOfTheStatChanges) {
    gunData.maxAmmo = 6;
    gunData.numOfProjectiles = 3;
    TripleBaseAmmoPowerup ammoUp;
    ammoUp.statChanges = {Flat(StatType::MaxAmmo, 1)};
    ammoUp.Apply(*playerEntity);
    EXPECT_EQ(StatOf(StatType::MaxAmmo).flatBonus(), 13);
    EXPECT_EQ(static_cast<int>(StatOf(StatType::MaxAmmo).Modify(6)), 19);

    DoubleBaseProjectilePowerup doubleShot;
    doubleShot.Apply(*playerEntity);
    EXPECT_EQ(StatOf(StatType::Projectiles).flatBonus(), 3);
}

// A change is written as its label, a space, the coloured amount and a line break, with one colour
// for gains and another for losses. A change of 0 leaves just the label and the space, with no
// amount and no break.
TEST_F(StatPowerupTest, DescriptionListsEachChangeBeforeTheText) {
    const struct Case {
        StatChange change;
        const char* expected;
    } cases[] = {
        {Percent(StatType::FireRate, 0.25f), "Fire rate <color=#f5d6c1>+25%</color><br>"},
        {Percent(StatType::FireRate, 0.29f), "Fire rate <color=#f5d6c1>+29%</color><br>"},
        {Percent(StatType::FireRate, -0.1f), "Fire rate <color=#fd5161>-10%</color><br>"},
        {Flat(StatType::MaxHP, 2), "Max HP <color=#f5d6c1>+2</color><br>"},
        {Flat(StatType::MaxHP, -1), "Max HP <color=#fd5161>-1</color><br>"},
        {Flat(StatType::MaxHP, 0), "Max HP "},
        {Percent(StatType::FireRate, 0), "Fire rate "},
    };
    // The 29 % row guards the rounding: 0.29f is stored slightly below 0.29, so multiplying in
    // double precision and cutting off the fraction would show 28.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        StatPowerup p = Stat({c.change});
        p.descriptionStringID = "test_description";
        EXPECT_EQ(p.description(), std::string(c.expected) + "Shoot faster.");
    }
    // No description ID is set here, so the text ends after the last change, and the changes keep
    // the order of the list.
    StatPowerup two = Stat({Percent(StatType::FireRate, 0.5f), Flat(StatType::MaxHP, -1)});
    EXPECT_EQ(two.description(), "Fire rate <color=#f5d6c1>+50%</color><br>Max HP <color=#fd5161>-1</color><br>");
}

// Each Apply starts a boost with its own end. The first runs from 0 to 2 seconds and the second
// from 1 to 3, so the fire rate bonus goes 0.5, 1, then 0.5 at 2.1 seconds and 0 at 3.1.
TEST_F(StatPowerupTest, AdrenalineBoostsForItsDurationOfBattleTime) {
    AdrenalinePowerup adrenaline;
    adrenaline.duration = 2;
    adrenaline.statChanges = {{StatType::FireRate, 0.5f}, {StatType::MoveSpeed, -0.2f}};
    adrenaline.Apply(*playerEntity);
    EXPECT_FLOAT_EQ(StatOf(StatType::FireRate).multiplierBonus(), 0.5f);
    EXPECT_FLOAT_EQ(StatOf(StatType::MoveSpeed).multiplierBonus(), -0.2f);  // a bonus, also when negative
    // A StatPowerup would turn a negative percentage into a compounding reduction. Here the
    // reduction stays at its neutral 1 and the sum of bonuses carries the loss.
    EXPECT_FLOAT_EQ(StatOf(StatType::MoveSpeed).multiplierReduction(), 1);

    world.StepSeconds(1);
    adrenaline.Apply(*playerEntity);  // a second boost overlaps the first
    EXPECT_FLOAT_EQ(StatOf(StatType::FireRate).multiplierBonus(), 1);

    // Paused time does not count.
    rs::Time::setTimeScale(0);
    world.StepSeconds(3);
    EXPECT_FLOAT_EQ(StatOf(StatType::FireRate).multiplierBonus(), 1);
    // The scale is set through a static call and stays at 0 until it is put back; the steps below
    // would then never bring the boosts to their end.
    rs::Time::setTimeScale(1);

    world.StepSeconds(1.1f);
    EXPECT_FLOAT_EQ(StatOf(StatType::FireRate).multiplierBonus(), 0.5f);
    world.StepSeconds(1);
    // Compared with a tolerance, because adding and taking back floats need not cancel to exactly
    // 0.
    EXPECT_NEAR(StatOf(StatType::FireRate).multiplierBonus(), 0, 1e-6f);
    EXPECT_NEAR(StatOf(StatType::MoveSpeed).multiplierBonus(), 0, 1e-6f);
}

// The three systems stand on an entity outside the player, so the powerups have to reach them by
// another way than the entity passed to Apply. Amounts carry over from one block to the next.
TEST_F(StatPowerupTest, ElementPowerupsStrengthenTheBattlesBurnFreezeAndThunder) {
    rs::Entity* systems = world.Create("Elements");
    auto* burn = systems->AddComponent<BurnSystem>();
    auto* freeze = systems->AddComponent<FreezeSystem>();
    auto* thunder = systems->AddComponent<ThunderGenerator>();

    ElementStatPowerup all;
    all.burnDamageMulti = 0.1f;
    all.thunderDamageMulti = 0.2f;
    all.freezeDurationMutli = 0.3f;
    all.statChanges = {Flat(StatType::Bounce, 1)};  // listed in its description, never applied
    all.Apply(*playerEntity);
    EXPECT_FLOAT_EQ(burn->burnDamageMultiplier.bonus, 0.1f);
    EXPECT_FLOAT_EQ(thunder->damageMod.multiplierBonus(), 0.2f);
    EXPECT_FLOAT_EQ(freeze->durationMod.multiplierBonus(), 0.3f);
    EXPECT_EQ(StatOf(StatType::Bounce).flatBonus(), 0);

    ThunderDamageUp thunderUp;
    thunderUp.thunderDamageMulti = 0.5f;
    thunderUp.statChanges = {Flat(StatType::Bounce, 1)};
    thunderUp.Apply(*playerEntity);
    thunderUp.Apply(*playerEntity);
    // The 0.2 from the first powerup plus 0.5 for each of the two calls. The size multiplies
    // instead of adding, 1.75 × 1.75 = 3.0625, and unlike the element powerup above this one does
    // apply its stat changes, once per call.
    EXPECT_FLOAT_EQ(thunder->damageMod.multiplierBonus(), 1.2f);
    EXPECT_FLOAT_EQ(thunder->sizeMultiplier, 1.75f * 1.75f);
    EXPECT_EQ(StatOf(StatType::Bounce).flatBonus(), 2);

    BurnDamageUp burnUp;
    burnUp.burnDamageMulti = 0.25f;
    burnUp.Apply(*playerEntity);
    // 0.1 from the first powerup plus 0.25. The reduction that follows leaves this sum alone and
    // turns the separate factor from 1 into 1 - 0.2 = 0.8.
    EXPECT_FLOAT_EQ(burn->burnDamageMultiplier.bonus, 0.35f);
    burnUp.burnDamageMulti = -0.2f;  // a negative amount is a reduction
    burnUp.Apply(*playerEntity);
    EXPECT_FLOAT_EQ(burn->burnDamageMultiplier.bonus, 0.35f);
    EXPECT_FLOAT_EQ(burn->burnDamageMultiplier.reduction, 0.8f);
}

// The amount is taken off in seconds, not as a share, and adds up over repeated calls: 5 - 1.5 -
// 1.5 = 2.
TEST_F(StatPowerupTest, TheHolyShieldsCooldownShrinks) {
    auto* shield = world.Create("HolyShield", playerEntity)->AddComponent<Player::PreventDamage>();
    shield->cooldownTime = 5;
    PreventDamageCDRPowerup cdr;
    cdr.cdr = 1.5f;
    cdr.Apply(*playerEntity);
    cdr.Apply(*playerEntity);
    EXPECT_FLOAT_EQ(shield->cooldownTime, 2);
}

TEST_F(StatPowerupTest, TakingAPowerupAnnouncesItWithThePowerupAsSender) {
    struct Listener {
        std::vector<const void*> senders;
        void OnApplied(const NotificationArg& sender, const NotificationArg&) { senders.push_back(sender.identity()); }
    } listener;
    // Kept in a variable, as the same handler is passed again to remove the observer.
    const auto handler = NotificationHandler::Bind(&listener, &Listener::OnApplied);
    AddObserver(&listener, handler, Powerup::AppliedNotifcation);
    StatPowerup p = Stat({Flat(StatType::Bounce, 1)});
    p.ApplyAndNotify(*playerEntity);
    // Removed before the assertions, since a failing ASSERT leaves the test at once and would keep
    // an observer registered for a listener that no longer exists.
    RemoveObserver(&listener, handler, Powerup::AppliedNotifcation);
    EXPECT_EQ(StatOf(StatType::Bounce).flatBonus(), 1);
    ASSERT_EQ(listener.senders.size(), 1u);
    EXPECT_EQ(listener.senders[0], NotificationArg(&p).identity());
}

TEST_F(StatPowerupTest, TheHolyShieldFromTheGamesDataAbsorbsAHitAndShowsWhileUp) {
    auto* holyShield = rs::Assets::Load<Powerup>("powerups/holy_shield");
    ASSERT_NE(holyShield, nullptr);
    holyShield->Apply(*playerEntity);
    // Lets the attached shield go through its first frames before its state and its bubble are
    // read.
    world.Step(2);
    auto* shield = playerEntity->GetComponentInChildren<Player::PreventDamage>();
    ASSERT_NE(shield, nullptr);
    rs::Entity* bubble = shield->entity().Find("Bubble");
    ASSERT_NE(bubble, nullptr);
    EXPECT_TRUE(shield->isActive);
    EXPECT_TRUE(bubble->activeSelf());

    // The shield takes the whole hit, so the health stays at 3, and the bubble goes out within the
    // same call without a frame in between.
    health->HPChange(-1);
    EXPECT_EQ(health->HP, 3);
    EXPECT_FALSE(bubble->activeSelf());
    // Reads the cooldown from the shield itself, so retuning it in the data does not break the
    // test. The extra 0.6 seconds leave room beyond the cooldown.
    world.StepSeconds(0.5f + shield->cooldownTime + 0.1f);
    EXPECT_TRUE(shield->isActive);
    EXPECT_TRUE(bubble->activeSelf());
    EXPECT_FALSE(world.log().Contains("powerups/")) << world.log().Text();
    EXPECT_FALSE(world.log().Contains("PreventDamage")) << world.log().Text();
}

/// Stands in for a summon that circles the player: the spreading knows orbitals by their registered name.
class FakeOrbital : public rs::Component {};

TEST_F(StatPowerupTest, AttachmentsGoUnderThePlayerAtTheOffsetAndOrbitalsSpreadEvenly) {
    rs::Entity* marker = world.runtime().BeginTemplate("Marker");
    // Gives the template a component to look for, so that the copies are shown to carry more than
    // its name.
    marker->AddComponent<Player::PreventDamage>();
    AttachPrefabPowerup attach;
    attach.prefab = marker;
    attach.amountToAttach = 2;
    attach.posOffset = {0.5f, -0.25f, 0};
    attach.statChanges = {Flat(StatType::Piercing, 1)};
    attach.Apply(*playerEntity);
    EXPECT_EQ(StatOf(StatType::Piercing).flatBonus(), 1);
    int copies = 0;
    for (rs::Entity* child : playerEntity->children()) {
        // The pickup and vision entities are children of the player too and must not be counted.
        if (child->name() != "Marker") continue;
        ++copies;
        EXPECT_NE(child->GetComponent<Player::PreventDamage>(), nullptr);
        EXPECT_FLOAT_EQ(child->transform().localPosition().x, 0.5f);
        EXPECT_FLOAT_EQ(child->transform().localPosition().y, -0.25f);
    }
    EXPECT_EQ(copies, 2);

    // Must come before Apply, because the spreading looks the component up under this name and
    // would otherwise treat the copies as plain attachments.
    rs::ComponentTypeOf<FakeOrbital>().name = "Orbital";
    rs::Entity* orb = world.runtime().BeginTemplate("Orb");
    orb->SetTag("Orb");
    orb->AddComponent<FakeOrbital>();
    AttachPrefabPowerup orbitals;
    orbitals.prefab = orb;
    orbitals.amountToAttach = 3;
    orbitals.posOffset = {2, 0, 0};
    orbitals.Apply(*playerEntity);
    std::vector<rs::Vec3> places;
    for (rs::Entity* child : playerEntity->children()) {
        // The two markers from above are still under the player, so the orbs are told apart by
        // their tag.
        if (child->CompareTag("Orb")) places.push_back(child->transform().localPosition());
    }
    ASSERT_EQ(places.size(), 3u);
    for (std::size_t i = 0; i < places.size(); ++i) {
        SCOPED_TRACE(i);
        // Three copies stand 360 / 3 = 120 degrees apart, with the offset of 2 as the radius: the
        // first at (2, 0), the second near (-1, 1.73), the third near (-1, -1.73). They are
        // expected in the order in which they became children.
        const float angle = 120.0f * static_cast<float>(i) * 3.14159265f / 180.0f;
        EXPECT_NEAR(places[i].x, 2 * std::cos(angle), 1e-4f);
        EXPECT_NEAR(places[i].y, 2 * std::sin(angle), 1e-4f);
    }
}

}  // namespace
}  // namespace corvid::PowerupSystem
