// The whole battle, measured: the real Battle scene with 250, 1,000 and 3,000 chasers forced through the pool
// onto the player while the bot fires, against a bare Box2D world with the same bodies steered the same way, in
// the same run; heap allocations per frame once warm; the time to load the scene; and the wall time of a
// 15-minute autoplay run (an invincible player, so the run lasts), as the command line plays it (no render list)
// and with the render list built every frame.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "app/Autoplay.h"
#include "app/GameHost.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/player/PlayerController.h"
#include "game/shared/Health.h"
#include "game/shared/ObjectPooler.h"
#include "support/AllocationCounter.h"
#include "support/BareCrowd.h"
#include "support/MallocCounter.h"

namespace {
using Clock = std::chrono::steady_clock;
constexpr float kStep = rs::Time::kFixedDeltaTime;  // one fixed step per frame
constexpr int kWarmup = 60, kMeasured = 200;
/// Allocations are counted later than the time: by then the gun has been through its first reload, whose state
/// is made on first use, and the draw lists have grown to the crowd on screen.
constexpr int kAllocationWarmup = 240;
constexpr float kEnemySpeed = 2.2f, kRadius = 0.35f;

double Ms(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

std::vector<rs::Vec2> Ring(int n) {
    std::vector<rs::Vec2> out;
    for (int i = 0; i < n; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(n);
        const float r = 5.0f + 12.0f * static_cast<float>((i * 7919) % 1000) / 1000.0f;
        out.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return out;
}

void MakeInvincible() {
    if (auto* p = corvid::Player::PlayerController::Instance.get()) {
        if (Health* h = p->GetComponent<Health>()) h->isInvincible = true;
    }
}

/// The crowd is measured in combat only: with the pickup area off, no drop is gathered, so no level-up or chest
/// menu pauses the battle (a paused frame runs no fixed step and would flatter the figure).
void NoPickups(rs::Runtime& runtime) {
    if (rs::Entity* area = runtime.activeScene()->Find("Player/Pickupper")) area->SetActive(false);
}

struct BattleResult {
    double msPerStep = 0, newsPerFrame = 0, box2dPerFrame = 0;
};

BattleResult RunBattle(int n) {
    app::GameHost host(app::HostSettings{.headless = true});
    host.LoadContent();
    host.runtime().LoadSceneNow("Battle");
    app::AutoplayBot bot(host);
    for (int i = 0; i < 120; ++i) host.runtime().Tick(1.0f / 60.0f);  // through the start-up
    MakeInvincible();
    NoPickups(host.runtime());
    corvid::ObjectPooler* pool = corvid::ObjectPooler::SharedInstance;
    const rs::Vec2 me = corvid::Player::PlayerController::Instance->transform().position().xy();
    for (rs::Vec2 p : Ring(n)) {
        rs::Entity* e = pool->GetPooledObject("enemies/chaser");
        if (!e) break;
        e->transform().SetPosition(rs::Vec3(me + p));
        e->SetActive(true);
        // The crowd stays whole while it is measured: the bullets hit and push, but nobody dies.
        if (Health* h = e->GetComponent<Health>()) h->isInvincible = true;
    }
    auto frames = [&](int count) {
        for (int i = 0; i < count; ++i) {
            bot.Drive();
            host.runtime().Tick(kStep);
        }
    };
    frames(kWarmup);
    const auto t0 = Clock::now();
    frames(kMeasured);
    const auto t1 = Clock::now();
    frames(kAllocationWarmup);
    // RUNESIEGE_TRACE_ALLOCATIONS=N prints the stacks of the first N allocations counted (3 for 1 or no number).
    if (const char* trace = std::getenv("RUNESIEGE_TRACE_ALLOCATIONS")) {
        bench::TraceAllocations(std::max(3, std::atoi(trace)));
    }
    const auto news0 = bench::AllocationCount();
    const auto mallocs0 = bench::MallocCount();
    frames(kMeasured);
    const double news = static_cast<double>(bench::AllocationCount() - news0);
    const double mallocs = static_cast<double>(bench::MallocCount() - mallocs0) - news;
    return {Ms(t0, t1) / kMeasured, news / kMeasured, mallocs / kMeasured};
}

double RunBare(int n) {
    bench::BareCrowd crowd(Ring(n), {.radius = kRadius,
                                     .steer = [](rs::Vec2 p) {
                                         const float l = p.Length();
                                         return l > 1e-3f ? p * (-kEnemySpeed / l) : -p;
                                     },
                                     .bodyAtOrigin = true});
    for (int i = 0; i < kWarmup; ++i) crowd.Step(kStep);
    const auto t0 = Clock::now();
    for (int i = 0; i < kMeasured; ++i) crowd.Step(kStep);
    return Ms(t0, Clock::now()) / kMeasured;
}
/// Fifteen minutes of battle time: the level-up, chest and devil-deal menus take frames too. The holy shield
/// switches the player's invincibility off and on, so it is set again every frame.
void RunFifteenMinutes(bool simulateOnly) {
    rs::Random::Seed(1);
    app::GameHost host(app::HostSettings{.headless = true, .simulateOnly = simulateOnly});
    host.LoadContent();
    host.runtime().LoadSceneNow("Battle");
    app::AutoplayBot bot(host);
    const auto t0 = Clock::now();
    long frames = 0;
    constexpr long kFrameCap = 3 * 15 * 60 * 60;
    for (; frames < kFrameCap && !bot.RunOver(); ++frames) {
        if (frames >= 120) MakeInvincible();
        bot.Drive();
        host.runtime().Tick(1.0f / 60.0f);
        bot.Record(0);
    }
    const double seconds = Ms(t0, Clock::now()) / 1000;
    const app::AutoplayReport r = bot.Finish();
    std::printf("15-minute autoplay run (invincible player), %s: %.1f s of wall time for %ld frames; %.0f s "
                "survived (%s), %d kills, level %d, %zu powerups taken, at most %d enemies\n",
                simulateOnly ? "simulation only, as runesiege --autoplay runs it" : "with the render list every frame",
                seconds, frames, r.secondsSurvived, r.ending.c_str(), r.kills, r.level, r.powerupsTaken.size(),
                r.maxActiveEnemies);
}
}  // namespace

// Arguments: enemy counts to measure instead of 250, 1,000 and 3,000 (for profiling one crowd); given any, the
// scene load and the fifteen-minute runs are skipped. "run" alone plays only the fifteen-minute runs.
int main(int argc, char** argv) {
    rs::Log::SetConsoleLevel(rs::LogLevel::Error);
    const bool runOnly = argc == 2 && std::string_view(argv[1]) == "run";
    std::vector<int> counts;
    for (int i = 1; i < argc && !runOnly; ++i) counts.push_back(std::atoi(argv[i]));
    const bool everything = counts.empty();
    if (everything && !runOnly) counts = {250, 1000, 3000};
    rs::Random::Seed(1);
    if (everything && !runOnly) {
        app::GameHost host(app::HostSettings{.headless = true});
        host.LoadContent();
        const auto t0 = Clock::now();
        host.runtime().LoadSceneNow("Battle");
        std::printf("Battle scene load (with the pool's copies): %.1f ms\n\n", Ms(t0, Clock::now()));
    }
    if (!counts.empty()) {
        std::printf("The battle with N chasers on the player while the bot fires, one fixed step per frame\n");
        std::printf("(time over frames %d-%d of the crowd; allocations over frames %d-%d, after the first reload)\n",
                    kWarmup, kWarmup + kMeasured, kWarmup + kMeasured + kAllocationWarmup,
                    kWarmup + 2 * kMeasured + kAllocationWarmup);
        std::printf("%8s %12s %12s %8s %16s %16s\n", "enemies", "battle ms", "bare ms", "ratio", "our new/frame",
                    "Box2D malloc/fr");
    }
    for (int n : counts) {
        const BattleResult ours = RunBattle(n);
        const double bare = RunBare(n);
        std::printf("%8d %12.3f %12.3f %8.2f %16.2f %16.2f\n", n, ours.msPerStep, bare, ours.msPerStep / bare,
                    ours.newsPerFrame, ours.box2dPerFrame);
    }
    if (everything) {
        std::printf("\n");
        RunFifteenMinutes(true);
        RunFifteenMinutes(false);
    }
    return 0;
}
