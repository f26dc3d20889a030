// The object pool and a warm battle-like frame.
//  (c) GetPooledObject: a tag with free copies (the usual case) and one that must walk most of its ring.
//  (d) Heap allocations per frame once pools are warm, in a frame with 500 chasing bodies, 10 bullets spawned
//      from the pool each frame, trigger hits that send bullets back and spawn popups with tweens and
//      lifetimes. Ours (operator new) and Box2D's (malloc inside the library) are counted apart.
//
//   build/release/bench/bench_PoolBench [google-benchmark flags]
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/tween/TweenSystem.h"
#include "game/shared/MoveComponent2D.h"
#include "game/shared/MoveSystem2D.h"
#include "game/shared/ObjectPooler.h"
#include "game/world/TimeToLive.h"
#include "support/AllocationCounter.h"
#include "support/MallocCounter.h"

namespace {

// --- (c) ---

struct PoolFixture {
    rs::Runtime rt;
    corvid::ObjectPooler* pool = nullptr;
    // Fills one tag with the given number of copies. Nothing ticks this runtime, so the copies'
    // lifetimes do not run down during a benchmark.
    explicit PoolFixture(int copies) {
        rs::Entity* tpl = rt.BeginTemplate("Bullet");
        tpl->AddComponent<corvid::TimeToLive>();
        rs::Entity* e = rt.CreateEntity("Pool");
        pool = e->AddComponent<corvid::ObjectPooler>();
        pool->AddObject("Bullet", tpl, copies, false);
    }
};

// The returned copy is not activated, so it stays free and the pool does not run dry however many
// iterations are timed.
void BM_GetPooledObject_Free(benchmark::State& state) {
    PoolFixture f(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(f.pool->GetPooledObject("Bullet"));
}
BENCHMARK(BM_GetPooledObject_Free)->Arg(200)->Arg(2000);

void BM_GetPooledObject_MostInUse(benchmark::State& state) {
    // All but one copy active: every request walks the ring to the one free copy.
    const int n = static_cast<int>(state.range(0));
    PoolFixture f(n);
    const auto& all = f.pool->GetAllPooledObjects("Bullet");
    // Starting at 1 leaves copy 0 as the only free one: with 200 copies, 199 are active. Since the
    // loop below does not activate what it gets, copy 0 stays free for the next request.
    for (int i = 1; i < n; ++i) all[static_cast<std::size_t>(i)]->SetActive(true);
    for (auto _ : state) benchmark::DoNotOptimize(f.pool->GetPooledObject("Bullet"));
}
BENCHMARK(BM_GetPooledObject_MostInUse)->Arg(200)->Arg(2000);

// --- (d) ---

constexpr int kEnemyLayer = 8;
// This layer is switched off against itself in the collision matrix below, so bullets meet enemies
// but not one another.
constexpr int kBulletLayer = 9;

/// Steers every enemy toward the centre; respawns pool bullets in a turning fan.
class Battle : public rs::Component {
public:
    // Borrowed pointers, filled during setup. Each needs its `Rb` set, as the steering reads the
    // body's position through it.
    std::vector<corvid::MoveComponent2D*> enemies;
    float angle = 0;

protected:
    void FixedUpdate() override {
        for (corvid::MoveComponent2D* m : enemies) {
            m->SetVector((rs::Vec2{0, 0} - m->Rb->position()).Normalized() * 2.0f);
        }
    }
    // Needs a living pool, since SharedInstance is used without a test. The pool is therefore
    // created before this component.
    void Update() override {
        auto* pool = corvid::ObjectPooler::SharedInstance;
        for (int i = 0; i < 10; ++i) {
            rs::Entity* b = pool->GetPooledObject("Bullet");
            // No copy to be had: the shot is dropped and the angle stays where it is. When all ten
            // are found, the angle moves on by 370 in a frame.
            if (!b) continue;
            angle += 37;
            // The copy still stands where its last flight ended, so it is put back to the centre
            // before it becomes active and can touch anything.
            b->transform().SetPosition({0, 0, 0});
            b->SetActive(true);
            b->GetComponent<corvid::MoveComponent2D>()->SetVector(rs::Rotate({12, 0}, angle));
        }
    }
};

/// A bullet's hit: back to the pool, a popup where it hit.
class BulletHit : public rs::Component {
protected:
    void OnTriggerEnter2D(rs::Collider2D& other) override {
        // Other layers are ignored, so only an enemy uses up the bullet.
        if (other.entity().layer() != kEnemyLayer) return;
        // The popup is optional: if the pool gives none, the bullet still goes back below. The
        // popup is placed before activation, so it starts at the place of the hit.
        if (rs::Entity* p = corvid::ObjectPooler::SharedInstance->GetPooledObject("Popup")) {
            p->transform().SetPosition(transform().position());
            p->SetActive(true);
        }
        // Deactivating is what returns the bullet: an inactive copy counts as free for the next
        // GetPooledObject.
        entity().SetActive(false);
    }
};

/// A popup grows while it lives.
class Popup : public rs::Component {
protected:
    void OnEnable() override {
        // A reused copy comes back at the size its last growth left it, so the scale is reset
        // before the new tween starts. The tween takes 0.3 and the popup lives 0.4, so it normally
        // finishes growing.
        transform().SetLocalScale({1, 1, 1});
        rs::TweenSystem::Current()->Scale(entity(), {2, 2, 2}, 0.3f).SetEase(rs::Ease::OutBack);
    }
    void OnDisable() override {
        // Stops a tween still under way, so it does not go on scaling a copy that lies in the pool
        // or has been handed out again. The test covers a popup disabled while no tween system is
        // current; `tweens` is declared after the runtime below and so is destroyed before it.
        if (rs::TweenSystem* t = rs::TweenSystem::Current()) t->Cancel(entity());
    }
};

// Builds a small battle, warms it up and then counts over a fixed number of frames. The systems
// and the pool come first, the components that use them after.
void AllocationsPerWarmFrame() {
    rs::Runtime rt;
    rs::Physics2D physics;
    rs::TweenSystem tweens;
    tweens.Init(5'000'000);
    rt.AddSystem(physics);
    rt.AddSystem(tweens);
    rs::CollisionMatrix matrix;
    // All bullets start at the same point, so pairs of them are kept out of collision altogether.
    matrix.SetCollides(kBulletLayer, kBulletLayer, false);
    physics.SetCollisionMatrix(matrix);

    rs::Entity* bullet = rt.BeginTemplate("Bullet");
    bullet->SetLayer(kBulletLayer);
    auto* brb = bullet->AddComponent<rs::Rigidbody2D>();
    brb->bodyType = rs::RigidbodyType2D::Kinematic;
    auto* bc = bullet->AddComponent<rs::CircleCollider2D>();
    bc->radius = 0.1f;
    // As a trigger the bullet reports its hit through OnTriggerEnter2D without pushing the enemy
    // aside.
    bc->isTrigger = true;
    bullet->AddComponent<corvid::MoveComponent2D>()->Rb = brb;
    // At a speed of 12 a bullet gets about 7 units from the centre (12 times 0.6) before it
    // expires. Those that hit nothing return to the pool this way.
    bullet->AddComponent<corvid::TimeToLive>()->lifetime = 0.6f;
    bullet->AddComponent<BulletHit>();
    rs::Entity* popup = rt.BeginTemplate("Popup");
    popup->AddComponent<corvid::TimeToLive>()->lifetime = 0.4f;
    popup->AddComponent<Popup>();

    rs::Entity* poolEntity = rt.CreateEntity("Pool");
    auto* pool = poolEntity->AddComponent<corvid::ObjectPooler>();
    pool->AddObject("Bullet", bullet, 400);
    pool->AddObject("Popup", popup, 200);
    auto* battle = rt.CreateEntity("Battle")->AddComponent<Battle>();
    rt.CreateEntity("Movement")->AddComponent<corvid::MoveSystem2D>();
    rs::Random::Seed(3);
    for (int i = 0; i < 500; ++i) {
        rs::Entity* e = rt.CreateEntity("Enemy");
        // Kept inactive until layer, position, body and collider are set, so it does not enter the
        // world half built.
        e->SetActive(false);
        e->SetLayer(kEnemyLayer);
        e->transform().SetPosition(rs::Random::InsideUnitCircle() * 20.0f);
        auto* rb = e->AddComponent<rs::Rigidbody2D>();
        rb->fixedRotation = true;
        e->AddComponent<rs::CircleCollider2D>()->radius = 0.3f;
        auto* m = e->AddComponent<corvid::MoveComponent2D>();
        m->Rb = rb;
        m->rotateTowardsMove = true;
        e->SetActive(true);
        battle->enemies.push_back(m);
    }
    // Lets the pools and lists grow and the enemies close in on the centre, so that the counted
    // frames show the steady state.
    for (int i = 0; i < 600; ++i) rt.Tick(rs::Time::kFixedDeltaTime);

    constexpr int kFrames = 1200;
    // Running totals, read before the clock starts and again after it stops; only the differences
    // count.
    const auto news0 = bench::AllocationCount();
    const auto mallocs0 = bench::MallocCount();
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < kFrames; ++i) rt.Tick(rs::Time::kFixedDeltaTime);
    const auto t1 = std::chrono::steady_clock::now();
    const auto news = bench::AllocationCount() - news0;
    // The malloc total includes what operator new asked for, so `news` is taken out and Box2D's
    // share remains.
    const auto box2d = bench::MallocCount() - mallocs0 - news;
    std::printf("\nWarm battle-like frame (500 chasing bodies, 10 pooled bullets per frame, hits, popups, tweens)\n");
    std::printf("  frames measured          %d (one fixed step each)\n", kFrames);
    std::printf("  ms per frame             %.3f\n",
                std::chrono::duration<double, std::milli>(t1 - t0).count() / kFrames);
    std::printf("  our allocations          %llu (%.3f per frame)\n", static_cast<unsigned long long>(news),
                static_cast<double>(news) / kFrames);
    std::printf("  Box2D allocations        %llu (%.3f per frame)\n", static_cast<unsigned long long>(box2d),
                static_cast<double>(box2d) / kFrames);
    // State after the last frame. More than 400 bullets or 200 popups here means that a pool grew
    // beyond its setup size.
    std::printf("  bullet copies            %zu, popup copies %zu, tweens running %zu\n",
                pool->GetAllPooledObjects("Bullet").size(), pool->GetAllPooledObjects("Popup").size(),
                tweens.activeCount());
}

}  // namespace

// The registered cases run first. The warm frame follows on its own, outside the library's filters
// and repetitions.
int main(int argc, char** argv) {
    rs::Log::SetConsoleLevel(rs::LogLevel::Warning);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    AllocationsPerWarmFrame();
    return 0;
}
