// A gamepad's virtual mouse works the interface exactly as the mouse does: moving over a button and pressing
// and releasing the virtual button clicks it.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/RealGame.h"

TEST(VirtualMouse, ClicksAButtonThroughTheEventSystem) {
    rs::testing::RealGame game;
    app::GameHost& host = game.host;
    rs::Runtime& rt = host.runtime();
    rt.CreateEntity("EventSystem")->AddComponent<rs::EventSystem>();
    rs::Entity* canvas = rt.CreateEntity("Canvas");
    canvas->AddComponent<rs::Canvas>();
    rs::Entity* e = rt.CreateEntity("Play", canvas);
    auto* rect = e->AddComponent<rs::RectTransform>();
    rect->anchorMin = rect->anchorMax = rect->pivot = {0, 0};
    rect->anchoredPosition = {100, 100};  // canvas units from the bottom-left
    rect->sizeDelta = {200, 100};
    e->AddComponent<rs::Image>();
    int clicks = 0;
    e->AddComponent<rs::Button>()->onClick.AddListener(
        rs::Event<>::Handler::BindLambda(&clicks, [c = &clicks] { ++*c; }));
    rt.Tick(1.0f / 60);

    host.input().AddVirtualMouse();
    host.input().SetVirtualMousePosition({200, 150});  // input space: from the bottom-left, like the canvas
    rt.Tick(1.0f / 60);
    host.input().SetVirtualMouseButton(true);
    rt.Tick(1.0f / 60);
    host.input().SetVirtualMouseButton(false);
    rt.Tick(1.0f / 60);
    EXPECT_EQ(clicks, 1) << game.log.Text();

    host.input().SetVirtualMousePosition({900, 600});
    rt.Tick(1.0f / 60);
    host.input().SetVirtualMouseButton(true);
    rt.Tick(1.0f / 60);
    host.input().SetVirtualMouseButton(false);
    rt.Tick(1.0f / 60);
    EXPECT_EQ(clicks, 1) << "a press away from the button does nothing";
}
