// The powerup offers: one roll of the level-up menu (5), a chest (1) and a devil deal (3) over the game's real
// pools, and a level-up roll over a large made-up pool of 200 entries, half of them behind prerequisites. A roll
// happens when a menu opens, never in a frame of play; the figures show it stays far below a frame.
//
//   build/release/bench/bench_PowerupBench [google-benchmark flags]
#include <benchmark/benchmark.h>

#include <deque>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/data/Assets.h"
#include "game/powerups/Powerup.h"
#include "game/powerups/PowerupGenerator.h"
#include "game/powerups/PowerupPoolProfile.h"

namespace {

using corvid::PowerupSystem::Powerup;
using corvid::PowerupSystem::PowerupGenerator;
using corvid::PowerupSystem::PowerupPoolProfile;

class PlainPowerup : public Powerup {
public:
    void Apply(rs::Entity&) override {}
};

struct GeneratorFixture {
    rs::Runtime rt;
    PowerupGenerator* generator = nullptr;
    GeneratorFixture(PowerupPoolProfile* main, PowerupPoolProfile* devil) {
        generator = rt.CreateEntity("Generator")->AddComponent<PowerupGenerator>();
        generator->profile = main;
        generator->devilDealProfile = devil;
        rt.Tick(1.0f / 60.0f);
    }
};

void BM_RollRealPools(benchmark::State& state) {
    static PowerupPoolProfile* main = rs::Assets::Load<PowerupPoolProfile>("powerups/pools/main");
    static PowerupPoolProfile* devil = rs::Assets::Load<PowerupPoolProfile>("powerups/pools/devil");
    GeneratorFixture f(main, devil);
    const int num = static_cast<int>(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(num == 3 ? f.generator->GetRandomDevilProfile(3) : f.generator->GetRandom(num));
    }
}
BENCHMARK(BM_RollRealPools)->Arg(5)->Arg(1)->Arg(3);

void BM_RollLargePoolWithPrerequisites(benchmark::State& state) {
    std::deque<PlainPowerup> powerups;
    PowerupPoolProfile pool;
    for (int i = 0; i < 200; ++i) {
        PlainPowerup& p = powerups.emplace_back();
        p.isRepeatable = i % 4 == 0;
        if (i % 2 == 1) p.prereqs = {&powerups[static_cast<std::size_t>(i - 1)]};
        pool.powerupPool.push_back(&p);
    }
    PowerupPoolProfile empty;
    GeneratorFixture f(&pool, &empty);
    for (int i = 0; i < 200; i += 8) f.generator->RemoveFromPool(&powerups[static_cast<std::size_t>(i + 2)]);
    for (auto _ : state) benchmark::DoNotOptimize(f.generator->GetRandom(5));
}
BENCHMARK(BM_RollLargePoolWithPrerequisites);

}  // namespace

BENCHMARK_MAIN();
