// What the powerups on offer attach is made while the battle loads and kept asleep: a kept copy taken in the
// night wakes under the player exactly as a fresh copy would, and taking a powerup on offer makes no entity.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data/Assets.h"
#include "game/player/PlayerController.h"
#include "game/powerups/AttachPrefabPowerup.h"
#include "game/powerups/PowerupGenerator.h"
#include "game/powerups/PreparedAttachments.h"
#include "tests/engine/core/CoreTestSupport.h"
#include "tests/support/RealGame.h"

namespace corvid::PowerupSystem {
namespace {

using rs::coretest::AddLabelled;
using rs::coretest::Journal;
using rs::coretest::Probe;
using rs::coretest::Strings;

// A template's labels end up in a journal shared by the whole test, so two copies can be compared
// by the lines they write. Take is what separates one copy's lines from the next.
class PreparedAttachmentsTest : public rs::coretest::CoreTest {
protected:
    /// Aura (at (1, 2), probe "a") with a child Ring (probe "r").
    rs::Entity* MakeTemplate() {
        rs::Entity* aura = rt().BeginTemplate("Aura");
        aura->transform().SetLocalPosition({1, 2});
        AddLabelled<Probe>(aura, "a");
        AddLabelled<Probe>(rt().BeginTemplate("Ring", aura), "r");
        return aura;
    }
    /// The journal from here on, emptied.
    static Strings Take() {
        // Copied before the clear, because Journal() hands out the shared list itself and clearing
        // it first would lose the lines.
        Strings lines = Journal();
        Journal().clear();
        return lines;
    }
};

TEST_F(PreparedAttachmentsTest, AKeptCopyWakesUnderItsNewParentAsAFreshCopyWould) {
    rs::Entity* aura = MakeTemplate();
    rs::Entity* player = world.Create("Player");
    rs::Entity* holder = world.Create("Holder");
    // Switched off before Keep fills it, so the copies come to stand under a sleeping holder. The
    // two steps below would bring out a line from a copy that woke too early.
    holder->SetActive(false);
    PreparedAttachments kept;
    kept.Keep(*holder, *aura, 2);
    world.Step(2);
    EXPECT_TRUE(Take().empty()) << "kept copies sleep";
    EXPECT_EQ(kept.Kept(*aura), 2);

    rs::Entity* fresh = rs::Instantiate(*aura, player);
    world.Step(1);
    const Strings freshLines = Take();
    // The fresh copy has served as the reference. Left active, it would write its own lines during
    // the next step, and they would mix with those of the taken copy.
    fresh->SetActive(false);  // quiet from here on
    Take();
    rs::Entity* taken = kept.Take(*aura, *player);
    ASSERT_NE(taken, nullptr);
    world.Step(1);
    EXPECT_EQ(Take(), freshLines);
    EXPECT_EQ(taken->parent(), player);
    EXPECT_EQ(player->children().back(), taken) << "appended, as a fresh copy is";
    EXPECT_EQ(taken->transform().localPosition().x, fresh->transform().localPosition().x);
    EXPECT_EQ(taken->transform().localPosition().y, fresh->transform().localPosition().y);

    // Two copies were kept and one is already under the player, so this call takes the last and
    // the next one gets null.
    EXPECT_NE(kept.Take(*aura, *player), nullptr);
    EXPECT_EQ(kept.Take(*aura, *player), nullptr) << "none left: the caller makes one";
    EXPECT_EQ(kept.Take(*MakeTemplate(), *player), nullptr) << "a template never kept";
}

TEST(PreparedAttachmentsBattle, TakingAPowerupOnOfferMakesNoEntityAndWakesItsCopyUnderThePlayer) {
    rs::testing::RealGame game;
    ASSERT_TRUE(game.Load("Battle"));
    game.Play(0.1f);
    auto* generator = game.FindInScene<PowerupGenerator>();
    ASSERT_NE(generator, nullptr);
    Player::PlayerController* player = Player::PlayerController::Instance.get();
    ASSERT_NE(player, nullptr);
    int taken = 0;
    // Loops over a copy of the pool, so a change to the pool while a powerup is applied cannot
    // upset the iteration.
    for (Powerup* powerup : std::vector<Powerup*>(generator->powerupPool)) {
        auto* attach = dynamic_cast<AttachPrefabPowerup*>(powerup);
        // Stops counting at 12, and the check after the loop asks for exactly 12, so the pool must
        // hold at least that many powerups with a prefab to attach.
        if (!attach || !attach->prefab || taken == 12) continue;
        SCOPED_TRACE(attach->assetPath());
        // Both counts are read right before the call with no frame in between, so a difference can
        // come from this powerup alone. An unchanged entity count with more children means that
        // existing entities were moved under the player.
        const std::size_t entities = game.host.runtime().entityCount();
        const std::size_t children = player->entity().children().size();
        attach->ApplyAndNotify(player->entity());
        EXPECT_EQ(game.host.runtime().entityCount(), entities);
        ASSERT_EQ(player->entity().children().size(), children + static_cast<std::size_t>(attach->amountToAttach));
        const rs::Entity* attached = player->entity().children().back();
        EXPECT_TRUE(attached->activeInHierarchy());
        EXPECT_EQ(attached->name(), attach->prefab->name());
        ++taken;
    }
    EXPECT_EQ(taken, 12);
    game.Play(0.5f);
}

}  // namespace
}  // namespace corvid::PowerupSystem
