// Burning, freezing and thunder in a crowd.
//  (a) Burn on a target that is already burning (the common case: every further hit adds a stack), among 100
//      and 500 burning targets.
//  (b) A warm frame with 500 enemies: every frame 10 burns, 5 freezes and 2 thunder strikes on random enemies,
//      3 enemies leave play and 3 come back from the pool, and a fire trail follows a walking player. Time per
//      frame, and heap allocations per frame once the lists and pools are warm (ours through operator new,
//      Box2D's through malloc, counted apart).
//
//   build/release/bench/bench_ElementsBench [google-benchmark flags]
#include <benchmark/benchmark.h>

#include <chrono>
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
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "game/elements/BurnOnWalk.h"
#include "game/elements/BurnSystem.h"
#include "game/elements/FreezeSystem.h"
#include "game/elements/ThunderGenerator.h"
#include "game/shared/Health.h"
#include "game/shared/MoveComponent2D.h"
#include "game/shared/MoveSystem2D.h"
#include "game/shared/ObjectPooler.h"
#include "game/weapons/Harmful.h"
#include "game/world/AIComponent.h"
#include "game/world/AIController.h"
#include "game/world/TimeToLive.h"
#include "support/AllocationCounter.h"
#include "support/MallocCounter.h"

namespace {

using corvid::PowerupSystem::BurnSystem;
using corvid::PowerupSystem::FreezeSystem;
using corvid::PowerupSystem::ThunderGenerator;

// The world that both measurements run in. All pointers here are borrowed: what they refer to is
// created through `rt`, so none of them may be used after the Crowd is gone.
struct Crowd {
    rs::Runtime rt;
    rs::Physics2D physics;
    corvid::ObjectPooler* pool = nullptr;
    BurnSystem* burn = nullptr;
    FreezeSystem* freeze = nullptr;
    ThunderGenerator* thunder = nullptr;
    rs::Entity* player = nullptr;
    std::vector<rs::Entity*> enemies;

    // Sets up the movement, pool, AI and element systems first and the enemies after them, so an
    // enemy that becomes active finds the systems in place. `count` must be above zero, because
    // Any() and the callers pick from the list without testing it.
    explicit Crowd(int count) {
        rt.AddSystem(physics);
        rt.CreateEntity("Movement")->AddComponent<corvid::MoveSystem2D>();
        pool = rt.CreateEntity("Pool")->AddComponent<corvid::ObjectPooler>();
        player = rt.CreateEntity("Player");
        rt.CreateEntity("AI")->AddComponent<corvid::AIController>()->followTransform = player;

        rs::Entity* flame = rt.BeginTemplate("flame");
        flame->AddComponent<rs::SpriteRenderer>();
        rs::Entity* ice = rt.BeginTemplate("ice");
        ice->AddComponent<rs::SpriteRenderer>();
        rs::Entity* large = rt.BeginTemplate("ice_large");
        large->AddComponent<rs::SpriteRenderer>();
        rs::Entity* strike = rt.BeginTemplate("thunder");
        strike->AddComponent<rs::Rigidbody2D>()->bodyType = rs::RigidbodyType2D::Kinematic;
        strike->AddComponent<corvid::TimeToLive>()->lifetime = 0.3f;
        // The bolt is a child of the strike: the kinematic body and the lifetime sit on the
        // parent, while the circle, the hit tag and the sprite sit on the child.
        rs::Entity* bolt = rt.BeginTemplate("Bolt", strike);
        bolt->AddComponent<rs::CircleCollider2D>()->radius = 0.75f;
        bolt->AddComponent<corvid::Harmful>()->hitTag = "Enemy";
        bolt->AddComponent<rs::SpriteRenderer>();

        rs::Entity* systems = rt.CreateEntity("Elements");
        // The entity stays inactive until the prefabs and tags are filled in, so the components
        // are switched on with their settings complete.
        systems->SetActive(false);
        burn = systems->AddComponent<BurnSystem>();
        burn->burnFXPrefab = flame;
        burn->burnFXOPTag = "flame";
        freeze = systems->AddComponent<FreezeSystem>();
        freeze->freezeFXPrefab = ice;
        freeze->freezeFXLargePrefab = large;
        thunder = systems->AddComponent<ThunderGenerator>();
        thunder->thunderPrefab = strike;
        thunder->objectPoolTag = "thunder";
        systems->SetActive(true);

        // A fixed seed makes the start positions repeat from run to run, which keeps results
        // comparable.
        rs::Random::Seed(3);
        for (int i = 0; i < count; ++i) {
            rs::Entity* e = rt.CreateEntity("Enemy");
            e->SetActive(false);
            // Every fiftieth enemy is a champion, counted from the first: 2 in a crowd of 100 (0
            // and 50), 10 in a crowd of 500.
            e->SetTag(i % 50 == 0 ? "ChampionEnemy" : "Enemy");
            e->transform().SetPosition(rs::Random::InsideUnitCircle() * 20.0f);
            auto* rb = e->AddComponent<rs::Rigidbody2D>();
            rb->fixedRotation = true;
            e->AddComponent<rs::CircleCollider2D>()->radius = 0.3f;
            auto* move = e->AddComponent<corvid::MoveComponent2D>();
            move->Rb = rb;
            move->drag = 3;
            // A huge reserve against hits of 1, so that damage does not thin out the crowd. The
            // deaths of the warm frame are made by deactivating enemies instead.
            e->AddComponent<Health>()->_maxHP = 1'000'000;
            auto* ai = e->AddComponent<corvid::AIComponent>();
            ai->moveComponent = move;
            ai->maxMoveSpeed = 1;
            ai->acceleration = 4;
            e->AddComponent<rs::Animator>();
            e->SetActive(true);
            enemies.push_back(e);
        }
        // One step is run before the caller gets the crowd, so the work of the first tick stays
        // out of the measurements.
        rt.Tick(rs::Time::kFixedDeltaTime);
    }
    // Draws from the whole list, inactive enemies included, and may return the same enemy several
    // times in a frame. The index is valid only while Range leaves out its upper bound.
    rs::Entity* Any() {
        return enemies[static_cast<std::size_t>(rs::Random::Range(0, static_cast<int>(enemies.size())))];
    }
};

void BM_BurnAgain(benchmark::State& state) {
    Crowd crowd(static_cast<int>(state.range(0)));
    // Sets the whole crowd alight before timing, so the timed calls meet a target that is already
    // burning.
    for (rs::Entity* e : crowd.enemies) crowd.burn->Burn(e, 1);
    crowd.rt.Tick(rs::Time::kFixedDeltaTime);
    rs::Entity* last = crowd.enemies.back();
    // Only Burn is timed. The runtime is not ticked in this loop, so no game time passes between
    // two hits.
    for (auto _ : state) crowd.burn->Burn(last, 1);
}
BENCHMARK(BM_BurnAgain)->Arg(100)->Arg(500);

// Runs a fixed number of frames instead of letting the benchmark library choose one, so the
// allocation counts of two runs cover the same amount of work.
void WarmFrame() {
    Crowd crowd(500);
    // As a child of the player, the carrier moves along when the player's position is set below.
    rs::Entity* carrier = crowd.rt.CreateEntity("Trail", crowd.player);
    auto* trail = carrier->AddComponent<corvid::PowerupSystem::BurnOnWalk>();
    trail->range = 2.5f;
    trail->distanceToCast = 4;
    trail->burnDamage = 1;
    float angle = 0;
    // Warm-up and measurement share this lambda and so do the same work. It captures by reference,
    // so `angle` carries on from one to the other.
    auto frame = [&] {
        for (int i = 0; i < 10; ++i) crowd.burn->Burn(crowd.Any(), 1);
        for (int i = 0; i < 5; ++i) crowd.freeze->Freeze(crowd.Any(), 1.5f);
        for (int i = 0; i < 2; ++i) crowd.thunder->GenerateAt(crowd.Any(), 1);
        // Three draws, not three certain deaths: a draw that hits an enemy already out changes
        // nothing.
        for (int i = 0; i < 3; ++i) crowd.Any()->SetActive(false);
        // Looks for inactive enemies by random draws and stops after 3 returns or 50 draws. The
        // limit keeps the loop short when few are out: with 30 of 500 out, 50 draws find about 3,
        // with 5 out only about one every second frame.
        for (int i = 0, back = 0; i < 50 && back < 3; ++i) {
            rs::Entity* e = crowd.Any();
            if (!e->activeSelf()) {
                e->SetActive(true);
                ++back;
            }
        }
        angle += 1.5f;
        // Turning a vector of length 8 keeps the player on a circle of radius 8 around the origin,
        // within the disc of radius 20 in which the enemies start. The move comes before the tick,
        // so the updates of this frame see the new place.
        crowd.player->transform().SetPosition(rs::Vec3{rs::Rotate({8, 0}, angle).x, rs::Rotate({8, 0}, angle).y, 0});
        crowd.rt.Tick(rs::Time::kFixedDeltaTime);
    };
    for (int i = 0; i < 3000; ++i) frame();  // until the crowd of burning and frozen enemies is as large as it gets

    constexpr int kFrames = 1200;
    // Switched on after the warm-up, so the allocations of the setup are left out. A value that is
    // not a number arrives as 0.
    if (std::getenv("TRACE_ALLOCATIONS")) bench::TraceAllocations(std::atoi(std::getenv("TRACE_ALLOCATIONS")));
    // The counters are running totals, so the measurement is the difference of two readings. They
    // are read outside the two clock readings.
    const auto news0 = bench::AllocationCount();
    const auto mallocs0 = bench::MallocCount();
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < kFrames; ++i) frame();
    const auto t1 = std::chrono::steady_clock::now();
    const auto news = bench::AllocationCount() - news0;
    // The malloc count also holds the blocks that operator new fetched, so those are taken out:
    // 1500 mallocs with 1200 news leave 300 for Box2D.
    const auto box2d = bench::MallocCount() - mallocs0 - news;
    std::printf(
        "\nWarm element frame (500 enemies; 10 burns, 5 freezes, 2 strikes, 3 deaths and 3 returns per frame,\n"
        "a fire trail on a walking player)\n");
    std::printf("  frames measured          %d (one fixed step each)\n", kFrames);
    std::printf("  ms per frame             %.3f\n",
                std::chrono::duration<double, std::milli>(t1 - t0).count() / kFrames);
    // Sizes after the last frame, not averages over the run.
    std::printf("  burning / frozen now     %zu / %zu\n", crowd.burn->currentTargets().size(),
                crowd.freeze->currentTargets().size());
    std::printf("  our allocations          %llu (%.3f per frame)\n", static_cast<unsigned long long>(news),
                static_cast<double>(news) / kFrames);
    std::printf("  Box2D allocations        %llu (%.3f per frame)\n", static_cast<unsigned long long>(box2d),
                static_cast<double>(box2d) / kFrames);
    std::printf("  copies: flame %zu, ice %zu, large ice %zu, strike %zu\n",
                crowd.pool->GetAllPooledObjects("flame").size(), crowd.pool->GetAllPooledObjects("ice").size(),
                crowd.pool->GetAllPooledObjects("ice_large").size(), crowd.pool->GetAllPooledObjects("thunder").size());
}

}  // namespace

// WarmFrame is not registered with the benchmark library, so it runs after the registered cases
// whatever filter is given.
int main(int argc, char** argv) {
    rs::Log::SetConsoleLevel(rs::LogLevel::Warning);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    WarmFrame();
    return 0;
}
