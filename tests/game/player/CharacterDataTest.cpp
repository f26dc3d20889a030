/*
 * Loads the data of four characters from the assets and checks what each must bring: starting
 * health from 3 to 6, an animation controller with four named states, and a name key. Problems met
 * while loading are caught at the end, when the world's log must hold no warning or error.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/data/Assets.h"
#include "engine/render/SpriteField.h"
#include "engine/testing/TestWorld.h"
#include "game/player/CharacterData.h"

namespace corvid::Player {
namespace {

TEST(CharacterDataTest, EveryCharacterLoadsWithItsAnimationsAndStartingHealth) {
    rs::testing::TestWorld world(false);
    for (const char* path : {"characters/wick", "characters/ash", "characters/rook", "characters/vesper"}) {
        SCOPED_TRACE(path);
        const CharacterData* c = rs::Assets::Load<CharacterData>(path);
        ASSERT_NE(c, nullptr);
        EXPECT_GE(c->startHP, 3);
        EXPECT_LE(c->startHP, 6);
        ASSERT_NE(c->animController, nullptr);
        for (const char* state : {"Idle", "Walk", "Run", "Special"}) {
            bool found = false;
            // The states are searched by name, so their order and any extra ones do not matter.
            for (const rs::AnimatorState& s : c->animController->states) found = found || s.name == state;
            EXPECT_TRUE(found) << state;
        }
        EXPECT_FALSE(c->nameStringID.key.empty());
    }
    // The default character brings no passive.
    EXPECT_EQ(rs::Assets::Load<CharacterData>("characters/wick")->passivePrefab.get(), nullptr);
    EXPECT_EQ(world.log().Count(rs::LogLevel::Warning) + world.log().Count(rs::LogLevel::Error), 0u)
        << world.log().Text();
}

}  // namespace
}  // namespace corvid::Player
