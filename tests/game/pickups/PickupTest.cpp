/*
 * Plays pickups through their whole life without relying on physics: a test calls the trigger
 * callback itself through Touch, then steps the clock until the flight or the opening is over. The
 * fixture gives the player an attraction area as a child entity, and a pool whose experience
 * copies are worth 5. Effects are read from PlayerXP, Health and the entities' active state, and
 * announcements from a Listener, which must be told its notification name before the touch.
 */
#include <gtest/gtest.h>

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/TestWorld.h"
#include "engine/tween/TweenSystem.h"
#include "game/core/NotificationExtensions.h"
#include "game/pickups/ChestPickup.h"
#include "game/pickups/DevilDealPickup.h"
#include "game/pickups/HPPickup.h"
#include "game/pickups/XPPickup.h"
#include "game/player/PlayerXP.h"
#include "game/shared/Health.h"
#include "game/shared/ObjectPooler.h"

namespace corvid::Pickups {
namespace {

/// Counts the posts of one notification name.
class Listener : public rs::Component {
public:
    // A view, not a copy: the text must outlive the listener, because OnDestroy uses it again to
    // unregister.
    std::string_view name;
    int heard = 0;
    const void* lastSender = nullptr;
    // Call it once per listener; a second call would overwrite the name that OnDestroy needs to
    // remove the first registration.
    void Listen(std::string_view n) {
        name = n;
        AddObserver(this, NotificationHandler::Bind(this, &Listener::On), name);
    }
    void On(const NotificationArg& sender, const NotificationArg&) {
        ++heard;
        lastSender = sender.As<rs::Component>();
    }

protected:
    void OnDestroy() override {
        // An empty name means Listen was not called, so there is nothing to remove.
        if (!name.empty()) RemoveObserver(this, NotificationHandler::Bind(this, &Listener::On), name);
    }
};

/// A player with an attraction area, a pool holding experience pickups of 5, and the tween system.
class PickupTest : public ::testing::Test {
protected:
    rs::testing::TestWorld world;
    rs::TweenSystem tweens;
    rs::Entity* player = nullptr;
    rs::Collider2D* playerCollider = nullptr;
    rs::Collider2D* pickupper = nullptr;
    Player::PlayerXP* playerXP = nullptr;
    ObjectPooler* pool = nullptr;
    Listener* listener = nullptr;

    PickupTest() {
        world.runtime().AddSystem(tweens);
        player = world.Create("Player");
        player->SetTag("Player");
        player->transform().SetPosition({10, 0, 0});
        playerCollider = player->AddComponent<rs::CircleCollider2D>();
        playerXP = player->AddComponent<Player::PlayerXP>();
        rs::Entity* area = world.Create("Pickupper", player);
        area->SetTag("Pickupper");
        pickupper = area->AddComponent<rs::CircleCollider2D>();

        rs::Entity* shard = world.runtime().BeginTemplate("Shard");
        shard->AddComponent<XPPickup>()->amount = 5;
        rs::Entity* poolEntity = world.Create("Pool");
        // The pool stays inactive while its item list is filled, so that it wakes with the list
        // complete.
        poolEntity->SetActive(false);
        pool = poolEntity->AddComponent<ObjectPooler>();
        pool->itemsToPool.push_back(ObjectPoolItem{"xp", shard, 4, true});
        poolEntity->SetActive(true);
        listener = world.Create("Listener")->AddComponent<Listener>();
        world.Step(1);
    }

    // The copy is placed before it is activated, so it does not appear where its last use left it.
    XPPickup* Drop(rs::Vec3 at) {
        rs::Entity* e = pool->GetPooledObject("xp");
        e->transform().SetPosition(at);
        e->SetActive(true);
        return e->GetComponent<XPPickup>();
    }
    static void Touch(rs::Component& c, rs::Collider2D& other) { rs::ComponentCallbacks::TriggerEnter(c, other); }
};

// The flight takes 0.3 s. After 0.25 s the pickup is still active and has given nothing; 0.15 s
// more makes 0.4 s, and it has landed. Three touches in all still give 5 once.
TEST_F(PickupTest, ExperienceFliesToThePlayerIn0_3sThenCountsOnceAndGoesBackToThePool) {
    listener->Listen(XPPickup::XPPickupEvent);
    XPPickup* shard = Drop({0, 0, 0});
    Touch(*shard, *pickupper);
    Touch(*shard, *pickupper);  // touched again in flight: ignored
    EXPECT_TRUE(shard->isFlying());
    EXPECT_EQ(shard->entity().parent(), &pickupper->entity());
    world.StepSeconds(0.25f, 0.05f);
    EXPECT_TRUE(shard->entity().activeSelf());
    EXPECT_EQ(playerXP->xp, 0);
    Touch(*shard, *pickupper);
    world.StepSeconds(0.15f, 0.05f);
    EXPECT_EQ(playerXP->xp, 5);
    EXPECT_EQ(listener->heard, 1);
    EXPECT_EQ(listener->lastSender, shard);
    // Landing must undo what the flight changed, the parent, the position and the flying state,
    // because the pool hands the same copy out again.
    EXPECT_FALSE(shard->entity().activeSelf());
    EXPECT_FALSE(shard->isFlying());
    EXPECT_EQ(shard->entity().parent(), &pool->entity());
    EXPECT_EQ(shard->entity().transform().localPosition(), (rs::Vec3{0, 0, 0}));
}

TEST_F(PickupTest, OnlyTheAttractionAreaCollects) {
    XPPickup* shard = Drop({0, 0, 0});
    Touch(*shard, *playerCollider);
    EXPECT_FALSE(shard->isFlying());
}

TEST_F(PickupTest, PauseFreezesAPickupInFlightAndItLandsOnResume) {
    XPPickup* shard = Drop({0, 0, 0});
    Touch(*shard, *pickupper);
    world.StepSeconds(0.1f, 0.05f);
    const rs::Vec3 frozen = shard->entity().transform().position();
    // Two seconds pass at time scale 0 and add nothing to the flight. The 0.1 s before and the 0.3
    // s after make 0.4 s, past the 0.3 s it needs.
    rs::Time::setTimeScale(0);
    world.StepSeconds(2, 0.05f);
    EXPECT_EQ(shard->entity().transform().position(), frozen);
    EXPECT_TRUE(shard->isFlying());
    EXPECT_EQ(playerXP->xp, 0);
    rs::Time::setTimeScale(1);
    world.StepSeconds(0.3f, 0.05f);
    EXPECT_EQ(playerXP->xp, 5);
}

TEST_F(PickupTest, ExperienceIsAnnouncedEvenWithoutAPlayerXP) {
    listener->Listen(XPPickup::XPPickupEvent);
    // The stranger carries no PlayerXP, so the points go to nobody; the fixture's player must not
    // get them instead.
    rs::Entity* stranger = world.Create("Stranger");
    rs::Entity* area = world.Create("Area", stranger);
    area->SetTag("Pickupper");
    auto* collider = area->AddComponent<rs::CircleCollider2D>();
    XPPickup* shard = Drop({0, 0, 0});
    Touch(*shard, *collider);
    world.StepSeconds(0.5f, 0.05f);
    EXPECT_EQ(listener->heard, 1);
    EXPECT_EQ(playerXP->xp, 0);
}

TEST_F(PickupTest, ChestAnnouncesOnceThenSpraysItsFountainAndGoesAway) {
    listener->Listen(ChestPickup::ChestPickupEvent);
    rs::Sprite open, closed;
    rs::Entity* e = world.Create("Chest");
    e->transform().SetPosition({3, 3, 0});
    auto* look = e->AddComponent<rs::SpriteRenderer>();
    // The chest's fields are set while it is inactive, so it first wakes with its sprites and pool
    // tag in place.
    e->SetActive(false);
    auto* chest = e->AddComponent<ChestPickup>();
    chest->amountOfXP = 3;
    chest->xpOPTag = "xp";
    chest->spriteRenderer = look;
    chest->chestOpen = &open;
    chest->chestClosed = &closed;
    e->SetActive(true);
    world.Step(1);
    EXPECT_EQ(look->sprite, &closed);

    Touch(*chest, *pickupper);
    EXPECT_EQ(listener->heard, 0) << "the player's own collider opens it, not the attraction area";
    Touch(*chest, *playerCollider);
    Touch(*chest, *playerCollider);
    EXPECT_EQ(listener->heard, 1);
    EXPECT_EQ(listener->lastSender, chest);
    world.StepSeconds(0.2f, 0.05f);
    EXPECT_EQ(look->sprite, &open);
    Touch(*chest, *playerCollider);
    EXPECT_EQ(listener->heard, 1) << "an opening chest ignores touches";
    world.StepSeconds(1, 0.05f);
    EXPECT_FALSE(e->activeSelf());
    // Nobody touches the sprayed pickups, so they stay active and can be told from the pool's
    // unused copies.
    int sprayed = 0;
    for (const auto& copy : pool->GetAllPooledObjects("xp")) {
        if (!copy->activeSelf()) continue;
        ++sprayed;
        const rs::Vec3 p = copy->transform().position();
        EXPECT_LE(std::abs(p.x - 3), 1.0f);
        EXPECT_LE(std::abs(p.y - 3), 1.0f);
    }
    EXPECT_EQ(sprayed, 3);
}

TEST_F(PickupTest, DevilDealAnnouncesOnceAndGoesAway) {
    listener->Listen(DevilDealPickup::DevilDealPickupEvent);
    auto* deal = world.Create("Deal")->AddComponent<DevilDealPickup>();
    Touch(*deal, *pickupper);
    EXPECT_EQ(listener->heard, 0);
    // No step runs between the two touches, so the deal must refuse the second at once, not a
    // frame later.
    Touch(*deal, *playerCollider);
    Touch(*deal, *playerCollider);  // a second contact of the same step
    EXPECT_EQ(listener->heard, 1);
    EXPECT_FALSE(deal->entity().activeSelf());
}

}  // namespace
}  // namespace corvid::Pickups

namespace corvid::Pickups {
namespace {

TEST_F(PickupTest, AHeartHealsTheCollectorsHealthByItsAmountWhenItLands) {
    auto* health = player->AddComponent<Health>();
    // The numbers keep clear of the maximum: 5 - 3 leaves 2, and the heart's 2 makes 4, still
    // below 5, so a lost or doubled amount would show.
    health->SetMaxHP(5);
    health->HPChange(-3);
    ASSERT_EQ(health->HP, 2);
    rs::Entity* heart = world.Create("Heart");
    auto* hp = heart->AddComponent<HPPickup>();
    hp->amount = 2;
    Touch(*hp, *pickupper);
    // The checks at 0.2 s and 0.4 s lie on either side of the landing.
    world.StepSeconds(0.2f, 0.05f);
    EXPECT_EQ(health->HP, 2) << "still flying";
    world.StepSeconds(0.2f, 0.05f);
    EXPECT_EQ(health->HP, 4);
}

}  // namespace
}  // namespace corvid::Pickups
