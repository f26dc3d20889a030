// Cost of drawing a typical menu once it is warm: 40 buttons with labels on one canvas, drawn into a software
// renderer. The first case changes nothing between frames (the labels' textures are reused); the second
// changes one label's text every frame, which lays that label out and renders it again. Both report heap
// allocations per frame from our code (SDL's own allocations included).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "support/AllocationCounter.h"

namespace {

struct Menu {
    rs::Runtime runtime;
    rs::UiSystem ui;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    std::vector<rs::Text*> labels;

    Menu() {
        rs::Entity* canvas = runtime.CreateEntity("Canvas");
        canvas->AddComponent<rs::Canvas>();
        rs::Entity* grid = runtime.CreateEntity("Grid", canvas);
        grid->AddComponent<rs::RectTransform>()->Stretch(20, 20, 20, 20);
        auto* layout = grid->AddComponent<rs::GridLayoutGroup>();
        layout->cellSize = {240, 60};
        layout->spacing = {8, 8};
        for (int i = 0; i < 40; ++i) {
            rs::Entity* b = runtime.CreateEntity("Button", grid);
            b->AddComponent<rs::RectTransform>();
            b->AddComponent<rs::Image>()->color = {0.3f, 0.4f, 0.8f, 1};
            b->AddComponent<rs::Button>();
            rs::Entity* l = runtime.CreateEntity("Label", b);
            l->AddComponent<rs::RectTransform>()->Stretch();
            auto* t = l->AddComponent<rs::Text>();
            t->text = "Choice <color=#FFB347>" + std::to_string(i) + "</color> ゲーム";
            t->alignment = rs::TextAnchor::MiddleCenter;
            labels.push_back(t);
        }
        ui.Draw(renderer, 1280, 720);  // warm: lay out and render every label once
    }
    ~Menu() {
        ui.ReleaseTextures(renderer);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
};

void BM_DrawUnchangedMenu(benchmark::State& state) {
    Menu menu;
    const auto before = bench::AllocationCount();
    for (auto _ : state) menu.ui.Draw(menu.renderer, 1280, 720);
    state.counters["allocs/frame"] =
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_DrawUnchangedMenu)->Unit(benchmark::kMicrosecond);

void BM_DrawMenuWithOneLabelChanging(benchmark::State& state) {
    Menu menu;
    const std::string texts[2] = {"Score <color=#FFB347>100</color>", "Score <color=#FFB347>101</color>"};
    int frame = 0;
    const auto before = bench::AllocationCount();
    for (auto _ : state) {
        menu.labels[0]->text = texts[frame++ & 1];
        menu.ui.Draw(menu.renderer, 1280, 720);
    }
    state.counters["allocs/frame"] =
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_DrawMenuWithOneLabelChanging)->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
