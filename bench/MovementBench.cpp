// A crowd of dynamic circle bodies chasing a point: through MoveSystem2D and our physics system, against a bare
// Box2D world with the same bodies and velocities, in the same run. Prints the cost per fixed step of each, their
// ratio, and the heap allocations per step (ours through operator new, Box2D's through malloc, counted apart).
//
//   build/release/bench/bench_MovementBench [steps]

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/shared/MoveComponent2D.h"
#include "game/shared/MoveSystem2D.h"
#include "support/AllocationCounter.h"
#include "support/BareCrowd.h"
#include "support/MallocCounter.h"

namespace {
constexpr float kSpeed = 3.0f;
constexpr float kRadius = 0.3f;
// Steps run before counting starts, the same number on both sides, so that first-time allocations
// and the first crowding are not measured.
constexpr int kWarmupSteps = 150;
using Clock = std::chrono::steady_clock;

// Seeds anew on each call, so both sides and all rounds start from the same points. The radius
// grows with the square root of `n`, which keeps the density equal: about 2.5 square units per
// body for 1000 (radius 28.5) as for 3000 (radius 49.3). The shift by half a radius puts the
// target off the centre of the crowd.
std::vector<rs::Vec2> StartPositions(int n) {
    rs::Random::Seed(7);
    std::vector<rs::Vec2> out;
    const float ring = std::sqrt(static_cast<float>(n)) * 0.9f;
    for (int i = 0; i < n; ++i) out.push_back(rs::Random::InsideUnitCircle() * ring + rs::Vec2{ring * 0.5f, 0});
    return out;
}

// Velocity toward the origin at full speed, however near the body is, so the crowd keeps pressing
// together. Both sides steer with this function, which keeps their work comparable.
rs::Vec2 Chase(rs::Vec2 from) { return (rs::Vec2{0, 0} - from).Normalized() * kSpeed; }

/// The steering of the crowd, in one loop, as the enemy controller does it.
class Chaser : public rs::Component {
public:
    // Borrowed pointers, filled by RunOurs. Their `Rb` must be set, as FixedUpdate reads it
    // without a test.
    std::vector<corvid::MoveComponent2D*> movers;

protected:
    void FixedUpdate() override {
        for (corvid::MoveComponent2D* m : movers) m->SetVector(Chase(m->Rb->position()));
    }
};

// Averages over the measured steps. `mallocsPerStep` no longer contains the blocks that came
// through operator new.
struct Result {
    double msPerStep;
    double newsPerStep;
    double mallocsPerStep;
};

// Builds a fresh world on each call, so no round inherits warm lists or settled bodies from the
// one before.
Result RunOurs(int n, int steps) {
    rs::Runtime rt;
    rs::Physics2D physics;
    rt.AddSystem(physics);
    auto* chaser = rt.CreateEntity("Enemies")->AddComponent<Chaser>();
    rt.CreateEntity("Movement")->AddComponent<corvid::MoveSystem2D>();
    for (rs::Vec2 p : StartPositions(n)) {
        rs::Entity* e = rt.CreateEntity("Enemy");
        // Inactive until the position, body, collider and `Rb` are set, so activation sees a
        // complete enemy.
        e->SetActive(false);
        e->transform().SetPosition(p);
        auto* rb = e->AddComponent<rs::Rigidbody2D>();
        rb->fixedRotation = true;
        e->AddComponent<rs::CircleCollider2D>()->radius = kRadius;
        auto* m = e->AddComponent<corvid::MoveComponent2D>();
        m->Rb = rb;
        e->SetActive(true);
        chaser->movers.push_back(m);
    }
    for (int i = 0; i < kWarmupSteps; ++i) rt.Tick(rs::Time::kFixedDeltaTime);
    const auto news0 = bench::AllocationCount();
    const auto mallocs0 = bench::MallocCount();
    const auto t0 = Clock::now();
    for (int i = 0; i < steps; ++i) rt.Tick(rs::Time::kFixedDeltaTime);
    const auto t1 = Clock::now();
    const double news = static_cast<double>(bench::AllocationCount() - news0);
    // Operator new is counted among the mallocs too, so its share is subtracted to leave Box2D's
    // own.
    const double mallocs = static_cast<double>(bench::MallocCount() - mallocs0) - news;
    return {std::chrono::duration<double, std::milli>(t1 - t0).count() / steps, news / steps, mallocs / steps};
}

// Mirrors RunOurs in start points, radius, steering, warm-up and step length. Change one of these
// there and it must change here, or the ratio compares different loads.
Result RunBare(int n, int steps) {
    bench::BareCrowd crowd(StartPositions(n), {.radius = kRadius, .friction = 0.4f, .steer = &Chase});
    for (int i = 0; i < kWarmupSteps; ++i) crowd.Step(rs::Time::kFixedDeltaTime);
    const auto news0 = bench::AllocationCount();
    const auto mallocs0 = bench::MallocCount();
    const auto t0 = Clock::now();
    for (int i = 0; i < steps; ++i) crowd.Step(rs::Time::kFixedDeltaTime);
    const auto t1 = Clock::now();
    const double news = static_cast<double>(bench::AllocationCount() - news0);
    const double mallocs = static_cast<double>(bench::MallocCount() - mallocs0) - news;
    return {std::chrono::duration<double, std::milli>(t1 - t0).count() / steps, news / steps, mallocs / steps};
}

// Takes a copy, so sorting leaves the caller's rounds in order. The list must not be empty. Three
// values give the middle one: 2.1, 1.9 and 2.6 yield 2.1. An even count gives the upper of the two
// middle values.
double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}
}  // namespace

int main(int argc, char** argv) {
    rs::Log::SetConsoleLevel(rs::LogLevel::Warning);
    // Without an argument 500 steps are measured. Text that is no number becomes 0 and is raised
    // to 10, so the divisions by `steps` stay valid.
    const int steps = argc > 1 ? std::max(10, std::atoi(argv[1])) : 500;
    std::printf("Crowd chasing a point: %d measured fixed steps after %d warm-up steps, median of 3 rounds\n", steps,
                kWarmupSteps);
    std::printf("%7s %12s %12s %7s %14s %14s %14s\n", "bodies", "ours ms", "bare ms", "ratio", "ours new/step",
                "ours b2/step", "bare b2/step");
    for (int n : {1000, 3000}) {
        std::vector<double> ours, bare;
        Result lastOurs{}, lastBare{};
        for (int round = 0; round < 3; ++round) {
            // The two sides take turns within a round, so a slow change in the machine's speed
            // touches both.
            lastOurs = RunOurs(n, steps);
            lastBare = RunBare(n, steps);
            ours.push_back(lastOurs.msPerStep);
            bare.push_back(lastBare.msPerStep);
        }
        const double o = Median(ours), b = Median(bare);
        // Times are medians of the three rounds, while the allocation figures come from the last
        // round alone.
        std::printf("%7d %12.3f %12.3f %7.2f %14.2f %14.2f %14.2f\n", n, o, b, o / b, lastOurs.newsPerStep,
                    lastOurs.mallocsPerStep, lastBare.mallocsPerStep);
    }
    return 0;
}
