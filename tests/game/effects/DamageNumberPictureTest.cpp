// What a player sees of a damage number: the digits, outlined, drawn through the interface over the world
// point where the hit happened.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/effects/DamagePopup.h"
#include "game/effects/DamagePopupSpawner.h"
#include "game/shared/ObjectPooler.h"
#include "tests/engine/render/RenderFixture.h"

namespace corvid {
namespace {

// Builds a popup template and a pool holding one copy of it, so that a test can trigger a hit and
// look at the pixels that result.
class DamageNumberPicture : public rs::testing::RenderFixture {
protected:
    rs::UiSystem ui;

    DamageNumberPicture() {
        world.runtime().AddSystem(ui);
        ui.SetScreenSize(320, 180);  // the picture's size, as the render service tells it every frame
        rs::Entity* popup = world.runtime().BeginTemplate("DamagePopup");
        auto* canvas = popup->AddComponent<rs::Canvas>();
        canvas->renderMode = rs::CanvasRenderMode::ScreenSpaceCamera;
        canvas->referenceResolution = {320, 180};
        // The label is made as a child of the popup template, so the two are pooled as one object.
        rs::Entity* labelEntity = world.runtime().BeginTemplate("Label", popup);
        labelEntity->AddComponent<rs::RectTransform>()->sizeDelta = {80, 40};
        auto* label = labelEntity->AddComponent<rs::Text>();
        label->fontSize = 16;
        label->alignment = rs::TextAnchor::MiddleCenter;
        label->color = {1, 1, 0, 1};
        auto* numbers = popup->AddComponent<DamagePopup>();
        numbers->tmp = label;
        numbers->lifetime = 1;
        numbers->fadeColor1 = {1, 0.5f, 0, 1};
        numbers->fadeColor2 = {1, 0, 0, 1};

        rs::Entity* poolEntity = world.Create("Pool");
        // The entity stays inactive until the item is listed, so that the pooler does not start up
        // with an empty list.
        poolEntity->SetActive(false);
        auto* pool = poolEntity->AddComponent<ObjectPooler>();
        ObjectPoolItem item;
        item.tag = "DamagePopup";
        item.objectToPool = popup;
        item.amountToPool = 1;
        pool->itemsToPool.push_back(item);
        poolEntity->SetActive(true);
    }
    // The interface system is a member of this class and is destroyed before the base fixture's
    // world, so the runtime must let go of it first.
    ~DamageNumberPicture() override { world.runtime().RemoveSystem(ui); }
};

TEST_F(DamageNumberPicture, TheOutlinedNumberIsDrawnOverTheHit) {
    ASSERT_TRUE(ui.fonts().available()) << "Noto Sans CJK is needed (Debian package fonts-noto-cjk)";
    AddSprite("test/blue", {-2, -1});
    rs::Entity* enemy = world.Create("Enemy");
    enemy->transform().SetPosition({-2, -1, 0});
    auto* spawner = enemy->AddComponent<DamagePopupSpawner>();
    // Must equal the tag of the pool item, by which the popup is found.
    spawner->popupOpTag = "DamagePopup";
    world.Step();
    spawner->OnDamageTaken(-8);
    world.Step(5);  // the world is drawn at the end of the frame; the interface over it
    ui.Draw(render.sdlRenderer(), render.outputWidth(), render.outputHeight());
    // Setting this variable to a file path keeps the picture for a look by eye; the checks do not
    // depend on it.
    if (const char* keep = std::getenv("RUNESIEGE_DAMAGE_NUMBER_PNG")) render.SaveScreenshot(keep);

    // The pool was filled with a single object, so the first entry is the popup just shown.
    rs::Entity* popup = ObjectPooler::SharedInstance->GetAllPooledObjects("DamagePopup")[0];
    const rs::Vec2 at = camera->WorldToScreen(popup->transform().position().xy());
    int yellow = 0, red = 0;
    // Scans 20 pixels to each side of the popup's screen position, cut off at the edges of the
    // picture: a position of x = 10 covers 0 to 29.
    for (int y = std::max(0, static_cast<int>(at.y) - 20); y < std::min(180, static_cast<int>(at.y) + 20); ++y) {
        for (int x = std::max(0, static_cast<int>(at.x) - 20); x < std::min(320, static_cast<int>(at.x) + 20); ++x) {
            const rs::Color c = render.PixelAt(x, y);
            // The limits on green keep the colours apart: the label's yellow has 1 and the last
            // fade colour 0, while the first fade colour, with 0.5, counts as neither.
            if (c.r > 0.8f && c.g > 0.8f && c.b < 0.3f) ++yellow;
            if (c.r > 0.8f && c.g < 0.2f && c.b < 0.2f) ++red;
        }
    }
    EXPECT_GT(yellow, 15) << "the digit in the label's colour";
    EXPECT_GT(red, 15) << "its outline in the last colour";
    EXPECT_TRUE(rs::testing::ColorNear(render.PixelAt(5, 5), camera->backgroundColor)) << "nothing elsewhere";
}

}  // namespace
}  // namespace corvid
