// Cost of the battle HUD per frame once it is warm: the time left (which changes once a second), the points, the
// experience bar and six hearts on one canvas, each frame run and drawn into a software renderer. Frames are
// counted apart by whether the time left changed in them: in the others the HUD must allocate nothing. A redraw
// of the hearts (one hit taken) is measured on its own; it makes new heart entities and is rare. The software
// renderer's drawing dominates the drawn cases; the update-only case shows the HUD's own share.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "engine/core/Entity.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/battle/GameTimer.h"
#include "game/battle/PointsTracker.h"
#include "game/ui/HealthUI.h"
#include "game/ui/PointsUI.h"
#include "game/ui/TimerUI.h"
#include "game/ui/UIBar.h"
#include "support/AllocationCounter.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct Hud {
    rs::Runtime runtime;
    rs::UiSystem ui;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    corvid::GameTimer* timer = nullptr;
    rs::Text* timeLeft = nullptr;
    corvid::UI::HealthUI* hearts = nullptr;

    rs::Entity* Label(const char* name, rs::Entity* parent, float x, float y) {
        rs::Entity* e = runtime.CreateEntity(name, parent);
        e->AddComponent<rs::RectTransform>()->Set({0, 1}, {x, y}, {220, 50});
        auto* t = e->AddComponent<rs::Text>();
        t->fontSize = 40;
        t->outlineWidth = 0.5f;
        return e;
    }

    Hud() {
        runtime.AddSystem(ui);
        timer = runtime.CreateEntity("Systems")->AddComponent<corvid::GameTimer>();
        timer->timeLimit = 900;
        rs::Entity* canvas = runtime.CreateEntity("HUD");
        canvas->AddComponent<rs::Canvas>();

        rs::Entity* time = Label("Timer", canvas, 540, -30);
        timeLeft = time->GetComponent<rs::Text>();
        time->AddComponent<corvid::UI::TimerUI>()->TimerTMP = timeLeft;
        rs::Entity* points = Label("Points", canvas, 1000, -30);
        points->AddComponent<corvid::UI::PointsUI>()->ptsTMP = points->GetComponent<rs::Text>();

        rs::Entity* barEntity = runtime.CreateEntity("XPBar", canvas);
        barEntity->AddComponent<rs::RectTransform>()->Set({0, 1}, {20, -10}, {1100, 18});
        barEntity->AddComponent<rs::Image>();
        auto* slider = barEntity->AddComponent<rs::Slider>();
        rs::Entity* fill = runtime.CreateEntity("Fill", barEntity);
        slider->fillRect = fill->AddComponent<rs::RectTransform>();
        fill->AddComponent<rs::Image>()->color = {0.9f, 0.6f, 0.2f, 1};
        auto* bar = barEntity->AddComponent<corvid::UI::UIBar>();
        bar->slider = slider;
        bar->SetMax(15);
        bar->SetValue(7);

        rs::Entity* full = runtime.BeginTemplate("Heart");
        full->AddComponent<rs::RectTransform>();
        full->AddComponent<rs::Image>()->color = {1, 0.2f, 0.3f, 1};
        rs::Entity* empty = runtime.BeginTemplate("EmptyHeart");
        empty->AddComponent<rs::RectTransform>();
        empty->AddComponent<rs::Image>()->color = {0.1f, 0.1f, 0.15f, 1};
        rs::Entity* row = runtime.CreateEntity("Hearts", canvas);
        row->AddComponent<rs::RectTransform>()->Set({0, 1}, {20, -40}, {528, 78});
        row->AddComponent<rs::GridLayoutGroup>()->cellSize = {42, 36};
        hearts = row->AddComponent<corvid::UI::HealthUI>();
        hearts->heartPrefab = full;
        hearts->emptyHeartPrefab = empty;
        hearts->OnMaxHPChanged(6);
        hearts->OnHpChanged(6);

        corvid::PointsTracker::SetPts(1066);
        for (int i = 0; i < 3; ++i) Frame();  // warm: first updates, layouts, textures
    }
    ~Hud() {
        ui.ReleaseTextures(renderer);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    void Frame() {
        runtime.Tick(kFrame);
        ui.Draw(renderer, 1280, 720);
    }
};

void BM_HudFrame(benchmark::State& state) {
    Hud hud;
    std::uint64_t steadyAllocs = 0, steadyFrames = 0, changeAllocs = 0, changeFrames = 0;
    std::string shown = hud.timeLeft->text;
    for (auto _ : state) {
        const std::uint64_t before = bench::AllocationCount();
        hud.Frame();
        const std::uint64_t made = bench::AllocationCount() - before;
        if (hud.timeLeft->text == shown) {
            steadyAllocs += made;
            ++steadyFrames;
        } else {
            state.PauseTiming();
            shown = hud.timeLeft->text;
            state.ResumeTiming();
            changeAllocs += made;
            ++changeFrames;
        }
        if (hud.timer->timer >= hud.timer->timeLimit) hud.timer->timer = 0;
    }
    state.counters["allocs/steady frame"] =
        steadyFrames ? static_cast<double>(steadyAllocs) / static_cast<double>(steadyFrames) : 0.0;
    state.counters["allocs/new second"] =
        changeFrames ? static_cast<double>(changeAllocs) / static_cast<double>(changeFrames) : 0.0;
    state.counters["new seconds"] = static_cast<double>(changeFrames);
}
BENCHMARK(BM_HudFrame)->Unit(benchmark::kMicrosecond);

/// The same frames without drawing: what the HUD's components cost in the frame's updates.
void BM_HudUpdateOnly(benchmark::State& state) {
    Hud hud;
    const std::uint64_t before = bench::AllocationCount();
    for (auto _ : state) {
        hud.runtime.Tick(kFrame);
        if (hud.timer->timer >= hud.timer->timeLimit) hud.timer->timer = 0;
    }
    state.counters["allocs/frame"] =
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_HudUpdateOnly)->Unit(benchmark::kMicrosecond);

void BM_HeartsRedrawOnAHit(benchmark::State& state) {
    Hud hud;
    int hp = 6;
    const std::uint64_t before = bench::AllocationCount();
    for (auto _ : state) {
        hp = hp == 6 ? 5 : 6;
        hud.hearts->OnHpChanged(hp);
        hud.Frame();
    }
    state.counters["allocs/redraw+frame"] =
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_HeartsRedrawOnAHit)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
