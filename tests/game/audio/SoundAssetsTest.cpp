// The game's sound effects as shipped: every asset under assets/data/sound loads without a message, and each
// names between one and four baked variants.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/audio/AudioClip.h"
#include "engine/data/Assets.h"
#include "engine/testing/LogCapture.h"
#include "game/audio/SoundEffectSO.h"

TEST(SoundAssets, EveryEffectLoadsWithOneToFourBakedVariants) {
    // Started before the first load, so that messages from any asset are counted at the end.
    rs::testing::LogCapture log;
    rs::Assets::Clear();
    const auto folder = rs::Assets::Root() / "data" / "sound";
    int effects = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".json") continue;
        // Load takes the path below the data folder without its extension: data/sound/x.json is
        // asked for as "sound/x".
        const std::string path = "sound/" + entry.path().stem().string();
        auto* sfx = rs::Assets::Load<corvid::Audio::SoundEffectSO>(path);
        // A null effect ends the test here, since the checks below dereference it.
        ASSERT_NE(sfx, nullptr) << path << "\n" << log.Text();
        EXPECT_GE(sfx->clips.size(), 1u) << path;
        EXPECT_LE(sfx->clips.size(), 4u) << path;
        for (const auto& clip : sfx->clips) {
            ASSERT_NE(clip, nullptr) << path;
            EXPECT_GT(clip->length(), 0.01f) << path;
        }
        ++effects;
    }
    // Without this, a folder holding no effects would pass with nothing checked.
    EXPECT_GT(effects, 0);
    EXPECT_EQ(log.Count(rs::LogLevel::Error) + log.Count(rs::LogLevel::Warning), 0u) << log.Text();
    rs::Assets::Clear();
}
