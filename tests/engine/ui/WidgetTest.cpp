#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "tests/engine/ui/UiFixture.h"

namespace rs::uitest {
namespace {

class WidgetTest : public UiFixture {
protected:
    std::vector<Toggle*> MakeToggles(ToggleGroup* group, int n, int on) {
        std::vector<Toggle*> out;
        for (int i = 0; i < n; ++i) {
            Entity* e = Rect("Toggle", 100.0f * static_cast<float>(i), 0, 80, 80);
            e->AddComponent<Image>();
            auto* t = e->AddComponent<Toggle>();
            t->isOn = i == on;
            t->SetGroup(group);
            out.push_back(t);
        }
        return out;
    }
    void Tap(Vec2 at) {
        events->PointerDown(0, at);
        events->PointerUp(0, at);
    }
    static std::vector<bool> States(const std::vector<Toggle*>& ts) {
        std::vector<bool> out;
        for (Toggle* t : ts) out.push_back(t->isOn);
        return out;
    }
};

TEST_F(WidgetTest, ToggleGroupKeepsOneOn) {
    auto* group = world.Create("Group")->AddComponent<ToggleGroup>();
    auto toggles = MakeToggles(group, 3, 0);
    std::vector<std::pair<int, bool>> changes;
    for (int i = 0; i < 3; ++i) {
        toggles[static_cast<std::size_t>(i)]->onValueChanged.AddListener(
            Event<bool>::Handler::BindLambda(&changes, [&changes, i](bool on) { changes.emplace_back(i, on); }));
    }

    Tap(Screen(140, 40));  // the second toggle
    EXPECT_EQ(States(toggles), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(changes, (std::vector<std::pair<int, bool>>{{0, false}, {1, true}}));
    EXPECT_EQ(group->GetFirstActiveToggle(), toggles[1]);

    changes.clear();
    Tap(Screen(140, 40));  // the one that is on: it may not switch off
    EXPECT_EQ(States(toggles), (std::vector<bool>{false, true, false}));
    EXPECT_TRUE(changes.empty());

    group->allowSwitchOff = true;
    Tap(Screen(140, 40));
    EXPECT_EQ(States(toggles), (std::vector<bool>{false, false, false}));
    EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(WidgetTest, ToggleGroupStartsWithOneOn) {
    auto* group = world.Create("Group")->AddComponent<ToggleGroup>();
    auto none = MakeToggles(group, 3, -1);
    world.Step();
    EXPECT_EQ(States(none), (std::vector<bool>{true, false, false}));

    auto* free = world.Create("Free")->AddComponent<ToggleGroup>();
    free->allowSwitchOff = true;
    auto stayOff = MakeToggles(free, 2, -1);
    world.Step();
    EXPECT_EQ(States(stayOff), (std::vector<bool>{false, false}));
}

TEST_F(WidgetTest, SliderFollowsADrag) {
    // A track 200 wide at x 100..300 with a handle area child; values 0..10 in whole numbers.
    Entity* sliderEntity = Rect("Slider", 100, 100, 200, 20);
    sliderEntity->AddComponent<Image>();
    auto* slider = sliderEntity->AddComponent<Slider>();
    Entity* handleArea = world.Create("HandleArea", sliderEntity);
    handleArea->AddComponent<RectTransform>()->Stretch();
    Entity* handle = world.Create("Handle", handleArea);
    auto* handleRect = handle->AddComponent<RectTransform>();
    handleRect->sizeDelta = {20, 0};
    handle->AddComponent<Image>();
    slider->handleRect = handleRect;
    slider->maxValue = 10;
    slider->wholeNumbers = true;
    slider->SetValueWithoutNotify(0);
    std::vector<float> values;
    slider->onValueChanged.AddListener(
        Event<float>::Handler::BindLambda(&values, [&values](float v) { values.push_back(v); }));

    events->PointerDown(0, Screen(150, 110));  // press the track at a quarter: jumps there
    EXPECT_FLOAT_EQ(slider->value, 3);         // 2.5 rounds to a whole number
    events->PointerMove(0, Screen(200, 110));  // every move counts, no threshold
    EXPECT_FLOAT_EQ(slider->value, 5);
    events->PointerMove(0, Screen(900, 400));  // past the end, off the slider: still this finger's drag
    EXPECT_FLOAT_EQ(slider->value, 10);
    events->PointerMove(1, Screen(120, 110));  // another finger passing over changes nothing
    EXPECT_FLOAT_EQ(slider->value, 10);
    events->PointerUp(0, Screen(900, 400));
    EXPECT_EQ(values, (std::vector<float>{3, 5, 10}));
    EXPECT_FLOAT_EQ(handleRect->anchorMin.x, 1.0f);  // the handle sits at the value

    // Grabbing the handle off-centre keeps the grab point: no jump on press.
    slider->SetValueWithoutNotify(5);
    const UiRect h = handleRect->screenRect();
    events->PointerDown(0, {h.center().x + 6, h.center().y});
    EXPECT_FLOAT_EQ(slider->value, 5);
    events->PointerMove(0, {h.center().x + 6 + 40, h.center().y});
    EXPECT_FLOAT_EQ(slider->value, 7);
    events->PointerUp(0, {h.center().x + 46, h.center().y});

    // Navigation left and right steps the value.
    events->SetSelected(sliderEntity);
    events->Navigate(MoveDirection::Left);
    EXPECT_FLOAT_EQ(slider->value, 6);
}

}  // namespace
}  // namespace rs::uitest
