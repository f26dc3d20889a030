// The render list for 5,000 sprites: CPU time per frame (build, sort, batch; and with SDL's software rasterizer
// drawing into an offscreen picture), draw calls per frame, and heap allocations per frame once warm.
//   build/release/bench/bench_RenderBench
#include <benchmark/benchmark.h>

#include <SDL_image.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "support/AllocationCounter.h"

namespace {

// A 64x64 page of sixteen 16x16 sprites, in a folder that lasts for the run.
std::filesystem::path BenchAtlas() {
    static const std::filesystem::path index = [] {
        const auto folder = std::filesystem::temp_directory_path() / "rs_render_bench";
        std::filesystem::create_directories(folder);
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
        nlohmann::json sprites = nlohmann::json::array();
        for (int i = 0; i < 16; ++i) {
            SDL_Rect r{(i % 4) * 16, (i / 4) * 16, 16, 16};
            SDL_FillRect(s, &r, SDL_MapRGBA(s->format, 40 + i * 13, 255 - i * 11, 90 + i * 7, 255));
            sprites.push_back({{"name", "bench/" + std::to_string(i)},
                               {"atlas", "atlas_0.png"},
                               {"x", r.x},
                               {"y", r.y},
                               {"w", 16},
                               {"h", 16},
                               {"size", {{"w", 1}, {"h", 1}}}});
        }
        IMG_SavePNG(s, (folder / "atlas_0.png").c_str());
        SDL_FreeSurface(s);
        std::ofstream(folder / "atlas.json") << nlohmann::json{
            {"atlases", {{{"file", "atlas_0.png"}, {"width", 64}, {"height", 64}}}},
            {"sprites", sprites}}.dump();
        return folder / "atlas.json";
    }();
    return index;
}

// 5,000 sprites spread over a 40x24 unit view, turned and scaled a little, on three sorting orders.
void Fill(rs::Runtime& runtime, rs::RenderSystem& render, int count) {
    rs::Random::Seed(7);
    auto* camera = runtime.CreateEntity("Camera")->AddComponent<rs::Camera>();
    camera->orthographicSize = 12;
    for (int i = 0; i < count; ++i) {
        rs::Entity* e = runtime.CreateEntity("Sprite");
        e->transform().SetPosition({rs::Random::Range(-20.0f, 20.0f), rs::Random::Range(-12.0f, 12.0f), 0});
        e->transform().SetRotation(rs::Random::Range(0.0f, 360.0f));
        auto* r = e->AddComponent<rs::SpriteRenderer>();
        r->sprite = render.FindSprite("bench/" + std::to_string(i % 16));
        r->sortingOrder = i % 3;
    }
}

void RunFrames(benchmark::State& state, rs::RenderMode mode) {
    const int count = static_cast<int>(state.range(0));
    rs::Runtime runtime;
    rs::RenderSystem render(runtime, rs::RenderSettings{.mode = mode, .width = 1280, .height = 720});
    render.LoadAtlas(BenchAtlas());
    Fill(runtime, render, count);
    for (int i = 0; i < 3; ++i) render.RenderFrame();  // warm the buffers
    for (auto _ : state) render.RenderFrame();
    state.counters["drawCalls"] = render.lastFrame().drawCalls;
    state.counters["items"] = render.lastFrame().items;
    // Counted apart from the timed loop, whose own bookkeeping allocates now and then.
    constexpr int kCounted = 20;
    const std::uint64_t before = bench::AllocationCount();
    for (int i = 0; i < kCounted; ++i) render.RenderFrame();
    state.counters["allocsPerFrame"] = static_cast<double>(bench::AllocationCount() - before) / kCounted;
}

// Build, sort and batch only (what a headless run pays).
void BM_RenderList(benchmark::State& state) { RunFrames(state, rs::RenderMode::ListOnly); }
// The same plus SDL's software rasterizer filling a 1280x720 offscreen picture.
void BM_RenderSoftware(benchmark::State& state) { RunFrames(state, rs::RenderMode::Offscreen); }

}  // namespace

BENCHMARK(BM_RenderList)->Arg(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RenderSoftware)->Arg(5000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
