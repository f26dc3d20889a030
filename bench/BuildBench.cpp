// A full build at work, measured: the real Battle scene with the player holding every powerup of the main pool
// once (over seventy: the dragon, the wisp, two phantom blades, the hunting spirit, the souls of the fallen, the
// burning light, every shot-, reload-, hit-, kill- and time-triggered behaviour) and the devil's swarm of bats,
// while the bot fires into 1,000 chasers, against a bare Box2D world with the same bodies steered the same way, in
// the same run; and heap allocations per frame once warm. One table row with an unkillable crowd (every on-hit
// behaviour fires, the crowd stays whole), one with a crowd that dies (the on-kill behaviours fire too).
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "app/Autoplay.h"
#include "app/GameHost.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/data/Assets.h"
#include "game/player/PlayerController.h"
#include "game/powerups/Powerup.h"
#include "game/powerups/PowerupGenerator.h"
#include "game/shared/Health.h"
#include "game/shared/ObjectPooler.h"
#include "support/AllocationCounter.h"
#include "support/BattleCrowd.h"
#include "support/MallocCounter.h"

namespace {
using Clock = std::chrono::steady_clock;
constexpr float kStep = rs::Time::kFixedDeltaTime;  // one fixed step per frame
constexpr int kWarmup = 120, kMeasured = 200;
constexpr int kAllocationWarmup = 300;

double Ms(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

struct Result {
    double msPerStep = 0, newsPerFrame = 0, box2dPerFrame = 0;
    int powerups = 0, enemiesAtEnd = 0;
};

int ActiveEnemies() {
    int n = 0;
    for (const auto& e : corvid::ObjectPooler::SharedInstance->GetAllPooledObjects("enemies/chaser")) {
        n += e && e->activeInHierarchy();
    }
    return n;
}

Result RunBuild(int n, bool crowdDies) {
    rs::Random::Seed(7);
    app::GameHost host(app::HostSettings{.headless = true});
    host.LoadContent();
    host.runtime().LoadSceneNow("Battle");
    app::AutoplayBot bot(host);
    for (int i = 0; i < 120; ++i) host.runtime().Tick(1.0f / 60.0f);  // through the start-up
    auto* player = corvid::Player::PlayerController::Instance.get();
    Result result;
    std::vector<corvid::PowerupSystem::PowerupGenerator*> generators;
    for (rs::Entity* root : host.runtime().activeScene()->GetRootEntities()) root->GetComponentsInChildren(generators);
    if (auto* generator = generators.empty() ? nullptr : generators.front()) {
        for (corvid::PowerupSystem::Powerup* p : std::vector(generator->powerupPool)) {
            p->ApplyAndNotify(player->entity());
            ++result.powerups;
        }
    }
    if (auto* swarm = rs::Assets::Load<corvid::PowerupSystem::Powerup>("powerups/devil_swarm")) {
        swarm->ApplyAndNotify(player->entity());
        ++result.powerups;
    }
    // No drop is gathered, so no level-up or chest menu pauses the battle (a paused frame runs no fixed step).
    if (rs::Entity* area = host.runtime().activeScene()->Find("Player/Pickupper")) area->SetActive(false);
    corvid::ObjectPooler* pool = corvid::ObjectPooler::SharedInstance;
    const rs::Vec2 me = player->transform().position().xy();
    for (rs::Vec2 p : bench::CrowdRing(n)) {
        rs::Entity* e = pool->GetPooledObject("enemies/chaser");
        if (!e) break;
        e->transform().SetPosition(rs::Vec3(me + p));
        e->SetActive(true);
        if (Health* h = e->GetComponent<Health>(); h && !crowdDies) h->isInvincible = true;
    }
    auto frames = [&](int count) {
        for (int i = 0; i < count; ++i) {
            bench::KeepPlayerInvincible();
            bot.Drive();
            host.runtime().Tick(kStep);
        }
    };
    frames(kWarmup);
    const auto t0 = Clock::now();
    frames(kMeasured);
    const auto t1 = Clock::now();
    frames(kAllocationWarmup);
    if (const char* trace = std::getenv("RUNESIEGE_TRACE_ALLOCATIONS")) {
        bench::TraceAllocations(std::max(3, std::atoi(trace)));
    }
    const auto news0 = bench::AllocationCount();
    const auto mallocs0 = bench::MallocCount();
    frames(kMeasured);
    const double news = static_cast<double>(bench::AllocationCount() - news0);
    const double mallocs = static_cast<double>(bench::MallocCount() - mallocs0) - news;
    result.msPerStep = Ms(t0, t1) / kMeasured;
    result.newsPerFrame = news / kMeasured;
    result.box2dPerFrame = mallocs / kMeasured;
    result.enemiesAtEnd = ActiveEnemies();
    return result;
}

}  // namespace

// Argument: the enemy count instead of 1,000.
int main(int argc, char** argv) {
    rs::Log::SetConsoleLevel(rs::LogLevel::Error);
    const int n = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1000;
    std::printf(
        "The battle with a full build (every main-pool powerup and the devil's swarm) and N chasers on the\n"
        "player while the bot fires, one fixed step per frame (time over frames %d-%d; allocations over\n"
        "frames %d-%d)\n",
        kWarmup, kWarmup + kMeasured, kWarmup + kMeasured + kAllocationWarmup,
        kWarmup + 2 * kMeasured + kAllocationWarmup);
    std::printf("%8s %10s %9s %12s %12s %8s %16s %16s %10s\n", "enemies", "crowd", "powerups", "battle ms", "bare ms",
                "ratio", "our new/frame", "Box2D malloc/fr", "left");
    const double bare = bench::BareCrowdStepMs(n, kWarmup, kMeasured);
    for (bool dies : {false, true}) {
        const Result r = RunBuild(n, dies);
        std::printf("%8d %10s %9d %12.3f %12.3f %8.2f %16.2f %16.2f %10d\n", n, dies ? "dies" : "unkillable",
                    r.powerups, r.msPerStep, bare, r.msPerStep / bare, r.newsPerFrame, r.box2dPerFrame, r.enemiesAtEnd);
    }
    return 0;
}
