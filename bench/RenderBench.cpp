// Drawing against its goals, medians of five windows with their min and max, in one run:
// - our own CPU work per frame (culling, vertices, sorting, batching; no pixels) for 500, 2,000 and 5,000
//   sprites, per sprite, with the pass mark of 1 us a sprite at 2,000;
// - a frame of 2,000 sprites with SDL's default renderer in a window (vsync off), pass mark 8 ms; without a
//   display run it under a virtual one: `xvfb-run -a build/release/bench/bench_RenderBench`;
// - the same frame with SDL's software rasterizer into an offscreen picture (what screenshots use);
// - a night drawn with the game's pictures in the same window: the ground and the dark alone, and with 2,000
//   creatures on the ground under the dark;
// - the real Battle with 1,000 unkillable chasers under the bot's fire: items, culled, draw batches against the
//   (sorting layer, atlas page) pairs drawn (pass mark: no more batches than pairs), and what the render list
//   costs beside the step;
// - the Battle scene's load (pass mark 100 ms) and the time from the start to its first frame drawn (pass mark
//   0.5 s), each in a fresh process, so nothing is loaded twice.
//   build/release/bench/bench_RenderBench            everything
//   build/release/bench/bench_RenderBench list       only our own CPU work (for profiling)
//   build/release/bench/bench_RenderBench pixels     only the drawn frames
//   build/release/bench/bench_RenderBench window     only the window's frames (for profiling)
//   build/release/bench/bench_RenderBench night      only the night drawn in the window
//   build/release/bench/bench_RenderBench battle     only the real Battle (for profiling)
//   build/release/bench/bench_RenderBench loading    only the loading figures
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "app/Autoplay.h"
#include "app/GameHost.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/VisionOverlay.h"
#include "game/shared/Health.h"
#include "game/shared/ObjectPooler.h"
#include "support/AllocationCounter.h"
#include "support/BattleCrowd.h"
#include "tests/support/ScratchFolder.h"

namespace {
using Clock = std::chrono::steady_clock;
constexpr int kWindows = 5;
constexpr float kStep = rs::Time::kFixedDeltaTime;

double Ms(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

struct Spread {
    double median = 0, min = 0, max = 0;
};

Spread Of(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return {v[v.size() / 2], v.front(), v.back()};
}

const char* Mark(bool pass) { return pass ? "PASS" : "FAIL"; }

// A 64x64 page of sixteen 16x16 sprites, in a folder of this run's own (two runs at once never share it),
// removed when the run ends.
std::filesystem::path BenchAtlas() {
    static const rs::testing::ScratchFolder scratch("render-bench");
    static const std::filesystem::path index = [] {
        const std::filesystem::path& folder = scratch.path();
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

// `count` sprites spread over the 42x24 unit view, turned a little, on three sorting orders, as a crowd is; a
// fifth as many again lie off screen, so culling is part of the work.
void Fill(rs::Runtime& runtime, rs::RenderSystem& render, int count) {
    rs::Random::Seed(7);
    auto* camera = runtime.CreateEntity("Camera")->AddComponent<rs::Camera>();
    camera->orthographicSize = 12;
    const int offScreen = count / 5;
    for (int i = 0; i < count + offScreen; ++i) {
        rs::Entity* e = runtime.CreateEntity("Sprite");
        const float x = i < count ? rs::Random::Range(-20.0f, 20.0f) : rs::Random::Range(30.0f, 60.0f);
        e->transform().SetPosition({x, rs::Random::Range(-11.0f, 11.0f), 0});
        e->transform().SetRotation(rs::Random::Range(-20.0f, 20.0f));
        auto* r = e->AddComponent<rs::SpriteRenderer>();
        r->sprite = render.FindSprite("bench/" + std::to_string(i % 16));
        r->sortingOrder = i % 3;
    }
}

struct Frames {
    Spread ms;
    double allocsPerFrame = 0;
    rs::RenderStats stats;
    std::string renderer;
    rs::RenderMode mode = rs::RenderMode::ListOnly;
    std::size_t layerPages = 0;
};

// Five windows of `perWindow` frames of `count` sprites drawn in `mode`.
Frames MeasureSprites(rs::RenderMode mode, int count, int perWindow) {
    rs::Runtime runtime;
    rs::RenderSystem render(runtime, rs::RenderSettings{.mode = mode, .width = 1280, .height = 720, .vsync = false});
    render.LoadAtlas(BenchAtlas());
    Fill(runtime, render, count);
    Frames out;
    out.mode = render.mode();
    if (SDL_Renderer* r = render.sdlRenderer()) {
        SDL_RendererInfo info;
        if (SDL_GetRendererInfo(r, &info) == 0) out.renderer = info.name;
    }
    for (int i = 0; i < 5; ++i) render.RenderFrame();  // warm the buffers
    std::vector<double> windows;
    for (int w = 0; w < kWindows; ++w) {
        const auto t0 = Clock::now();
        for (int i = 0; i < perWindow; ++i) render.RenderFrame();
        windows.push_back(Ms(t0, Clock::now()) / perWindow);
    }
    out.ms = Of(windows);
    constexpr int kCounted = 20;
    const std::uint64_t before = bench::AllocationCount();
    for (int i = 0; i < kCounted; ++i) render.RenderFrame();
    out.allocsPerFrame = static_cast<double>(bench::AllocationCount() - before) / kCounted;
    out.stats = render.lastFrame();
    out.layerPages = render.renderList().LayerTexturePairs();
    return out;
}

void OurOwnWork() {
    std::printf(
        "Our own CPU work a frame (culling, vertices, sorting, batching; no pixels), a fifth more sprites "
        "off screen:\n");
    std::printf("%9s %24s %14s %8s %8s %14s\n", "sprites", "ms a frame (min-max)", "us a sprite", "batches", "culled",
                "allocs/frame");
    double at2000 = 0;
    for (int count : {500, 2000, 5000}) {
        const Frames f = MeasureSprites(rs::RenderMode::ListOnly, count, 200);
        const double perSprite = 1000.0 * f.ms.median / count;
        if (count == 2000) at2000 = perSprite;
        std::printf("%9d %10.3f (%.3f-%.3f) %14.3f %8d %8d %14.2f\n", count, f.ms.median, f.ms.min, f.ms.max, perSprite,
                    f.stats.drawCalls, f.stats.culled, f.allocsPerFrame);
    }
    std::printf("goal 5, our own work: %.3f us a sprite at 2,000 sprites (at most 1 us): %s\n\n", at2000,
                Mark(at2000 <= 1.0));
}

void Pixels(bool windowOnly) {
    const Frames empty = MeasureSprites(rs::RenderMode::Window, 0, 60);
    if (empty.mode != rs::RenderMode::Window) {
        std::printf(
            "goal 5, 2,000 sprites with the default renderer: not measured, no display (run the benchmark "
            "under xvfb-run -a): SKIP\n");
    } else {
        const Frames window = MeasureSprites(rs::RenderMode::Window, 2000, 60);
        std::printf(
            "A 1280x720 window with SDL's default renderer (%s), vsync off: %.2f ms a frame (%.2f-%.2f) "
            "with no sprite, %.2f ms (%.2f-%.2f) with 2,000 in %d draw batches: %.2f us a sprite on the "
            "floor\n",
            window.renderer.c_str(), empty.ms.median, empty.ms.min, empty.ms.max, window.ms.median, window.ms.min,
            window.ms.max, window.stats.drawCalls, 1000.0 * (window.ms.median - empty.ms.median) / 2000);
        std::printf("goal 5, 2,000 sprites with the default renderer: %.2f ms a frame (at most 8 ms): %s\n",
                    window.ms.median, Mark(window.ms.median <= 8.0));
    }
    if (windowOnly) return;
    const Frames soft = MeasureSprites(rs::RenderMode::Offscreen, 2000, 20);
    std::printf(
        "2,000 sprites with SDL's software rasterizer into a 1280x720 picture: %.2f ms a frame (%.2f-%.2f), "
        "%.2f us a sprite\n\n",
        soft.ms.median, soft.ms.min, soft.ms.max, 1000.0 * soft.ms.median / 2000);
}

// A night as the battle draws it, with the game's own pictures: the four ground tiles under the whole screen
// (with their seams in view), `count` creatures of four kinds, and the dark with the player's light over them,
// in a 1280x720 window with SDL's default renderer (vsync off). Returns the frame's spread and its batches.
Frames MeasureNight(rs::RenderSystem& render, rs::Runtime& runtime, int count) {
    rs::Random::Seed(7);
    rs::Entity* eye = runtime.CreateEntity("Camera");
    const rs::Vec2 at{-16, 16};  // where the four tiles meet
    eye->transform().SetPosition({at.x, at.y, -10});
    auto* camera = eye->AddComponent<rs::Camera>();
    camera->orthographicSize = 9;
    const char* tiles[] = {"ground/dirt", "ground/grass", "ground/moss", "ground/stone"};
    const rs::Vec2 places[] = {{0, 0}, {-32, 0}, {0, 32}, {-32, 32}};
    for (int i = 0; i < 4; ++i) {
        rs::Entity* e = runtime.CreateEntity("Tile");
        e->transform().SetPosition({places[i].x, places[i].y, 0});
        auto* r = e->AddComponent<rs::SpriteRenderer>();
        r->sprite = render.FindSprite(tiles[i]);
        r->sortingOrder = -100;
    }
    const char* kinds[] = {"enemies/chaser/walk_0", "enemies/fast/walk_1", "enemies/charger/walk_2",
                           "enemies/bomber/walk_3"};
    for (int i = 0; i < count; ++i) {
        rs::Entity* e = runtime.CreateEntity("Creature");
        e->transform().SetPosition({at.x + rs::Random::Range(-16.0f, 16.0f), at.y + rs::Random::Range(-9.0f, 9.0f), 0});
        auto* r = e->AddComponent<rs::SpriteRenderer>();
        r->sprite = render.FindSprite(kinds[i % 4]);
        r->sortingLayer = 10;
        r->flipX = i % 2 == 1;
    }
    rs::Entity* light = runtime.CreateEntity("Light");
    light->transform().SetPosition({at.x + 1, at.y - 1, 0});
    auto* dark = light->AddComponent<rs::VisionOverlay>();
    dark->radius = 7;
    dark->darkness = {0.012f, 0.018f, 0.055f, 0.8f};
    for (int i = 0; i < 5; ++i) render.RenderFrame();
    std::vector<double> windows;
    constexpr int kPerWindow = 40;
    for (int w = 0; w < kWindows; ++w) {
        const auto t0 = Clock::now();
        for (int i = 0; i < kPerWindow; ++i) render.RenderFrame();
        windows.push_back(Ms(t0, Clock::now()) / kPerWindow);
    }
    Frames out;
    out.ms = Of(windows);
    out.stats = render.lastFrame();
    return out;
}

void Night(int count) {
    Frames f[2];
    for (int i = 0; i < 2; ++i) {
        rs::Runtime runtime;
        rs::RenderSystem render(
            runtime, rs::RenderSettings{.mode = rs::RenderMode::Window, .width = 1280, .height = 720, .vsync = false});
        if (render.mode() != rs::RenderMode::Window) {
            std::printf(
                "A night in the window: not measured, no display (run the benchmark under xvfb-run -a): SKIP\n\n");
            return;
        }
        render.LoadAtlas(rs::Resources::BakedRoot() / "art" / "atlas.json");
        f[i] = MeasureNight(render, runtime, i == 0 ? 0 : count);
    }
    std::printf(
        "A night in the same window with the game's pictures: the ground and the dark alone %.2f ms a frame "
        "(%.2f-%.2f), with %d creatures %.2f ms (%.2f-%.2f) in %d draw batches\n\n",
        f[0].ms.median, f[0].ms.min, f[0].ms.max, count, f[1].ms.median, f[1].ms.min, f[1].ms.max,
        f[1].stats.drawCalls);
}

// The real Battle with `enemies` chasers placed on the ring around the player while the bot fires; the render
// list built apart from the step, so each is timed alone.
void RealBattle(int enemies) {
    rs::Random::Seed(7);
    app::GameHost host(app::HostSettings{.headless = true});
    const std::unique_ptr<app::AutoplayBot> driver = bench::StartBattle(host);
    app::AutoplayBot& bot = *driver;
    bench::NoPickups(host);
    corvid::ObjectPooler* pool = corvid::ObjectPooler::SharedInstance;
    const rs::Entity* player = host.runtime().activeScene()->Find("Player");
    const rs::Vec2 me = player ? player->transform().position().xy() : rs::Vec2{};
    for (rs::Vec2 p : bench::CrowdRing(enemies)) {
        rs::Entity* e = pool ? pool->GetPooledObject("enemies/chaser") : nullptr;
        if (!e) break;
        e->transform().SetPosition(rs::Vec3(me + p));
        e->SetActive(true);
        // An unkillable crowd, so every window draws as many.
        if (Health* h = e->GetComponent<Health>()) h->isInvincible = true;
    }
    rs::RenderSystem& render = host.render();
    render.drawEveryFrame = false;
    auto frame = [&](double& stepMs, double& listMs) {
        bench::KeepPlayerInvincible();
        bot.Drive();
        const auto t0 = Clock::now();
        host.runtime().Tick(kStep);
        const auto t1 = Clock::now();
        render.RenderFrame();
        stepMs += Ms(t0, t1);
        listMs += Ms(t1, Clock::now());
    };
    double ignored = 0;
    for (int i = 0; i < 120; ++i) frame(ignored, ignored);
    // Windows with world transforms kept between reads and without, taking turns, so both meet the same battle
    // on the same machine.
    std::vector<double> steps[2], lists[2];
    constexpr int kPerWindow = 100;
    for (int w = 0; w < kWindows; ++w) {
        // Which goes first changes from window to window.
        for (int keep : {w % 2, 1 - w % 2}) {
            rs::Transform::keepWorldPose = keep == 1;
            double step = 0, list = 0;
            for (int i = 0; i < kPerWindow; ++i) frame(step, list);
            steps[keep].push_back(step / kPerWindow);
            lists[keep].push_back(list / kPerWindow);
        }
    }
    rs::Transform::keepWorldPose = true;
    const rs::RenderStats& s = render.lastFrame();
    const std::size_t pairs = render.renderList().LayerTexturePairs();
    std::printf(
        "The real Battle, %d unkillable chasers placed around the player under the bot's fire (%d drawn, %d culled in "
        "the last frame), windows of %d frames taking turns:\n",
        enemies, s.items, s.culled, kPerWindow);
    for (int keep : {1, 0}) {
        const Spread step = Of(steps[keep]), list = Of(lists[keep]);
        std::printf(
            "  world transforms %-22s the step %.3f ms (%.3f-%.3f); the render list %.3f ms (%.3f-%.3f), "
            "%.1f %% of both, %.3f us an item\n",
            keep ? "kept between reads:" : "worked out every read:", step.median, step.min, step.max, list.median,
            list.min, list.max, 100.0 * list.median / (step.median + list.median),
            1000.0 * list.median / (s.items + s.culled));
    }
    const double kept = Of(steps[1]).median + Of(lists[1]).median, walked = Of(steps[0]).median + Of(lists[0]).median;
    std::printf("  kept world transforms: step and list %.3f ms against %.3f ms, %.1f %% saved\n", kept, walked,
                100.0 * (walked - kept) / walked);
    std::printf(
        "goal 5, batches: %d draw batches for %zu (sorting layer, atlas page) pairs drawn (at most one "
        "each): %s\n\n",
        s.drawCalls, pairs, Mark(static_cast<std::size_t>(s.drawCalls) <= pairs));
}

// One start in this process: prints "LOAD <scene load ms> <first frame ms from the start>".
int LoadOnce() {
    const auto start = Clock::now();
    app::GameHost host(app::HostSettings{.headless = true, .offscreenPicture = true});
    const auto made = Clock::now();
    host.LoadContent();
    const auto t0 = Clock::now();
    host.runtime().LoadSceneNow("Battle");
    const auto loaded = Clock::now();
    host.runtime().Tick(kStep);  // the first frame, drawn into the offscreen picture
    const auto shown = Clock::now();
    std::printf("LOAD %.3f %.3f %.3f %.3f %.3f\n", Ms(t0, loaded), Ms(start, shown), Ms(start, made), Ms(made, t0),
                Ms(loaded, shown));
    return 0;
}

void Loading(const char* self) {
    std::vector<double> loads, firsts, hosts, contents, frames;
    // The path of this very program, quoted for the shell.
    std::string command = "'";
    for (const char* c = self; *c; ++c) command += *c == '\'' ? std::string("'\\''") : std::string(1, *c);
    command += "' load";
    for (int i = 0; i < kWindows; ++i) {
        FILE* child = popen(command.c_str(), "r");
        if (!child) break;
        char line[256];
        while (std::fgets(line, sizeof line, child)) {
            double load = 0, first = 0, hostMs = 0, content = 0, frame = 0;
            if (std::sscanf(line, "LOAD %lf %lf %lf %lf %lf", &load, &first, &hostMs, &content, &frame) == 5) {
                loads.push_back(load);
                firsts.push_back(first);
                hosts.push_back(hostMs);
                contents.push_back(content);
                frames.push_back(frame);
            }
        }
        pclose(child);
    }
    if (loads.empty()) {
        std::printf("goal 6: the loading runs printed nothing: FAIL\n");
        return;
    }
    const Spread load = Of(loads), first = Of(firsts);
    std::printf(
        "Starting a battle: the services %.1f ms (%.1f-%.1f), the content (atlas pages, physics layers) "
        "%.1f ms (%.1f-%.1f), the scene %.1f ms, its first frame %.1f ms (%.1f-%.1f)\n",
        Of(hosts).median, Of(hosts).min, Of(hosts).max, Of(contents).median, Of(contents).min, Of(contents).max,
        load.median, Of(frames).median, Of(frames).min, Of(frames).max);
    std::printf("goal 6, the Battle scene loads in %.1f ms (%.1f-%.1f; at most 100 ms): %s\n", load.median, load.min,
                load.max, Mark(load.median < 100));
    std::printf(
        "goal 6, its first frame shows %.3f s after the start (%.3f-%.3f; content, scene and one frame "
        "drawn offscreen; at most 0.5 s): %s\n",
        first.median / 1000, first.min / 1000, first.max / 1000, Mark(first.median < 500));
}

}  // namespace

int main(int argc, char** argv) {
    rs::Log::SetConsoleLevel(rs::LogLevel::Error);
    const std::string_view what = argc > 1 ? argv[1] : "";
    if (what == "load") return LoadOnce();
    if (what == "loading") {
        Loading(argv[0]);
        return 0;
    }
    if (what == "battle") {
        RealBattle(1000);
        return 0;
    }
    if (what == "night") {
        Night(2000);
        return 0;
    }
    if (what != "pixels" && what != "window") OurOwnWork();
    if (what == "list") return 0;
    Pixels(what == "window");
    Night(2000);
    if (what == "pixels" || what == "window") return 0;
    RealBattle(1000);
    Loading(argv[0]);
    return 0;
}
