// Damage numbers: the spawner's text, the popup's rise, growth, colours and lifetime, its label pinned over its
// world position, and what a return to the pool stops.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/testing/TestWorld.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/effects/DamagePopup.h"
#include "game/effects/DamagePopupSpawner.h"
#include "game/shared/ObjectPooler.h"

namespace corvid {
namespace {

// Plays popups through frames of a fixed length and compares them with values worked out by hand.
// The fixture builds a popup template, a pool with two copies of it, and an enemy whose spawner
// asks that pool for a popup by tag. A test calls Hit, which fires the spawner and then searches
// the pool for the copy that started rising, and steps the world from there. Time is counted in
// frames from the hit, so the expected values hold only while each step lasts exactly kPopupFrame.
constexpr float kPopupFrame = 1.0f / 32;  // exact in binary: elapsed times add up without rounding
const rs::Color kYellow{1, 1, 0, 1};
const rs::Color kOrange{1, 0.5f, 0, 1};
const rs::Color kRed{1, 0, 0, 1};

class DamagePopupTest : public ::testing::Test {
protected:
    rs::testing::TestWorld world;
    rs::TweenSystem tweens;
    rs::Camera* camera = nullptr;
    ObjectPooler* pool = nullptr;
    DamagePopupSpawner* spawner = nullptr;

    DamagePopupTest() {
        world.runtime().AddSystem(tweens);
        camera = world.Create("Camera")->AddComponent<rs::Camera>();
        // The camera stands off the world's centre, so a label placed without regard to the camera
        // would miss the expected screen point.
        camera->transform().SetPosition({1, 1, -10});

        // The popup template: a camera-space canvas on the popup, the number on a child label.
        rs::Entity* popup = world.runtime().BeginTemplate("DamagePopup");
        popup->AddComponent<rs::Canvas>()->renderMode = rs::CanvasRenderMode::ScreenSpaceCamera;
        rs::Entity* labelEntity = world.runtime().BeginTemplate("Label", popup);
        labelEntity->AddComponent<rs::RectTransform>()->sizeDelta = {160, 60};
        auto* label = labelEntity->AddComponent<rs::Text>();
        // Yellow differs from both fade colours, so each colour phase, and the return to the first
        // colour on reuse, can be told apart.
        label->color = kYellow;
        auto* numbers = popup->AddComponent<DamagePopup>();
        numbers->tmp = label;
        numbers->lifetime = 1;
        numbers->fadeColor1 = kOrange;
        numbers->fadeColor2 = kRed;

        rs::Entity* poolEntity = world.Create("Pool");
        // The entity stays inactive until the item list is filled, so the pooler does not come
        // alive with nothing to pool.
        poolEntity->SetActive(false);
        pool = poolEntity->AddComponent<ObjectPooler>();
        ObjectPoolItem item;
        item.tag = "DamagePopup";
        item.objectToPool = popup;
        // With two copies, a given one comes round again within two requests, which the reuse test
        // depends on.
        item.amountToPool = 2;
        pool->itemsToPool.push_back(item);
        poolEntity->SetActive(true);

        rs::Entity* enemy = world.Create("Enemy");
        enemy->transform().SetPosition({3, 2, 0});
        spawner = enemy->AddComponent<DamagePopupSpawner>();
        spawner->popupOpTag = "DamagePopup";
        world.Step(1, kPopupFrame);  // every frame from here on lasts kPopupFrame
    }

    /// Shows `amount` and returns the popup that came out of the pool.
    DamagePopup* Hit(int amount) {
        spawner->OnDamageTaken(amount);
        for (const auto& copy : pool->GetAllPooledObjects("DamagePopup")) {
            // A copy waiting in the pool is inactive, so both checks together pick out the one
            // just started. With two popups rising, the first in pool order would win, so tests
            // that hit repeatedly switch the earlier popup off first. The result is null when no
            // copy is rising.
            if (copy->activeSelf() && copy->GetComponent<DamagePopup>()->isRising())
                return copy->GetComponent<DamagePopup>();
        }
        return nullptr;
    }
    static float ScaleOf(const DamagePopup& p) { return p.transform().localScale().x; }
};

TEST_F(DamagePopupTest, ShowsTheAbsoluteValueInDecimal) {
    struct Case {
        int amount;
        const char* text;
    };
    // The smallest int is written as a subtraction because 2147483648 does not fit an int literal.
    // Its absolute value does not fit an int either, so the expected text rules out a plain int
    // negation in the spawner.
    for (const Case& c : {Case{-7, "7"}, Case{12, "12"}, Case{0, "0"}, Case{-2147483647 - 1, "2147483648"}}) {
        DamagePopup* p = Hit(c.amount);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->tmp->text, c.text) << c.amount;
        // Without this the next Hit could return this popup, still rising with the old text.
        p->entity().SetActive(false);
    }
}

TEST_F(DamagePopupTest, TakesTheLabelsColourAndGivesItTheOutlineOnCreation) {
    // No hit has happened yet, so colour and outline must already be in place on copies that were
    // never shown.
    for (const auto& copy : pool->GetAllPooledObjects("DamagePopup")) {
        const rs::Text& label = *copy->GetComponent<DamagePopup>()->tmp;
        EXPECT_EQ(copy->GetComponent<DamagePopup>()->_startColor, kYellow);
        EXPECT_EQ(label.outlineWidth, 25);
        EXPECT_EQ(label.outlineColor, kRed);
    }
}

TEST_F(DamagePopupTest, LifetimeOneGrowsToTwiceItsSizeThenBlinksThenTurnsTheLastColourAndEndsAtOneSecond) {
    DamagePopup* p = Hit(5);
    ASSERT_NE(p, nullptr);
    const rs::Text& label = *p->tmp;
    // After n frames the routine has last run with t = n / 32 seconds.
    struct Row {
        int frames;
        float scale;
        rs::Color color;
        bool active;
    };
    // Growth applies while t is below 0.3 s. Frame 9 is at 0.28125 s and gives 1 + 0.28125 / 0.3 =
    // 1.9375; frame 10 is at 0.3125 s, too late to grow, so the size stays just short of 2.
    const Row rows[] = {
        {0, 1.0f, kYellow, true},
        {4, 1 + (4 * kPopupFrame) / 0.3f, kYellow, true},   // growing: 1 + t / 0.3
        {9, 1 + (9 * kPopupFrame) / 0.3f, kYellow, true},   // t = 0.281: last growth, 1.94
        {20, 1 + (9 * kPopupFrame) / 0.3f, kYellow, true},  // stays at that size
        {25, 1 + (9 * kPopupFrame) / 0.3f, kYellow, true},  // t = 0.781
        {26, 1 + (9 * kPopupFrame) / 0.3f, kOrange, true},  // t = 0.8125: between 0.8 and 0.89
        {28, 1 + (9 * kPopupFrame) / 0.3f, kOrange, true},  // t = 0.875
        {29, 1 + (9 * kPopupFrame) / 0.3f, kRed, true},     // t = 0.906: past 0.9
        {31, 1 + (9 * kPopupFrame) / 0.3f, kRed, true},     // t = 0.969: the last frame
        {32, 1 + (9 * kPopupFrame) / 0.3f, kRed, false},    // t = 1: back in the pool
    };
    int done = 0;
    for (const Row& r : rows) {
        // Rows count frames from the hit, so only the difference is stepped: going from row 9 to
        // row 20 takes 11 frames.
        world.Step(r.frames - done, kPopupFrame);
        done = r.frames;
        SCOPED_TRACE(r.frames);
        EXPECT_NEAR(ScaleOf(*p), r.scale, 1e-5);
        EXPECT_EQ(p->transform().localScale().y, p->transform().localScale().x);
        EXPECT_EQ(label.color, r.color);
        EXPECT_EQ(p->entity().activeSelf(), r.active);
    }
    EXPECT_FALSE(p->isRising());
}

TEST_F(DamagePopupTest, JumpsOffTheHitThenDriftsUpSlowingDown) {
    DamagePopup* p = Hit(5);
    ASSERT_NE(p, nullptr);
    // The first step (t = 0, at most one frame × 0.5) comes with the activation.
    const rs::Vec3 first = p->transform().position();
    // The enemy is at (3, 2). The jump moves the popup by up to 0.5 on each axis and the first
    // drift step adds at most 0.5 / 32, about 0.016.
    EXPECT_LE(std::fabs(first.x - 3), 0.5f + 0.5f * kPopupFrame);
    EXPECT_LE(std::fabs(first.y - 2), 0.5f + 0.5f * kPopupFrame);
    std::vector<rs::Vec3> path{first};
    // The popup goes back to the pool on frame 32, so 31 steps cover the whole drift while it is
    // still active.
    for (int i = 0; i < 31; ++i) {
        world.Step(1, kPopupFrame);
        path.push_back(p->transform().position());
    }
    for (std::size_t n = 1; n < path.size(); ++n) {
        const float t = static_cast<float>(n) * kPopupFrame;
        // The goal is 0.5 up and at most 0.5 aside, farther than the whole drift (about 0.25): every step is full.
        EXPECT_NEAR((path[n] - path[n - 1]).Length(), kPopupFrame * (1 - t) * 0.5f, 1e-5) << n;
        EXPECT_GT(path[n].y, path[n - 1].y) << n;
    }
}

TEST_F(DamagePopupTest, TheLabelSitsOverThePopupOnScreenAtThePopupsScale) {
    DamagePopup* p = Hit(5);
    ASSERT_NE(p, nullptr);
    // After 6 frames t is 0.1875 s and the scale 1.625, so the label should be 160 × 1.625 = 260
    // wide.
    world.Step(6, kPopupFrame);
    const auto* rect = p->tmp->GetComponent<rs::RectTransform>();
    const rs::UiRect onScreen = rect->screenRect();
    const rs::Vec2 expected = camera->WorldToScreen(p->transform().position().xy());
    EXPECT_NEAR(onScreen.x + onScreen.width / 2, expected.x, 1e-3);
    EXPECT_NEAR(onScreen.y + onScreen.height / 2, expected.y, 1e-3);
    EXPECT_NEAR(onScreen.width, 160 * ScaleOf(*p), 1e-3) << "the label grows with the popup";
}

TEST_F(DamagePopupTest, ComingBackFromThePoolStartsAfreshFromTheLabelsFirstColour) {
    DamagePopup* p = Hit(5);
    // Forty frames outlast the 32 of the lifetime, so the popup has ended by itself and its label
    // was left in the last colour.
    world.Step(40, kPopupFrame);
    ASSERT_FALSE(p->entity().activeSelf());
    EXPECT_EQ(p->tmp->color, kRed);
    DamagePopup* again = nullptr;
    for (int i = 0; i < 2 && again != p; ++i) {
        again = Hit(9);
        // The other copy may come out first. It is switched off so that the next Hit does not find
        // it still rising.
        if (again != p) again->entity().SetActive(false);
    }
    ASSERT_EQ(again, p) << "the ring order gives the same copy back within two requests";
    EXPECT_EQ(p->tmp->color, kYellow);
    EXPECT_EQ(ScaleOf(*p), 1);
    EXPECT_EQ(p->tmp->text, "9");
}

TEST_F(DamagePopupTest, DeactivationStopsTheRiseAndEveryTweenOnThePopup) {
    DamagePopup* p = Hit(5);
    world.Step(3, kPopupFrame);
    // This tween is started by the test and not by the popup, so the check covers tweens on the
    // entity from other sources too.
    tweens.MoveLocal(p->entity(), {0, 5, 0}, 1);
    ASSERT_TRUE(tweens.IsTweening(p->entity()));
    p->entity().SetActive(false);
    EXPECT_FALSE(p->isRising());
    EXPECT_FALSE(tweens.IsTweening(p->entity()));
}

}  // namespace
}  // namespace corvid
