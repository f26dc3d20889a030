/*
 * Loads the game's powerup data and checks that it fits together: icons, texts in four languages,
 * trees, prerequisites and pools; then plays many simulated runs of offers against the real pools.
 * Assets are compared by pointer, which relies on a path loaded again giving the same object that
 * the pools and trees refer to. The asset cache and the localization are global, so the fixture
 * resets them before and after each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/data/Assets.h"
#include "engine/platform/Resources.h"
#include "engine/render/RenderSystem.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/UiSpriteLibrary.h"
#include "game/localization/LocalizationSystem.h"
#include "game/powerups/AdrenalinePowerup.h"
#include "game/powerups/AttachPrefabPowerup.h"
#include "game/powerups/Powerup.h"
#include "game/powerups/PowerupGenerator.h"
#include "game/powerups/PowerupPoolProfile.h"
#include "game/powerups/PowerupTreeUIData.h"
#include "game/powerups/StatPowerup.h"

namespace corvid::PowerupSystem {
namespace {

/// The game's powerups as the battle loads them: the baked atlas behind the icons, the real localization table.
class PowerupAssetsTest : public ::testing::Test {
protected:
    // The caches are emptied first so that nothing loaded by an earlier test is reused, and the
    // atlas comes before the powerups because it is behind their icons.
    PowerupAssetsTest() : render(world.runtime(), rs::RenderSettings{}) {
        rs::Assets::Clear();
        UI::LocalizationSystem::Reset();
        render.LoadAtlas(rs::Resources::BakedRoot() / "art" / "atlas.json");
    }
    ~PowerupAssetsTest() override {
        UI::LocalizationSystem::language = UI::LocalizationSystem::Language::English;
        UI::LocalizationSystem::Reset();
        rs::Assets::Clear();
        rs::UiSpriteLibrary::Clear();
    }

    /// Every powerup asset under data/powerups (not the trees and pools below it), by asset path.
    static std::vector<std::string> PowerupPaths() {
        std::vector<std::string> paths;
        // The iterator does not descend into folders, which keeps trees and pools out. A file
        // storm_call.json becomes the asset path powerups/storm_call.
        for (const auto& file : std::filesystem::directory_iterator(rs::Assets::Root() / "data" / "powerups")) {
            if (file.path().extension() == ".json") paths.push_back("powerups/" + file.path().stem().string());
        }
        // Directory order is unspecified; sorting makes failures come in a stable order.
        std::sort(paths.begin(), paths.end());
        return paths;
    }
    void ExpectCleanLog() {
        for (const auto& line : world.log().lines()) {
            // Everything but Info fails the test, one failure per line, so a single run shows all
            // the complaints.
            if (line.level != rs::LogLevel::Info) ADD_FAILURE() << line.text;
        }
    }

    rs::testing::TestWorld world;
    rs::RenderSystem render;
};

TEST_F(PowerupAssetsTest, EveryPowerupLoadsWithItsIconTemplateAndTextsInEveryLanguage) {
    const std::vector<std::string> paths = PowerupPaths();
    // A lower bound, so that a nearly empty folder cannot pass as a loop without failures.
    ASSERT_GE(paths.size(), 36u);
    auto* main = rs::Assets::Load<PowerupPoolProfile>("powerups/pools/main");
    auto* devil = rs::Assets::Load<PowerupPoolProfile>("powerups/pools/devil");
    ASSERT_NE(main, nullptr);
    ASSERT_NE(devil, nullptr);
    std::vector<std::string> trees;
    for (const auto& file : std::filesystem::directory_iterator(rs::Assets::Root() / "data" / "powerups" / "trees")) {
        trees.push_back("powerups/trees/" + file.path().stem().string());
    }
    EXPECT_GE(trees.size(), 11u);
    for (const std::string& tree : trees) {
        SCOPED_TRACE(tree);
        auto* t = rs::Assets::Load<PowerupTreeUIData>(tree);
        ASSERT_NE(t, nullptr);
        for (Powerup* member : {t->startingPowerup, t->leftPowerup, t->rightPowerup, t->finalPowerup}) {
            EXPECT_NE(member, nullptr);
            if (member) {
                // The link must hold both ways: the tree names the powerup and the powerup names
                // that same tree.
                EXPECT_EQ(member->powerupTreeUIData, t);
            }
        }
    }

    const std::set<Powerup*> inMain(main->powerupPool.begin(), main->powerupPool.end());
    const std::set<Powerup*> inDevil(devil->powerupPool.begin(), devil->powerupPool.end());
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        auto* p = rs::Assets::Load<Powerup>(path);
        EXPECT_NE(p, nullptr);
        // Carries on with the other files, so one broken powerup does not hide the rest.
        if (!p) continue;
        EXPECT_NE(p->icon, nullptr);
        EXPECT_EQ(inMain.count(p) + inDevil.count(p), 1u) << "in exactly one pool";
        if (auto* attach = dynamic_cast<AttachPrefabPowerup*>(p)) {
            EXPECT_NE(attach->prefab.get(), nullptr);
            EXPECT_GE(attach->amountToAttach, 1);
        }
        // A prerequisite counts only when it is a non-repeatable powerup taken from the main pool.
        for (Powerup* pre : p->prereqs) {
            ASSERT_NE(pre, nullptr);
            EXPECT_FALSE(pre->isRepeatable) << pre->assetPath();
            EXPECT_EQ(inMain.count(pre), 1u) << pre->assetPath();
        }
        for (auto language :
             {UI::LocalizationSystem::Language::English, UI::LocalizationSystem::Language::Japanese,
              UI::LocalizationSystem::Language::Chinese, UI::LocalizationSystem::Language::BrazilPortuguese}) {
            SCOPED_TRACE(std::string(UI::LocalizationSystem::Code(language)));
            // Texts are looked up in the current language, so the switch comes before they are
            // read.
            UI::LocalizationSystem::language = language;
            EXPECT_FALSE(p->nameString().empty()) << p->nameStringID.key;
            EXPECT_FALSE(p->descriptionStringID.value().empty()) << p->descriptionStringID.key;
            const std::string text = p->description();
            // A brace left in the text means that a placeholder was not replaced by a number.
            EXPECT_EQ(text.find('{'), std::string::npos) << "a number the data does not hold: " << text;
        }
        UI::LocalizationSystem::language = UI::LocalizationSystem::Language::English;
    }
    ExpectCleanLog();
}

TEST_F(PowerupAssetsTest, DescriptionsQuoteTheNumbersOfTheirData) {
    struct Case {
        const char* powerup;
        const char* quoted;
    };
    for (const Case c : {Case{"powerups/storm_call", "Every 6th shot calls 2 strikes of 10"},
                         Case{"powerups/ice_shatter", "worth 50% of its maximum health"},
                         Case{"powerups/storm_wisp", "every 2.2 seconds"},
                         Case{"powerups/orbiting_blades", "worth 120% of your bullet damage"},
                         Case{"powerups/dragon_sight", "breathes 2 more fireballs"},
                         Case{"powerups/searing_light", "burns 100% harder"}}) {
        auto* p = rs::Assets::Load<Powerup>(c.powerup);
        ASSERT_NE(p, nullptr) << c.powerup;
        // Only the part with the number is searched for, in English; changing such a number in the
        // data means changing the quote here.
        EXPECT_NE(p->description().find(c.quoted), std::string::npos) << p->description();
    }
    ExpectCleanLog();
}

TEST_F(PowerupAssetsTest, EveryStatHasARepeatablePowerupInTheMainPool) {
    auto* main = rs::Assets::Load<PowerupPoolProfile>("powerups/pools/main");
    ASSERT_NE(main, nullptr);
    // Sets, because several powerups may change the same stat; a count of 1 below means that at
    // least one does.
    std::set<StatType> repeatableStats;
    std::set<StatType> boosted;
    for (Powerup* p : main->powerupPool) {
        if (auto* stat = dynamic_cast<StatPowerup*>(p); stat && p->isRepeatable) {
            for (const StatChange& change : stat->statChanges) repeatableStats.insert(change.type);
        }
        if (auto* adrenaline = dynamic_cast<AdrenalinePowerup*>(p)) {
            EXPECT_GT(adrenaline->duration, 0);
            for (const auto& change : adrenaline->statChanges) boosted.insert(change.type);
        }
    }
    for (int s = 0; s < static_cast<int>(StatType::Count); ++s) {
        EXPECT_EQ(repeatableStats.count(static_cast<StatType>(s)), 1u) << "stat " << s;
    }
    EXPECT_GE(boosted.size(), 2u);
    // 1 + 1: both stats have to be there, not merely one of them.
    EXPECT_EQ(boosted.count(StatType::FireRate) + boosted.count(StatType::MoveSpeed), 2u);
}

// The offers must always fill: five on a level-up, one in a chest, three in a devil deal. Many runs, each
// longer than any battle, take a random powerup of every offer as the battle states do.
TEST_F(PowerupAssetsTest, EveryOfferOfARunComesBackFull) {
    auto* main = rs::Assets::Load<PowerupPoolProfile>("powerups/pools/main");
    auto* devil = rs::Assets::Load<PowerupPoolProfile>("powerups/pools/devil");
    ASSERT_NE(main, nullptr);
    ASSERT_NE(devil, nullptr);
    // Copies, to show at the end that the generators shrink their own pools and not the shared
    // profiles; otherwise each run could start with fewer powerups than the one before.
    const std::vector<Powerup*> mainBefore = main->powerupPool;
    const std::vector<Powerup*> devilBefore = devil->powerupPool;
    // A fixed seed repeats the same 300 x 120 = 36000 offers, so a failure can be reproduced.
    rs::Random::Seed(20261223);
    constexpr int kRuns = 300;
    constexpr int kOffersPerRun = 120;
    int shortOffers = 0;
    for (int run = 0; run < kRuns; ++run) {
        // A new generator for each run starts from the full pools; the step lets it take up the
        // profiles before the first roll.
        auto* generator = world.Create("Generator")->AddComponent<PowerupGenerator>();
        generator->profile = main;
        generator->devilDealProfile = devil;
        world.Step();
        for (int offer = 0; offer < kOffersPerRun; ++offer) {
            const int kind = rs::Random::Range(0, 10);  // 7 level-ups, 2 chests, 1 devil deal in 10
            const bool isDevil = kind == 9;
            // Kind 9 asks for 3, kinds 7 and 8 for 1, and 0 to 6 for 5; the upper bound 10 is
            // never drawn.
            const int num = isDevil ? 3 : kind >= 7 ? 1 : 5;
            const auto roll = isDevil ? generator->GetRandomDevilProfile(num) : generator->GetRandom(num);
            if (static_cast<int>(roll.size()) != num) {
                // Every short offer counts, but only the first ten are described, which keeps the
                // output readable.
                if (++shortOffers <= 10) {
                    ADD_FAILURE() << "run " << run << ", offer " << offer << ": " << roll.size() << " of " << num;
                }
                // The pick below draws an index up to num - 1, which could lie outside a short
                // roll.
                continue;
            }
            Powerup* taken = roll[static_cast<std::size_t>(rs::Random::Range(0, num))];
            // Repeatable powerups stay in the pool and can be offered again; the others leave the
            // pool they came from, so offers get harder to fill as the run goes on.
            if (taken->isRepeatable) continue;
            if (isDevil) generator->RemoveFromDevilPool(taken);
            else generator->RemoveFromPool(taken);
        }
        rs::Destroy(&generator->entity());
        world.Step();
    }
    EXPECT_EQ(shortOffers, 0);
    EXPECT_EQ(main->powerupPool, mainBefore);
    EXPECT_EQ(devil->powerupPool, devilBefore);
}

}  // namespace
}  // namespace corvid::PowerupSystem
