#pragma once
// A small interface scene for tests: a 1280 × 720 screen, one overlay canvas, an event system, and helpers that
// place widgets by their rectangle in canvas units measured from the bottom-left corner.
#include <gtest/gtest.h>

#include "engine/testing/TestWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace rs::uitest {

class UiFixture : public ::testing::Test {
protected:
    UiFixture() {
        ui.SetScreenSize(1280, 720);
        world.runtime().AddSystem(ui);
        Entity* es = world.Create("EventSystem");
        events = es->AddComponent<EventSystem>();
        canvasEntity = world.Create("Canvas");
        canvas = canvasEntity->AddComponent<Canvas>();
        canvas->matchWidthOrHeight = 0;
    }
    ~UiFixture() override { world.runtime().RemoveSystem(ui); }

    /// An entity with a RectTransform at (x, y, w, h) of its parent, anchored bottom-left.
    Entity* Rect(const char* name, float x, float y, float w, float h, Entity* parent = nullptr) {
        Entity* e = world.Create(name, parent ? parent : canvasEntity);
        auto* rt = e->AddComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
        rt->anchoredPosition = {x, y};
        rt->sizeDelta = {w, h};
        return e;
    }
    Image* Panel(const char* name, float x, float y, float w, float h, Entity* parent = nullptr) {
        return Rect(name, x, y, w, h, parent)->AddComponent<Image>();
    }
    /// A button with an image, counting its clicks into `clicks`.
    Button* MakeButton(const char* name, float x, float y, float w, float h, int* clicks = nullptr,
                       Entity* parent = nullptr) {
        Entity* e = Rect(name, x, y, w, h, parent);
        e->AddComponent<Image>();
        auto* b = e->AddComponent<Button>();
        if (clicks) b->onClick.AddListener(Event<>::Handler::BindLambda(clicks, [clicks] { ++*clicks; }));
        return b;
    }
    /// The screen pixel at the centre of a canvas rectangle (screen y grows downward).
    static Vec2 Screen(float canvasX, float canvasY) { return {canvasX, 720 - canvasY}; }

    // The world comes first so that it outlives nothing that refers to the interface service.
    UiSystem ui;
    testing::TestWorld world;
    EventSystem* events = nullptr;
    Entity* canvasEntity = nullptr;
    Canvas* canvas = nullptr;
};

}  // namespace rs::uitest
