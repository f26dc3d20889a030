// The level-up, chest and devil-deal screens as battle states: the game stays paused while they are open, what
// is taken is applied and leaves its pool unless it is repeatable, and the battle goes on (or ends, when what
// was taken cost the last hit point) 0.5 s of real time after a level-up or a chest closes, at once after a deal.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Time.h"
#include "game/audio/SoundEffectSO.h"
#include "game/battle/ChestState.h"
#include "game/battle/DevilDealState.h"
#include "game/battle/PlayerDeadState.h"
#include "game/battle/PowerupMenuState.h"
#include "game/core/NotificationExtensions.h"
#include "game/pickups/ChestPickup.h"
#include "game/pickups/DevilDealPickup.h"
#include "tests/game/battle/BattleFixture.h"

namespace corvid {
namespace {

using battletest::ScreensFixture;
using PowerupSystem::Powerup;

// Drives the three screens through the menus and buttons of the shared fixture. A test starts
// combat, opens a screen by gaining a level or posting a pickup event, steps past the opening and
// presses a button, then reads the current state, the time scale, the pools and how often powerups
// were applied. An offer is held in two places, the state's powerupChoices and the entries of the
// menu on screen, and several tests compare or set both. Cases in a loop share one world, so what
// a case leaves behind, such as health, pools or log text, carries over into the next.
class MenuStates : public ScreensFixture {
protected:
    /// Combat, then a level gained, then the opening's 0.7 s of real time: the offer is on screen.
    PowerupMenuState* OpenLevelUp() {
        // Combat is started only when it is not already running, so a loop of cases can call this
        // again once the battle has gone on.
        if (current() != controller->GetState<CombatState>()) StartCombat();
        LevelUp();
        auto* state = controller->GetState<PowerupMenuState>();
        // Checked with EXPECT because the fatal ASSERT macros cannot be used in a function that
        // returns a value.
        EXPECT_EQ(current(), state);
        world.StepSeconds(0.75f);
        EXPECT_TRUE(state->isChoosing());
        return state;
    }
    // Reads what the menu shows, not what the state rolled. The result keeps one element for each
    // entry, null where there is no entry, so an index here matches the toggle of the same index.
    std::vector<Powerup*> Offered(const MenuParts& parts) const {
        std::vector<Powerup*> out;
        for (const auto& entry : parts.menu->entries) out.push_back(entry ? entry->data() : nullptr);
        return out;
    }
    // Compares pointers in the generator's live pool, so a powerup that was taken out is missed at
    // once, without a step.
    bool InPool(Powerup* p) const {
        return std::find(generator->powerupPool.begin(), generator->powerupPool.end(), p) !=
               generator->powerupPool.end();
    }
    bool InDevilPool(Powerup* p) const {
        return std::find(generator->devilPool.begin(), generator->devilPool.end(), p) != generator->devilPool.end();
    }
    static int IndexOf(const std::vector<Powerup*>& list, const Powerup* p) {
        const auto it = std::find(list.begin(), list.end(), p);
        return it == list.end() ? -1 : static_cast<int>(it - list.begin());
    }
};

TEST_F(MenuStates, ALevelUpPausesOffersFiveAndReturnsHalfASecondAfterTheConfirm) {
    auto levelSound = std::make_unique<Audio::SoundEffectSO>();
    levelSound->clips.push_back(rs::AudioClip::FromSamples("effects/level", std::vector<float>(100, 0.25f), 1, 100));
    // The test keeps ownership of the sound; the controller is handed a plain pointer to it.
    controller->levelUpSFX = levelSound.get();
    // A sound being played shows up as a root entity named "Sound". Each match adds 1 to the
    // count, and the scene is read afresh on each call.
    const auto soundEntities = [this] {
        int n = 0;
        for (rs::Entity* e : world.runtime().activeScene()->GetRootEntities()) n += e->name() == "Sound";
        return n;
    };
    StartCombat();
    LevelUp();
    EXPECT_EQ(soundEntities(), 1) << "the level-up sound";
    auto* state = controller->GetState<PowerupMenuState>();
    ASSERT_EQ(current(), state);
    EXPECT_TRUE(world.log().Contains("暂停8"));
    EXPECT_EQ(rs::Time::timeScale(), 0);
    EXPECT_TRUE(filter->enabled());
    // The state is entered inside LevelUp, but the banner changes only when the world steps, so it
    // still reads Hidden here. The same holds after the confirm, which is why a step comes before
    // that check too.
    EXPECT_EQ(banner->currentState(), "Hidden");
    world.Step();
    EXPECT_EQ(banner->currentState(), "Shown") << "the banner starts at once";
    world.StepSeconds(0.6f);
    EXPECT_FALSE(levelUp.panel->interactable()) << "the offer comes 0.7 s after the level-up";
    world.StepSeconds(0.15f);
    ASSERT_TRUE(levelUp.panel->interactable());
    EXPECT_FALSE(reroll->entity().activeSelf()) << "no reroll without the reroll passive";

    const std::vector<Powerup*> offered = Offered(levelUp);
    EXPECT_EQ(state->powerupChoices, offered);
    // A set drops duplicates, so a size of 5 needs five distinct pointers.
    EXPECT_EQ(std::set<Powerup*>(offered.begin(), offered.end()).size(), 5u) << "five different powerups";

    const float battleTime = timer->timer;
    levelUp.toggles[2]->SetIsOn(true);
    levelUp.confirm->Press();
    levelUp.confirm->Press();  // a second press while it closes takes nothing more
    // Toggle 2 belongs to offered[2]. Its own count of 1 together with a total of 1 shows that no
    // other powerup was applied.
    auto* taken = static_cast<battletest::TestPowerup*>(offered[2]);
    EXPECT_TRUE(world.log().Contains("获取激励奖励的技能成功"));
    EXPECT_EQ(taken->applied, 1);
    EXPECT_EQ(TotalApplied(), 1);
    EXPECT_FALSE(levelUp.panel->interactable());
    world.Step();
    EXPECT_EQ(banner->currentState(), "Hidden");

    world.StepSeconds(0.45f);
    EXPECT_EQ(current(), state) << "0.5 s of real time before the battle goes on";
    EXPECT_EQ(rs::Time::timeScale(), 0);
    EXPECT_FLOAT_EQ(timer->timer, battleTime) << "no battle time passes in the menu";
    world.StepSeconds(0.1f);
    EXPECT_EQ(current(), controller->GetState<CombatState>());
    EXPECT_EQ(rs::Time::timeScale(), 1);
    EXPECT_FALSE(filter->enabled());
    EXPECT_EQ(world.log().Count(rs::LogLevel::Error), 0u) << world.log().Text();
    EXPECT_EQ(world.log().Count(rs::LogLevel::Warning), 0u) << world.log().Text();
}

// Powerups 1 and 6 are the two kinds. Taking the first shrinks the pool by one, and the second
// case then starts from that smaller pool.
TEST_F(MenuStates, TakingANonRepeatableLeavesItsPoolARepeatableStays) {
    struct Case {
        const char* what;
        int powerup;
        bool staysInPool;
    } cases[] = {{"non-repeatable", 1, false}, {"repeatable", 6, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PowerupMenuState* state = OpenLevelUp();
        Powerup* wanted = P(c.powerup);
        // Put the powerup on offer in the first choice, as a roll might.
        state->powerupChoices[0] = wanted;
        // The menu entry has to match the state's list: a toggled entry that is not among the
        // current choices is not taken, as the stale-choice test shows.
        levelUp.menu->SetData(0, wanted);
        levelUp.toggles[0]->SetIsOn(true);
        const std::size_t before = generator->powerupPool.size();
        levelUp.confirm->Press();
        EXPECT_EQ(P(c.powerup)->applied, 1);
        EXPECT_EQ(InPool(wanted), c.staysInPool);
        // InPool tells whether the right powerup left; the size tells that nothing else left with
        // it.
        EXPECT_EQ(generator->powerupPool.size(), before - (c.staysInPool ? 0 : 1));
        world.StepSeconds(0.55f);
        EXPECT_EQ(current(), controller->GetState<CombatState>());
    }
}

// CanReroll is static and outlives a case, so each case sets it before its level-up opens. The
// button and RfSkill are expected to have the same effect.
TEST_F(MenuStates, TheRerollShowsOnlyWithThePassiveAndServesOnce) {
    struct Case {
        const char* what;
        bool canReroll;
        bool throughTheBridge;  ///< RfSkill, the reward of a video, instead of the button
    } cases[] = {{"without the passive", false, false},
                 {"with it, the button", true, false},
                 {"with it, a rewarded video", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PowerupSystem::PowerupGenerator::CanReroll = c.canReroll;
        reroll->onClick.AddListener(
            rs::Event<>::Handler::BindLambda(this, [this] { controller->GetState<PowerupMenuState>()->OnReroll(); }));
        PowerupMenuState* state = OpenLevelUp();
        EXPECT_EQ(reroll->entity().activeSelf(), c.canReroll);
        if (!c.canReroll) {
            levelUp.confirm->Press();
            world.StepSeconds(0.55f);
            EXPECT_FALSE(reroll->entity().activeSelf());
            continue;
        }
        // A copy, compared later element by element, so a change of order would fail as well as a
        // missing powerup.
        const std::vector<Powerup*> pool = generator->powerupPool;
        // Earlier cases have already confirmed a choice, so the count is compared with its value
        // here and not with zero.
        const int appliedBefore = TotalApplied();
        if (c.throughTheBridge) state->RfSkill();
        else reroll->Press();
        EXPECT_TRUE(world.log().Contains("刷新技能列表"));
        EXPECT_FALSE(reroll->entity().activeSelf()) << "one reroll per level-up";
        EXPECT_EQ(generator->powerupPool, pool) << "a reroll takes nothing out of the pool";
        // A reroll has to replace both copies of the offer; if only one changed, the screen would
        // show powerups the state does not hold.
        EXPECT_EQ(Offered(levelUp), state->powerupChoices);
        EXPECT_EQ(TotalApplied(), appliedBefore);
        levelUp.confirm->Press();
        world.StepSeconds(0.55f);
        EXPECT_EQ(current(), controller->GetState<CombatState>());
        EXPECT_FALSE(reroll->entity().activeSelf());
        // Without this, the reroll text logged by the second case would satisfy the check in the
        // third.
        world.log().Clear();
    }
}

TEST_F(MenuStates, APowerupThatTakesTheLastHitPointEndsTheMenuInDeath) {
    struct Case {
        const char* what;
        bool chest;
    } cases[] = {{"a level-up", false}, {"a chest", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // What gets offered is rolled, so all powerups are made to set the maximum health to 0 and
        // whichever one is taken kills.
        for (auto& p : powerups) p->setMaxHP = 0;
        if (c.chest) {
            // The level-up case ended in PlayerDeadState, so combat is entered again directly.
            // Health was restored at the end of that case.
            controller->ChangeState<CombatState>();
            PostNotification(health, Pickups::ChestPickup::ChestPickupEvent);
            // The chest's buttons come up between 2.05 s and 2.2 s after the touch, and the take
            // button is of no use before that.
            world.StepSeconds(2.2f);
            take->Press();
        } else {
            OpenLevelUp();
            // No toggle is set, and the confirm still takes a powerup.
            levelUp.confirm->Press();
        }
        // The player is dead as soon as the powerup is applied, but the change to PlayerDeadState
        // waits for the menu's closing delay.
        EXPECT_TRUE(health->isDead());
        world.StepSeconds(0.55f);
        EXPECT_EQ(current(), controller->GetState<PlayerDeadState>());
        // Back to 10 of 10, because the next case goes on with the same player.
        health->SetMaxHP(10);
        health->HP = 10;
    }
}

// Closing this way keeps the usual 0.5 s delay but applies nothing and leaves the pool as it was.
// The confirm pressed in between must have no effect.
TEST_F(MenuStates, SetUpUIHideClosesTheLevelUpWithoutAPowerup) {
    OpenLevelUp();
    const std::vector<Powerup*> pool = generator->powerupPool;
    controller->GetState<PowerupMenuState>()->SetUpUIHide();
    EXPECT_FALSE(levelUp.panel->interactable());
    levelUp.confirm->Press();  // the menu no longer listens
    world.StepSeconds(0.45f);
    EXPECT_EQ(current(), controller->GetState<PowerupMenuState>());
    world.StepSeconds(0.1f);
    EXPECT_EQ(current(), controller->GetState<CombatState>());
    EXPECT_EQ(TotalApplied(), 0);
    EXPECT_EQ(generator->powerupPool, pool);
}

TEST_F(MenuStates, ALevelUpWithNothingToOfferPassesByItself) {
    // Cleared before StartCombat, so the battle begins with nothing to offer.
    mainProfile.powerupPool.clear();
    StartCombat();
    LevelUp();
    world.StepSeconds(0.75f);
    EXPECT_FALSE(levelUp.panel->interactable()) << "no empty menu";
    // 1.25 s in all, just past the 0.7 s opening plus the 0.5 s return. With no menu to press, the
    // state has to leave by itself or the game would stay paused.
    world.StepSeconds(0.5f);
    EXPECT_EQ(current(), controller->GetState<CombatState>());
    EXPECT_EQ(rs::Time::timeScale(), 1);
}

// The powerup is chosen on entering the state, before the screen reveals it, so its name can be
// checked before any time has passed.
TEST_F(MenuStates, AChestRevealsItsPowerupThenTakingAppliesItOnce) {
    StartCombat();
    PostNotification(health, Pickups::ChestPickup::ChestPickupEvent);
    auto* state = controller->GetState<ChestState>();
    ASSERT_EQ(current(), state);
    ASSERT_NE(state->_currPowerup, nullptr);
    EXPECT_TRUE(world.log().Contains("暂停1"));
    EXPECT_EQ(rs::Time::timeScale(), 0);
    EXPECT_TRUE(chestPicture->enabled());
    EXPECT_EQ(chestName->text, state->_currPowerup->nameString());

    // The rows bracket each reveal: the icon appears between 0.95 s and 1.05 s, the description
    // between 1.05 s and 1.15 s, and both buttons between 2.05 s and 2.2 s.
    struct Reveal {
        float at;  ///< real seconds since the chest was touched
        bool icon, description, buttons;
    } reveals[] = {{0.95f, false, false, false},
                   {1.05f, true, false, false},
                   {1.15f, true, true, false},
                   {2.05f, true, true, false},
                   {2.2f, true, true, true}};
    float elapsed = 0;
    for (const Reveal& r : reveals) {
        SCOPED_TRACE(r.at);
        // The times in the table count from the touch, so only the difference is stepped: 0.95 s,
        // then 0.1 s, 0.1 s, 0.9 s and 0.15 s.
        world.StepSeconds(r.at - elapsed);
        elapsed = r.at;
        EXPECT_EQ(chest->powerupIconPanel->interactable(), r.icon);
        EXPECT_EQ(chest->powerupDescriptionPanel->interactable(), r.description);
        EXPECT_EQ(chest->takeButtonPanel->interactable(), r.buttons);
        EXPECT_EQ(chest->leaveButtonPanel->interactable(), r.buttons);
    }

    auto* inChest = static_cast<battletest::TestPowerup*>(state->_currPowerup);
    take->Press();
    take->Press();  // the screen is gone: nothing more
    EXPECT_TRUE(world.log().Contains("宝箱奖励的事件函数：OnTakeClick"));
    EXPECT_EQ(inChest->applied, 1);
    // Which powerup the chest holds is rolled, so the expected result is read from the powerup
    // itself.
    EXPECT_EQ(InPool(inChest), inChest->isRepeatable);
    EXPECT_FALSE(chestPicture->enabled());
    EXPECT_FALSE(chest->takeButtonPanel->interactable());
    world.StepSeconds(0.45f);
    EXPECT_EQ(current(), state);
    world.StepSeconds(0.1f);
    EXPECT_EQ(current(), controller->GetState<CombatState>());
    EXPECT_EQ(rs::Time::timeScale(), 1);
    EXPECT_FALSE(filter->enabled());
}

TEST_F(MenuStates, LeavingAChestOrADealChangesNothing) {
    struct Case {
        const char* what;
        bool chest;
        float returnsAfter;
    } cases[] = {{"a chest", true, 0.5f}, {"a devil deal", false, 0}};
    StartCombat();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both pools are copied for both cases, so a screen that touched the other one's pool
        // would fail too.
        const std::vector<Powerup*> pool = generator->powerupPool, devilPool = generator->devilPool;
        if (c.chest) {
            PostNotification(health, Pickups::ChestPickup::ChestPickupEvent);
            world.StepSeconds(2.2f);
            chestLeave->Press();
        } else {
            PostNotification(health, Pickups::DevilDealPickup::DevilDealPickupEvent);
            world.Step();
            leave->Press();
        }
        // For the chest, the state must still be open right after the press and be gone 0.55 s
        // later. For the deal, combat is expected with no step after the press.
        if (c.returnsAfter > 0) {
            EXPECT_NE(current(), controller->GetState<CombatState>());
            world.StepSeconds(c.returnsAfter + 0.05f);
        }
        EXPECT_EQ(current(), controller->GetState<CombatState>());
        EXPECT_EQ(rs::Time::timeScale(), 1);
        EXPECT_EQ(TotalApplied(), 0);
        EXPECT_EQ(generator->powerupPool, pool);
        EXPECT_EQ(generator->devilPool, devilPool);
    }
}

TEST_F(MenuStates, AnEmptyChestOffersOnlyItsLeaveButton) {
    mainProfile.powerupPool.clear();
    StartCombat();
    PostNotification(health, Pickups::ChestPickup::ChestPickupEvent);
    EXPECT_EQ(controller->GetState<ChestState>()->_currPowerup, nullptr);
    // Later than the 2.2 s at which a filled chest has shown everything, so the panels still
    // hidden are not merely late.
    world.StepSeconds(2.5f);
    EXPECT_TRUE(chest->leaveButtonPanel->interactable());
    EXPECT_FALSE(chest->takeButtonPanel->interactable());
    EXPECT_FALSE(chest->powerupIconPanel->interactable());
    EXPECT_FALSE(chest->powerupDescriptionPanel->interactable());
    chest->OnTakeClick();  // even from code there is nothing to take
    // Taking nothing must not close the screen either; the leave button stays the way out.
    EXPECT_EQ(current(), controller->GetState<ChestState>());
    chestLeave->Press();
    world.StepSeconds(0.55f);
    EXPECT_EQ(current(), controller->GetState<CombatState>());
    EXPECT_EQ(world.log().Count(rs::LogLevel::Error), 0u) << world.log().Text();
}

TEST_F(MenuStates, ADevilDealIsAppliedAndTheBattleGoesOnAtOnce) {
    struct Case {
        const char* what;
        int setMaxHP;
        bool dies;
    } cases[] = {{"a deal the player survives", -1, false}, {"a deal that costs the last hit point", 0, true}};
    StartCombat();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case begins in combat at 10 of 10, whatever the one before left.
        controller->ChangeState<CombatState>();
        health->SetMaxHP(10);
        health->HP = 10;
        PostNotification(health, Pickups::DevilDealPickup::DevilDealPickupEvent);
        auto* state = controller->GetState<DevilDealState>();
        ASSERT_EQ(current(), state);
        EXPECT_TRUE(world.log().Contains("暂停2"));
        EXPECT_EQ(rs::Time::timeScale(), 0);
        EXPECT_TRUE(devil.panel->interactable());
        // Fatal because choice 1 is read by index below.
        ASSERT_EQ(state->powerupChoices.size(), 3u);
        EXPECT_EQ(Offered(devil), state->powerupChoices);
        devil.toggles[1]->SetIsOn(true);
        auto* deal = static_cast<battletest::TestPowerup*>(state->powerupChoices[1]);
        // Set only now because the roll decides which deal is choice 1. With 0 the maximum health
        // drops to 0 and the player dies; with -1 the player survives.
        deal->setMaxHP = c.setMaxHP;
        devil.confirm->Press();
        EXPECT_EQ(deal->applied, 1);
        EXPECT_FALSE(InDevilPool(deal));
        // The two states have different types, so both pointers are cast to State to give the
        // conditional one type. No step follows the press, which shows that the change happens
        // within it.
        EXPECT_EQ(current(), c.dies ? static_cast<State*>(controller->GetState<PlayerDeadState>())
                                    : static_cast<State*>(controller->GetState<CombatState>()));
        EXPECT_FALSE(devil.panel->interactable());
        if (!c.dies) {
            EXPECT_EQ(rs::Time::timeScale(), 1);
        }
    }
}

TEST_F(MenuStates, AStaleChoiceLeftFromAnEarlierOfferIsNotTaken) {
    // Two deals left: the third choice still shows a deal of the first offer.
    StartCombat();
    PostNotification(health, Pickups::DevilDealPickup::DevilDealPickupEvent);
    auto* state = controller->GetState<DevilDealState>();
    Powerup* third = state->powerupChoices[2];
    leave->Press();
    // Picks two different deals, neither of them the old third choice. If that was Deal(2), the
    // pool becomes Deal(0) and Deal(3); if it was Deal(0), it becomes Deal(1) and Deal(2).
    generator->devilPool = {Deal(0) == third ? Deal(1) : Deal(0), Deal(2) == third ? Deal(3) : Deal(2)};
    PostNotification(health, Pickups::DevilDealPickup::DevilDealPickupEvent);
    ASSERT_EQ(state->powerupChoices.size(), 2u);
    // A shorter offer leaves the remaining menu entries as they were, so entry 2 has no
    // counterpart in powerupChoices.
    EXPECT_EQ(Offered(devil)[2], third);
    devil.toggles[2]->SetIsOn(true);
    devil.confirm->Press();
    EXPECT_EQ(TotalApplied(), 0);
    // Unlike a valid confirm, this one neither closes the screen nor resumes the battle, and the
    // leave button still works afterwards.
    EXPECT_EQ(current(), state) << "the player picks another deal or leaves";
    leave->Press();
    EXPECT_EQ(current(), controller->GetState<CombatState>());
}

}  // namespace
}  // namespace corvid
