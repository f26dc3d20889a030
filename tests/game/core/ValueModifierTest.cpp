// Value modifiers: what observers of a value-change notification do to the number, and in which order.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "game/core/AddValueModifier.h"
#include "game/core/ClampValueModifier.h"
#include "game/core/IntExtensions.h"
#include "game/core/MultValueModifier.h"
#include "game/core/NotificationExtensions.h"
#include "game/core/ValueChangeException.h"

namespace {

// All the notification tests share this name and one notification centre, so each must remove its
// observers or they would alter the numbers of the next.
const std::string kTweak = "Test.TweakEvent";

struct Target {
    int hp = 10;
};

enum class Kind { Add, Mult, Clamp };
// A modifier is handed over to the list as a unique_ptr, so it can be used only once. A recipe can
// be copied into tables and built anew for every notification.
struct ModifierRecipe {
    Kind kind;
    std::int32_t sortOrder;
    // The amount to add, the factor, or the lower bound of a clamp.
    float a;
    // The upper bound of a clamp; the other kinds ignore it.
    float b = 0;
};

std::unique_ptr<ValueModifier> Make(const ModifierRecipe& m) {
    switch (m.kind) {
        case Kind::Add: return std::make_unique<AddValueModifier>(m.sortOrder, m.a);
        case Kind::Mult: return std::make_unique<MultValueModifier>(m.sortOrder, m.a);
        case Kind::Clamp: return std::make_unique<ClampValueModifier>(m.sortOrder, m.a, m.b);
    }
    return nullptr;
}

/// Observes the tweak of one target, as a damage boost observes the Health it touches, and appends modifiers.
struct Booster {
    std::vector<ModifierRecipe> modifiers;
    void OnTweak(const NotificationArg&, const NotificationArg& e) {
        // The second argument carries the list that NotifyModifiers will apply; the observer
        // changes the value only by appending to it.
        ValueModifierList* list = e.As<ValueModifierList>();
        // A failed ASSERT returns from this method alone, which keeps the loop from using a null
        // list while the test itself goes on.
        ASSERT_NE(list, nullptr);
        for (const auto& m : modifiers) list->push_back(Make(m));
    }
    NotificationHandler Handler() { return NotificationHandler::Bind(this, &Booster::OnTweak); }
};

TEST(NotifyModifiersTest, AppliesTheObserversModifiersInSortOrderAndFloors) {
    // The first pair is listed against its sort order and gives (5 + 2) x 2 = 14; the second gives
    // 5 x 2 + 2 = 12. Flooring takes -7.5 to -8 and 7.5 to 7. The last two products, 20 and -20
    // billion, do not fit and end at the integer limits.
    const struct {
        const char* what;
        std::int32_t value;
        std::vector<ModifierRecipe> modifiers;
        std::int32_t expected;
    } cases[] = {
        {"no modifiers", 5, {}, 5},
        {"add first, then multiply", 5, {{Kind::Mult, 1, 2}, {Kind::Add, 0, 2}}, 14},
        {"multiply first, then add", 5, {{Kind::Mult, 0, 2}, {Kind::Add, 1, 2}}, 12},
        {"damage floors away from zero", -5, {{Kind::Mult, 0, 1.5f}}, -8},
        {"a heal floors towards zero", 5, {{Kind::Mult, 0, 1.5f}}, 7},
        {"clamp from above", 5, {{Kind::Clamp, 0, 0, 3}}, 3},
        {"clamp from below", -1, {{Kind::Clamp, 0, 0, 3}}, 0},
        {"beyond the integer range", 2'000'000'000, {{Kind::Mult, 0, 10}}, INT_MAX},
        {"below the integer range", -2'000'000'000, {{Kind::Mult, 0, 10}}, INT_MIN},
    };
    for (const auto& c : cases) {
        Target target;
        Booster booster{c.modifiers};
        AddObserver(&booster, booster.Handler(), kTweak, &target);
        EXPECT_EQ(IntExtensions::NotifyModifiers(c.value, kTweak, &target), c.expected) << c.what;
        // The handler points at the booster, and both booster and target go out of scope with this
        // iteration, so the observer has to be removed first.
        RemoveObserver(&booster, booster.Handler(), kTweak, &target);
    }
    NotificationCenter::instance().Clean();
}

TEST(NotifyModifiersTest, OnlyTheObserversOfTheNotifierTakePart) {
    Target struck, other;
    Booster ofStruck{{{Kind::Add, 0, 1}}};
    Booster ofOther{{{Kind::Add, 0, 100}}};
    Booster ofAny{{{Kind::Mult, 1, 2}}};
    AddObserver(&ofStruck, ofStruck.Handler(), kTweak, &struck);
    AddObserver(&ofOther, ofOther.Handler(), kTweak, &other);
    // Registered without a notifier, so it hears the tweak of any target.
    AddObserver(&ofAny, ofAny.Handler(), kTweak);
    // (-3 + 1) x 2 = -4. The 100 offered for the other target would show at once if it took part.
    EXPECT_EQ(IntExtensions::NotifyModifiers(-3, kTweak, &struck), -4);
    RemoveObserver(&ofStruck, ofStruck.Handler(), kTweak, &struck);
    RemoveObserver(&ofOther, ofOther.Handler(), kTweak, &other);
    RemoveObserver(&ofAny, ofAny.Handler(), kTweak);
    NotificationCenter::instance().Clean();
}

/// Asked for the first target's modifiers, it changes the second's value first (a hit that sets off another),
/// then appends its own modifier to the list it was handed.
struct ChainReaction {
    Target* second = nullptr;
    std::int32_t secondResult = 0;
    void OnTweak(const NotificationArg&, const NotificationArg& e) {
        ValueModifierList* list = e.As<ValueModifierList>();
        ASSERT_NE(list, nullptr);
        list->push_back(std::make_unique<AddValueModifier>(0, 1));
        // This nested change runs while the outer list already holds an add of 1. If both used one
        // list, that 1 would disturb the plain -30 expected for the second target.
        secondResult = IntExtensions::NotifyModifiers(-10, kTweak, second);
        // Appended after the nested change on purpose: the pointer taken at the start must still
        // lead to the outer list, with the add still in it.
        list->push_back(std::make_unique<MultValueModifier>(1, 2));
    }
    NotificationHandler Handler() { return NotificationHandler::Bind(this, &ChainReaction::OnTweak); }
};

TEST(NotifyModifiersTest, AChangeAskedForWhileAnotherIsBeingModifiedKeepsEachListApart) {
    // The lists are kept from one change to the next; one asked for inside another must not share its list.
    Target first, second;
    ChainReaction chain{&second};
    Booster ofSecond{{{Kind::Mult, 0, 3}}};
    AddObserver(&chain, chain.Handler(), kTweak, &first);
    AddObserver(&ofSecond, ofSecond.Handler(), kTweak, &second);
    for (int round = 0; round < 3; ++round) {  // again with the lists and modifiers handed back
        EXPECT_EQ(IntExtensions::NotifyModifiers(-5, kTweak, &first), -8) << "(-5 + 1) x 2, round " << round;
        EXPECT_EQ(chain.secondResult, -30) << "-10 x 3 alone, round " << round;
        EXPECT_EQ(IntExtensions::NotifyModifiers(4, kTweak, &second), 12) << "nothing left over, round " << round;
    }
    RemoveObserver(&chain, chain.Handler(), kTweak, &first);
    RemoveObserver(&ofSecond, ofSecond.Handler(), kTweak, &second);
    NotificationCenter::instance().Clean();
}

TEST(ValueModifierCompareTest, OrdersBySortOrder) {
    // The extreme pairs rule out comparing by subtraction, since INT_MIN - INT_MAX overflows.
    const struct {
        std::int32_t x, y;
        int sign;
    } cases[] = {{1, 2, -1}, {2, 2, 0}, {3, 2, 1}, {INT_MIN, INT_MAX, -1}, {INT_MAX, INT_MIN, 1}};
    for (const auto& c : cases) {
        const AddValueModifier x(c.x, 0), y(c.y, 0);
        const int result = IntExtensions::Compare(x, y);
        // Only the sign of the comparison is checked, so it is reduced to -1, 0 or 1 first.
        EXPECT_EQ((result > 0) - (result < 0), c.sign) << c.x << " vs " << c.y;
    }
}

TEST(ValueChangeExceptionTest, WithoutModifiersGivesTheTargetValue) {
    ValueChangeException change(2, 10);
    EXPECT_FLOAT_EQ(change.GetModifiedValue(), 10);
    // The change runs from 2 to 10, so the delta is 10 - 2 = 8.
    EXPECT_FLOAT_EQ(change.delta, 8);
    // The list is optional and stays absent until a modifier is added.
    EXPECT_FALSE(change.modifiers.has_value());
    EXPECT_TRUE(change.toggle);
}

TEST(ValueChangeExceptionTest, AppliesItsModifiersInSortOrderWithoutRounding) {
    ValueChangeException change(2, 10);
    change.AddModifier(std::make_unique<AddValueModifier>(1, 0.5f));
    change.AddModifier(std::make_unique<MultValueModifier>(0, 3));
    // The modifiers start from the target value and not from the delta: 10 x 3 + 0.5 = 30.5,
    // although the add was given first.
    EXPECT_FLOAT_EQ(change.GetModifiedValue(), 30.5f);
    ASSERT_EQ(change.modifiers->size(), 2u);
    EXPECT_EQ(change.modifiers->front()->sortOrder, 0) << "sorted in place";
}

TEST(BaseExceptionTest, FlippingNeverReturnsToTheDefault) {
    BaseException record(true);
    record.FlipToggle();
    EXPECT_FALSE(record.toggle);
    // The second flip is the telling one. Plain negation would bring the toggle back to true, but
    // it must stay at the opposite of the default.
    record.FlipToggle();
    EXPECT_FALSE(record.toggle);
    EXPECT_TRUE(record.defaultToggle);
}

}  // namespace
