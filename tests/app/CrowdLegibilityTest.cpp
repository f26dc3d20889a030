// A late battle's crowd stays readable in the shipped Battle scene: the damage numbers are capped, hits that
// follow each other on one enemy add up on one number, small hits are drawn smaller than big ones, and every
// enemy kind and both bosses show a faint rim above the night when they stand out in the dark.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/VisionOverlay.h"
#include "engine/ui/Text.h"
#include "game/effects/DamagePopup.h"
#include "game/effects/DamagePopupSpawner.h"
#include "game/shared/Health.h"
#include "game/shared/ObjectPooler.h"
#include "tests/support/BattleInPlay.h"
#include "tests/support/LogProblems.h"

namespace corvid {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class CrowdLegibility : public ::testing::Test, protected rs::testing::RealGame {
protected:
    CrowdLegibility() : RealGame({.headless = true, .offscreenPicture = true}) {}

    rs::Entity* player = nullptr;

    void SetUp() override { ASSERT_TRUE(rs::testing::StartBattle(*this, 7, player)); }

    void TearDown() override { EXPECT_EQ(rs::testing::LogProblems(log), ""); }

    /// An enemy from the battle's pool at an offset from the player, held still and too tough to fall.
    rs::Entity* Enemy(const std::string& tag, rs::Vec2 offset) {
        rs::Entity* e = rs::testing::PlaceEnemy(tag, *player, offset);
        if (!e) return nullptr;
        if (Health* h = e->GetComponent<Health>(); h && h->maxHP() < 1000) h->SetMaxHP(1000);
        return e;
    }

    /// The damage numbers showing now.
    std::vector<const DamagePopup*> Showing() {
        std::vector<const DamagePopup*> shown;
        for (const auto& e : ObjectPooler::SharedInstance->GetAllPooledObjects("DamagePopup")) {
            if (e && e->activeInHierarchy()) shown.push_back(e->GetComponent<DamagePopup>());
        }
        return shown;
    }
};

TEST_F(CrowdLegibility, ACrowdShowsNoMoreNumbersThanThePoolHoldsAndEachEnemysHitsAddUp) {
    const ObjectPoolItem& item = ObjectPooler::SharedInstance->itemDictionary.at("DamagePopup");
    ASSERT_FALSE(item.shouldExpand) << "the pool's size is the cap on the numbers shown at once";
    const int cap = item.amountToPool;
    ASSERT_GT(cap, 8);

    // Fewer enemies than the cap, each struck three times in one burst: one number each, the burst's sum.
    std::vector<rs::Entity*> few;
    for (int i = 0; i < cap / 2; ++i) few.push_back(Enemy("enemies/chaser", {-6.0f + 0.5f * (i % 24), 3.0f}));
    std::vector<int> before;
    for (rs::Entity* e : few) before.push_back(e->GetComponent<Health>()->HP);
    for (int hit = 0; hit < 3; ++hit) {
        for (rs::Entity* e : few) e->GetComponent<Health>()->HPChange(-4);
        Play(3 * kFrame);
    }
    std::vector<const DamagePopup*> shown = Showing();
    ASSERT_EQ(shown.size(), few.size()) << "one number per enemy";
    for (const DamagePopup* popup : shown) EXPECT_EQ(popup->tmp->text, "12");
    for (std::size_t i = 0; i < few.size(); ++i) EXPECT_EQ(few[i]->GetComponent<Health>()->HP, before[i] - 12);

    // Once the burst's window has passed, a new hit shows a number of its own beside the one still rising.
    const float window = few.front()->GetComponent<DamagePopupSpawner>()->mergeSeconds;
    ASSERT_GT(window, 0);
    ASSERT_LT(window + 0.1f, shown.front()->lifetime) << "within the number's lifetime";
    Play(window);
    few.front()->GetComponent<Health>()->HPChange(-4);
    EXPECT_EQ(Showing().size(), few.size() + 1);

    // Four times the cap in enemies, struck all at once: never more numbers than the cap, and an enemy whose
    // number shows adds to it when no new number may be taken.
    std::vector<rs::Entity*> crowd;
    for (int i = 0; i < 4 * cap; ++i) crowd.push_back(Enemy("enemies/chaser", {-8.0f + 0.25f * (i % 64), -3.0f}));
    before.clear();
    for (rs::Entity* e : crowd) before.push_back(e->GetComponent<Health>()->HP);
    for (int round = 0; round < 4; ++round) {
        for (rs::Entity* e : crowd) e->GetComponent<Health>()->HPChange(-1);
        Play(10 * kFrame);
        EXPECT_LE(Showing().size(), static_cast<std::size_t>(cap)) << "round " << round;
    }
    for (std::size_t i = 0; i < crowd.size(); ++i) {
        EXPECT_EQ(crowd[i]->GetComponent<Health>()->HP, before[i] - 4) << "every hit is dealt";
    }
    Play(1.2f);
    EXPECT_TRUE(Showing().empty()) << "the numbers go back to the pool";
}

TEST_F(CrowdLegibility, SmallHitsAreDrawnSmallerThanBigOnes) {
    rs::Entity* small = Enemy("enemies/tank", {-3, 2});
    rs::Entity* big = Enemy("enemies/tank", {3, 2});
    small->GetComponent<Health>()->HPChange(-1);
    big->GetComponent<Health>()->HPChange(-200);
    Play(0.5f);  // both numbers have grown to their full rise
    std::vector<const DamagePopup*> shown = Showing();
    ASSERT_EQ(shown.size(), 2u);
    std::sort(shown.begin(), shown.end(), [](auto* a, auto* b) { return a->amount() < b->amount(); });
    EXPECT_EQ(shown[0]->tmp->text, "1");
    EXPECT_EQ(shown[1]->tmp->text, "200");
    EXPECT_LT(shown[0]->amountScale(), 0.75f * shown[1]->amountScale());
    EXPECT_FLOAT_EQ(shown[1]->amountScale(), 1) << "a big hit keeps the full size";
    const float smallDrawn = shown[0]->tmp->transform().lossyScale().x;
    const float bigDrawn = shown[1]->tmp->transform().lossyScale().x;
    EXPECT_NEAR(smallDrawn / bigDrawn, shown[0]->amountScale(), 1e-3f) << "the label is drawn at that size";
}

float Brightness(rs::Color c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

TEST_F(CrowdLegibility, EveryEnemyKindAndBothBossesShowTheirRimOutInTheDark) {
    const char* const kinds[] = {"enemies/chaser",  "enemies/fast",     "enemies/tank",         "enemies/shooter",
                                 "enemies/charger", "enemies/bomber",   "enemies/laser_caster", "enemies/spawner",
                                 "enemies/minion",  "enemies/champion", "enemies/critter",      "bosses/warden",
                                 "bosses/lantern"};
    const rs::VisionOverlay* vision = FindInScene<rs::VisionOverlay>();
    ASSERT_NE(vision, nullptr);
    rs::RenderSystem& render = host.render();
    const rs::Camera* camera = rs::Camera::main();
    ASSERT_NE(camera, nullptr);
    const float ppu = camera->pixelsPerUnit();
    for (const char* kind : kinds) {
        SCOPED_TRACE(kind);
        // Out in the dark, beyond the light's soft edge, on the screen.
        const float out = vision->worldRadius() + 2.5f;
        rs::Entity* enemy = Enemy(kind, {out, 1.0f});
        ASSERT_NE(enemy, nullptr);
        rs::Entity* outline = enemy->Find("Outline");
        ASSERT_NE(outline, nullptr);
        const auto* rim = outline->GetComponent<rs::SpriteRenderer>();
        ASSERT_NE(rim, nullptr);
        EXPECT_GT(rim->sortingLayer, vision->sortingLayer) << "drawn above the night";
        if (rs::Entity* eyes = enemy->Find("Eyes")) eyes->SetActive(false);  // the rim alone must show the shape
        Play(kFrame);

        // The enemy's box drawn with its rim and without: the rim must brighten a line of pixels round the
        // body well above what the night lets through of anything under it.
        const rs::Vec2 at = camera->WorldToScreen(enemy->transform().position().xy());
        const int left = std::max(0, static_cast<int>(at.x - 1.6f * ppu));
        const int right = std::min(render.outputWidth() - 1, static_cast<int>(at.x + 1.6f * ppu));
        const int top = std::max(0, static_cast<int>(at.y - 3.2f * ppu));
        const int bottom = std::min(render.outputHeight() - 1, static_cast<int>(at.y + 0.4f * ppu));
        auto box = [&] {
            render.RenderFrame();
            std::vector<float> lit;
            for (int y = top; y <= bottom; ++y) {
                for (int x = left; x <= right; ++x) lit.push_back(Brightness(render.PixelAt(x, y)));
            }
            return lit;
        };
        const std::vector<float> withRim = box();
        outline->SetActive(false);
        const std::vector<float> without = box();
        outline->SetActive(true);
        ASSERT_EQ(withRim.size(), without.size());
        int brightened = 0;
        float most = 0;
        for (std::size_t i = 0; i < withRim.size(); ++i) {
            brightened += withRim[i] - without[i] > 0.1f ? 1 : 0;
            most = std::max(most, withRim[i] - without[i]);
        }
        EXPECT_GT(brightened, static_cast<int>(ppu)) << "the rim runs round the body";
        EXPECT_GT(most, 0.15f);
        enemy->SetActive(false);
    }
}

}  // namespace
}  // namespace corvid
