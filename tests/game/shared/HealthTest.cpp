/*
 * Checks how a Health turns changes of its hit points and its maximum into events, by value and by
 * order. A helper component listens to its events and to two notifications, and writes one line
 * per call into a single list; while a change is being worked out it can also add a factor. The
 * fixture builds a Health at given hit points and starts listening last, so the list holds only
 * what the test itself causes. The cases then compare that list and the final hit points.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/testing/TestWorld.h"
#include "game/core/MultValueModifier.h"
#include "game/core/NotificationCenter.h"
#include "game/core/NotificationExtensions.h"
#include "game/core/ValueModifier.h"
#include "game/shared/Health.h"

namespace {

/// Writes down everything a Health raises, in one list, so the order shows.
class HealthLog : public rs::Component {
public:
    std::vector<std::string> lines;
    float tweakFactor = 0;  ///< 0: no modifier appended

    void Watch(Health& h) {
        h.onHealthChange.AddListener(this, &HealthLog::OnHealthChange);
        h.onMaxHealthChange.AddListener(this, &HealthLog::OnMaxHealthChange);
        h.onHurt.AddListener(this, &HealthLog::OnHurt);
        h.onDeath.AddListener(this, &HealthLog::OnDeath);
        h.onDamagePrevented.AddListener(this, &HealthLog::OnPrevented);
        AddObserver(this, NotificationHandler::Bind(this, &HealthLog::OnDeathNotification), Health::DeathEvent, &h);
        AddObserver(this, NotificationHandler::Bind(this, &HealthLog::OnTweak), Health::TweakDamageEvent, &h);
        _watched = &h;
        _sender = NotificationArg(&h);
    }
    void OnHealthChange(int hp) { lines.push_back("hp " + std::to_string(hp)); }
    void OnMaxHealthChange(int max) { lines.push_back("max " + std::to_string(max)); }
    void OnHurt(int change) { lines.push_back("hurt " + std::to_string(change)); }
    void OnDeath() { lines.push_back("death"); }
    void OnPrevented() { lines.push_back("prevented"); }
    void OnDeathNotification(const NotificationArg& sender, const NotificationArg&) {
        lines.push_back(sender.As<Health>() == _watched ? "DeathEvent" : "DeathEvent from another");
    }
    void OnTweak(const NotificationArg&, const NotificationArg& e) {
        lines.push_back("tweak");
        // The notification's argument is the list itself, so what is added here reaches the
        // Health's calculation after this returns.
        if (tweakFactor != 0) e.As<ValueModifierList>()->push_back(std::make_unique<MultValueModifier>(0, tweakFactor));
    }

protected:
    void OnDestroy() override {
        RemoveObserver(this, NotificationHandler::Bind(this, &HealthLog::OnDeathNotification), Health::DeathEvent,
                       _sender);
        RemoveObserver(this, NotificationHandler::Bind(this, &HealthLog::OnTweak), Health::TweakDamageEvent, _sender);
    }

private:
    Health* _watched = nullptr;
    NotificationArg _sender;  ///< kept as made: the Health may be gone first
};

class HealthTest : public ::testing::Test {
protected:
    rs::testing::TestWorld world;
    Health* health = nullptr;
    HealthLog* log = nullptr;

    /// A Health of `max` brought to `hp`, with the log cleared.
    void Make(int hp, int max) {
        rs::Entity* e = world.Create("Enemy");
        // Inactive while the maximum is set: enabling restores full health, and it has to do so
        // from the new _maxHP. HP is written only afterwards, or it would be overwritten.
        e->SetActive(false);
        health = e->AddComponent<Health>();
        health->_maxHP = max;
        e->SetActive(true);
        health->HP = hp;
        log = world.Create("Log")->AddComponent<HealthLog>();
        log->Watch(*health);
    }
    using Lines = std::vector<std::string>;
};

TEST_F(HealthTest, EnablingRestoresFullHealth) {
    Make(1, 5);
    health->entity().SetActive(false);
    health->entity().SetActive(true);
    EXPECT_EQ(health->HP, 5);
    EXPECT_EQ(log->lines, (Lines{"max 5", "hp 5"}));
}

struct ChangeCase {
    const char* name;
    int hp, max, change;
    float factor;
    int expectedHP;
    std::vector<std::string> expectedLines;
};

TEST_F(HealthTest, HPChangeAppliesTheTweakClampsAndRaisesInOrder) {
    // Results are rounded down, not toward zero: -5 × 1.5 = -7.5 becomes -8, and 10 - 8 is 2; 5 ×
    // 1.5 = 7.5 becomes 7; -2 × 0.0001 becomes -1, so even this tiny factor still costs a point.
    // hurt gives the tweaked change, not the points lost: -10 with only 2 left.
    const std::vector<ChangeCase> cases = {
        {"damage", 5, 5, -3, 0, 2, {"tweak", "hp 2", "hurt -3"}},
        {"overkill", 2, 5, -10, 0, 0, {"tweak", "hp 0", "hurt -10", "death", "DeathEvent"}},
        {"overheal", 2, 5, 10, 0, 5, {"tweak", "hp 5"}},
        {"damage x1.5 floors", 10, 10, -5, 1.5f, 2, {"tweak", "hp 2", "hurt -8"}},
        {"heal x1.5 floors", 0, 10, 5, 1.5f, 7, {"tweak", "hp 7"}},
        {"a modifier may turn damage to nothing", 3, 5, -2, 0.0001f, 2, {"tweak", "hp 2", "hurt -1"}},
    };
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        Make(c.hp, c.max);
        log->tweakFactor = c.factor;
        health->HPChange(c.change);
        EXPECT_EQ(health->HP, c.expectedHP);
        EXPECT_EQ(log->lines, c.expectedLines);
    }
}

TEST_F(HealthTest, DeathIsAnnouncedOncePerFallToZero) {
    Make(2, 5);
    health->HPChange(-10);
    // Damage to a Health already at 0 still raises hp and hurt, but no second death.
    health->HPChange(-1);
    EXPECT_EQ(log->lines, (Lines{"tweak", "hp 0", "hurt -10", "death", "DeathEvent", "tweak", "hp 0", "hurt -1"}));
    EXPECT_TRUE(health->isDead());
    // Healed and killed again: a second fall is a second death.
    log->lines.clear();
    health->HPChange(3);
    // Goes through the tweak like other damage and reports the 3 points that were left.
    health->AutoKill();
    EXPECT_EQ(log->lines, (Lines{"tweak", "hp 3", "tweak", "hp 0", "hurt -3", "death", "DeathEvent"}));
}

TEST_F(HealthTest, InvincibilityRefusesDamageButNotHealing) {
    Make(3, 5);
    health->isInvincible = true;
    // Refused before the tweak: the list shows prevented and nothing else, for AutoKill as well.
    health->HPChange(-1);
    health->AutoKill();
    EXPECT_EQ(health->HP, 3);
    EXPECT_EQ(log->lines, (Lines{"prevented", "prevented"}));
    log->lines.clear();
    health->HPChange(1);
    EXPECT_EQ(health->HP, 4);
    EXPECT_EQ(log->lines, (Lines{"tweak", "hp 4"}));
}

TEST_F(HealthTest, WritingTheMaximum) {
    struct Case {
        int hp, max, newMax, expectedHP;
        std::vector<std::string> lines;
    };
    // A higher maximum gives its increase as hit points: 3 + (7 - 5) = 5 and 0 + (4 - 3) = 1. A
    // lower one cuts them: 4 becomes 2. None of this is tweaked or counts as hurt, and falling to
    // 0 here calls onDeath without a DeathEvent line.
    const std::vector<Case> cases = {
        {3, 5, 7, 5, {"max 7", "hp 5"}},
        {4, 5, 2, 2, {"max 2", "hp 2"}},
        {1, 1, 0, 0, {"max 0", "hp 0", "death"}},
        {0, 3, 4, 1, {"max 4", "hp 1"}},  // a dead player comes back when the maximum grows
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.newMax);
        Make(c.hp, c.max);
        health->SetMaxHP(c.newMax);
        EXPECT_EQ(health->HP, c.expectedHP);
        EXPECT_EQ(health->maxHP(), c.newMax);
        EXPECT_EQ(log->lines, c.lines);
    }
}

}  // namespace
