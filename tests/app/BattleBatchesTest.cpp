// The shipped battle draws each of its sprite layers from one atlas page, so a frame is one draw call per layer
// whatever the order of the sprites in it: the player, a copy of everything the pool holds around it, the
// ground and the night's vision.
#include <gtest/gtest.h>

#include "engine/render/RenderSystem.h"
#include "game/shared/ObjectPooler.h"
#include "tests/support/RealGame.h"

namespace {

class BattleBatches : public ::testing::Test, protected rs::testing::RealGame {};

TEST_F(BattleBatches, EveryWorldLayerIsOnePageAndOneDrawCall) {
    ASSERT_TRUE(Load("Battle"));
    Play(2.0f);  // through the start-up
    rs::Entity* player = scene().Find("Player");
    ASSERT_NE(player, nullptr);
    corvid::ObjectPooler* pool = corvid::ObjectPooler::SharedInstance;
    ASSERT_NE(pool, nullptr);
    int placed = 0;
    for (const auto& [tag, copies] : pool->pooledObjectsDictionary) {
        rs::Entity* e = pool->GetPooledObject(tag);
        if (!e) continue;
        const float x = static_cast<float>(placed % 8) - 3.5f, y = static_cast<float>(placed / 8) - 2.0f;
        e->transform().SetPosition(player->transform().position() + rs::Vec3{x * 1.5f, y * 1.5f, 0});
        e->SetActive(true);
        ++placed;
    }
    ASSERT_GT(placed, 10);
    const rs::RenderSystem& render = host.render();
    for (int frame = 0; frame < 10; ++frame) {
        Play(1.0f / 60.0f);
        SCOPED_TRACE(frame);
        const rs::RenderList& list = render.renderList();
        EXPECT_GT(render.lastFrame().items, placed / 2);
        EXPECT_EQ(list.LayerTexturePairs(), list.LayersDrawn()) << "a layer draws from more than one page";
        EXPECT_LE(static_cast<std::size_t>(render.lastFrame().drawCalls), list.LayersDrawn());
    }
}

}  // namespace
