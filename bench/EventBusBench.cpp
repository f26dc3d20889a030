// The event bus under the load of a battle: posts happen for every projectile contact, every projectile spawned
// and every enemy death. A post must allocate nothing.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/core/IntExtensions.h"
#include "game/core/MultValueModifier.h"
#include "game/core/NotificationExtensions.h"
#include "support/AllocationCounter.h"

namespace {

const std::string kEvent = "Bench.ImpactEvent";
const std::string kTweak = "Bench.TweakDamageEvent";

struct Observer {
    std::uint64_t calls = 0;
    void OnNote(const NotificationArg&, const NotificationArg& e) { calls += e.As<int>() ? 1 : 0; }
    NotificationHandler Handler() { return NotificationHandler::Bind(this, &Observer::OnNote); }
};

struct Poster {
    int hp = 10;
};

void ReportPerOperation(benchmark::State& state, std::uint64_t allocations, const char* name) {
    state.counters[name] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}

/// One post of a name with `range(0)` any-sender observers; with `range(1)` set, half of them observe the
/// poster itself, so the post walks both of its lists.
void BM_Post(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    const bool bySender = state.range(1) != 0;
    Poster poster;
    std::vector<Observer> observers(count);
    for (std::size_t i = 0; i < count; ++i) {
        if (bySender && i % 2 == 0) {
            AddObserver(&observers[i], observers[i].Handler(), kEvent, &poster);
        } else {
            AddObserver(&observers[i], observers[i].Handler(), kEvent);
        }
    }
    int hit = 1;
    PostNotification(&poster, kEvent, &hit);

    const std::uint64_t before = bench::AllocationCount();
    for (auto _ : state) {
        PostNotification(&poster, kEvent, &hit);
    }
    ReportPerOperation(state, bench::AllocationCount() - before, "allocs/post");
    std::uint64_t calls = 0;
    for (auto& o : observers) calls += o.calls;
    benchmark::DoNotOptimize(calls);

    for (std::size_t i = 0; i < count; ++i) {
        RemoveObserver(&observers[i], observers[i].Handler(), kEvent, &poster);
        RemoveObserver(&observers[i], observers[i].Handler(), kEvent);
    }
    NotificationCenter::instance().Clean();
}
BENCHMARK(BM_Post)->ArgNames({"observers", "bySender"})->Args({1, 0})->Args({10, 0})->Args({10, 1});

/// A post of a name nobody observes (the poster does not know whether anyone listens).
void BM_PostUnobserved(benchmark::State& state) {
    Poster poster;
    const std::uint64_t before = bench::AllocationCount();
    for (auto _ : state) {
        PostNotification(&poster, "Bench.NobodyListens");
    }
    ReportPerOperation(state, bench::AllocationCount() - before, "allocs/post");
}
BENCHMARK(BM_PostUnobserved);

/// A damage tweak with one observer that boosts it: the one modifier list per call and its modifier allocate.
struct Booster {
    void OnTweak(const NotificationArg&, const NotificationArg& e) {
        e.As<ValueModifierList>()->push_back(std::make_unique<MultValueModifier>(0, 1.5f));
    }
};
void BM_NotifyModifiers(benchmark::State& state) {
    Poster health;
    Booster booster;
    const auto handler = NotificationHandler::Bind(&booster, &Booster::OnTweak);
    AddObserver(&booster, handler, kTweak, &health);
    const std::uint64_t before = bench::AllocationCount();
    std::int64_t sum = 0;
    for (auto _ : state) {
        sum += IntExtensions::NotifyModifiers(-5, kTweak, &health);
    }
    ReportPerOperation(state, bench::AllocationCount() - before, "allocs/call");
    benchmark::DoNotOptimize(sum);
    RemoveObserver(&booster, handler, kTweak, &health);
    NotificationCenter::instance().Clean();
}
BENCHMARK(BM_NotifyModifiers);

}  // namespace

BENCHMARK_MAIN();
