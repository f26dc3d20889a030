// The component runtime's per-frame work: the update pass over every component that has an update, and the
// timed routines resumed after it. Neither may allocate once warm.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Runtime.h"
#include "support/AllocationCounter.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Update does a single increment, so a frame over many of these costs mostly the runtime's own
// walk and virtual call, not the work inside.
struct Ticker : rs::Component {
    std::uint64_t frames = 0;

protected:
    void Update() override { ++frames; }
};

// All routines started on one host add to the same steps counter, so it holds their combined total
// rather than a count for each.
struct RoutineHost : rs::Component {
    std::uint64_t steps = 0;
    // Never returns: each resume adds one and suspends again, so the number of live routines stays
    // constant however many frames are timed.
    rs::Coroutine EveryFrameCR() {
        for (;;) {
            ++steps;
            co_await rs::NextFrame{};
        }
    }
    // Suspends before it counts, so starting it leaves steps unchanged; the one resume adds one
    // and runs off the end, which finishes the routine.
    rs::Coroutine OneFrameCR() {
        co_await rs::NextFrame{};
        ++steps;
    }
};

// The division is in floating point, so 50 allocations over 100 items give 0.5, not 0. Items must
// not be zero; the callers pass iteration counts, or those times a nonzero argument.
double PerItem(std::uint64_t allocations, double items) { return static_cast<double>(allocations) / items; }

/// One frame of the runtime with `range(0)` entities, each with one component that overrides Update.
void BM_UpdatePass(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    rs::Runtime runtime;
    for (std::size_t i = 0; i < count; ++i) runtime.CreateEntity("Enemy")->AddComponent<Ticker>();
    runtime.Tick(kFrame);  // the first frame runs the Start calls
    runtime.Tick(kFrame);

    // Read after the entities exist and two frames have run, so setup allocations stay out of the
    // per-frame figure.
    const std::uint64_t before = bench::AllocationCount();
    for (auto _ : state) {
        runtime.Tick(kFrame);
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["allocs/frame"] = benchmark::Counter(PerItem(bench::AllocationCount() - before, frames));
    // With an argument of 0 the run times a Tick over no entities, and an inverted rate per
    // component would divide by zero.
    if (count > 0) {
        state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(count));
        // The count is multiplied by the iterations, divided by the time and then inverted, which
        // gives time per component: 10000 components in a 50 us frame come out as 5 ns each.
        state.counters["per_component"] = benchmark::Counter(
            static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    }
}
BENCHMARK(BM_UpdatePass)->Arg(0)->Arg(10000)->Unit(benchmark::kMicrosecond);

/// The floor under the update pass: the same calls made through a plain array of pointers.
void BM_BareVirtualLoop(benchmark::State& state) {
    struct Base {
        virtual ~Base() = default;
        virtual void Update() = 0;
    };
    struct Leaf : Base {
        std::uint64_t frames = 0;
        void Update() override { ++frames; }
    };
    const auto count = static_cast<std::size_t>(state.range(0));
    std::vector<std::unique_ptr<Base>> owned;
    // The loop walks raw pointers while the other vector keeps the objects alive, so both must
    // last until the timing ends.
    std::vector<Base*> list;
    for (std::size_t i = 0; i < count; ++i) {
        owned.push_back(std::make_unique<Leaf>());
        list.push_back(owned.back().get());
    }
    for (auto _ : state) {
        for (Base* b : list) b->Update();
        // Makes the compiler treat the increments as seen after each pass, so it cannot merge or
        // drop them across iterations.
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(count));
}
BENCHMARK(BM_BareVirtualLoop)->Arg(10000)->Unit(benchmark::kMicrosecond);

/// One frame in which `range(0)` routines waiting one frame are resumed.
void BM_CoroutineResume(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    rs::Runtime runtime;
    auto* host = runtime.CreateEntity("Host")->AddComponent<RoutineHost>();
    for (std::size_t i = 0; i < count; ++i) host->StartCoroutine(host->EveryFrameCR());
    runtime.Tick(kFrame);
    runtime.Tick(kFrame);

    const std::uint64_t before = bench::AllocationCount();
    const std::uint64_t framesBefore = rs::CoroutineFrameAllocator::HeapAllocationCount();
    for (auto _ : state) {
        runtime.Tick(kFrame);
    }
    // Each Tick resumes every routine once, so 500 iterations with 1000 routines count as 500000
    // resumes.
    const double resumes = static_cast<double>(state.iterations()) * static_cast<double>(count);
    state.counters["allocs/resume"] = benchmark::Counter(PerItem(bench::AllocationCount() - before, resumes));
    state.counters["heapFrames/resume"] =
        benchmark::Counter(PerItem(rs::CoroutineFrameAllocator::HeapAllocationCount() - framesBefore, resumes));
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(count));
    benchmark::DoNotOptimize(host->steps);
}
BENCHMARK(BM_CoroutineResume)->Arg(1000)->Unit(benchmark::kMicrosecond);

/// `range(0)` routines started, each resumed once a frame later and finished, once the runtime is warm.
void BM_CoroutineStart(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    rs::Runtime runtime;
    auto* host = runtime.CreateEntity("Host")->AddComponent<RoutineHost>();
    // Each warm-up round starts as many routines as a timed iteration does and gives them two
    // frames to finish, so storage has reached its working size before the counters are read.
    for (int warm = 0; warm < 3; ++warm) {
        for (std::size_t i = 0; i < count; ++i) host->StartCoroutine(host->OneFrameCR());
        runtime.Tick(kFrame);
        runtime.Tick(kFrame);
    }

    const std::uint64_t before = bench::AllocationCount();
    const std::uint64_t framesBefore = rs::CoroutineFrameAllocator::HeapAllocationCount();
    for (auto _ : state) {
        for (std::size_t i = 0; i < count; ++i) host->StartCoroutine(host->OneFrameCR());
        runtime.Tick(kFrame);
    }
    const double starts = static_cast<double>(state.iterations()) * static_cast<double>(count);
    state.counters["allocs/start"] = benchmark::Counter(PerItem(bench::AllocationCount() - before, starts));
    state.counters["heapFrames/start"] =
        benchmark::Counter(PerItem(rs::CoroutineFrameAllocator::HeapAllocationCount() - framesBefore, starts));
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(count));
    benchmark::DoNotOptimize(host->steps);
}
BENCHMARK(BM_CoroutineStart)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
