// A full build at work, measured: the real Battle scene with the player holding every powerup of the main pool
// once (over seventy: the dragon, the wisp, two phantom blades, the hunting spirit, the souls of the fallen, the
// burning light, every shot-, reload-, hit-, kill- and time-triggered behaviour) and the devil's swarm of bats,
// while the bot fires into 1,000 chasers, against a bare Box2D world with the same bodies steered the same way, in
// the same run; and heap allocations per frame once warm. One table row with an unkillable crowd (every on-hit
// behaviour fires, the crowd stays whole), one with a crowd that dies (the on-kill behaviours fire too), and the
// same two battles with no powerup taken, so the table shows what the build itself adds. The battle's step (one
// tick of the runtime, with the replacing of the dead that the spawners would do) is timed apart from the bot's
// look at the screen before it, which play does not have.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/Autoplay.h"
#include "app/GameHost.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/data/Assets.h"
#include "engine/physics/Physics2D.h"
#include "game/battle/ScoreCalculator.h"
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
constexpr int kTopUpEvery = 10, kDropsOnGround = 2000;
// At most this many of the dead are replaced at once (a night's spawners bring a few a second; a build that
// kills a whole crowd in two seconds would otherwise meet a new one as fast, far beyond any night).
constexpr int kMostPlacedAtOnce = 20;

struct Result {
    double msPerStep = 0, botMsPerFrame = 0, newsPerFrame = 0, box2dPerFrame = 0, enemiesTimed = 0, bulletsTimed = 0;
    int powerups = 0, enemiesAtEnd = 0, bodies = 0, kills = 0;
    std::size_t pairs = 0;
};

int Kills() {
    corvid::ScoreCalculator* score = corvid::ScoreCalculator::SharedInstance.get();
    return score ? score->enemiesKilled() : 0;
}

/// Live bullets of every kind (the gun's and the behaviours' own), as the battle benchmark counts them.
int LiveBullets() {
    int n = 0;
    for (const auto& [tag, list] : corvid::ObjectPooler::SharedInstance->pooledObjectsDictionary) {
        if (tag.find("ullet") == std::string::npos) continue;
        for (const rs::Ref<rs::Entity>& e : list) n += e && e->activeInHierarchy();
    }
    return n;
}

int ActiveEnemies() {
    int n = 0;
    for (const auto& e : corvid::ObjectPooler::SharedInstance->GetAllPooledObjects("enemies/chaser")) {
        n += e && e->activeInHierarchy();
    }
    return n;
}

Result RunBuild(int n, bool crowdDies, bool withBuild) {
    rs::Random::Seed(7);
    app::GameHost host(app::HostSettings{.headless = true});
    const std::unique_ptr<app::AutoplayBot> driver = bench::StartBattle(host);
    app::AutoplayBot& bot = *driver;
    auto* player = corvid::Player::PlayerController::Instance.get();
    Result result;
    std::vector<corvid::PowerupSystem::PowerupGenerator*> generators;
    for (rs::Entity* root : host.runtime().activeScene()->GetRootEntities()) root->GetComponentsInChildren(generators);
    if (auto* generator = generators.empty() || !withBuild ? nullptr : generators.front()) {
        for (corvid::PowerupSystem::Powerup* p : std::vector(generator->powerupPool)) {
            p->ApplyAndNotify(player->entity());
            ++result.powerups;
        }
    }
    if (auto* swarm = withBuild ? rs::Assets::Load<corvid::PowerupSystem::Powerup>("powerups/devil_swarm") : nullptr) {
        swarm->ApplyAndNotify(player->entity());
        ++result.powerups;
    }
    bench::NoPickups(host);
    corvid::ObjectPooler* pool = corvid::ObjectPooler::SharedInstance;
    const std::vector<rs::Vec2> ring = bench::CrowdRing(n);
    std::size_t next = 0;
    // Brings the crowd back to n on the ring around the player (as the spawners would) and takes the drops beyond
    // kDropsOnGround back to the pool (as gathering would, without their experience), so the timed frames meet
    // the same battle however fast the build kills; returns the time the placing took (the census is ours).
    auto topUp = [&](int most) {
        int drops = 0;
        for (const auto& [tag, list] : pool->pooledObjectsDictionary) {
            if (!tag.starts_with("pickups/")) continue;
            for (const rs::Ref<rs::Entity>& ref : list) {
                if (!ref || !ref->activeInHierarchy()) continue;
                if (++drops > kDropsOnGround) ref->SetActive(false);
            }
        }
        const int missing = std::min(n - ActiveEnemies(), most);
        const auto t0 = Clock::now();
        const rs::Vec2 me = player->transform().position().xy();
        for (int i = 0; i < missing; ++i) {
            rs::Entity* e = pool->GetPooledObject("enemies/chaser");
            if (!e) break;
            e->transform().SetPosition(rs::Vec3(me + ring[next++ % ring.size()]));
            e->SetActive(true);
            if (Health* h = e->GetComponent<Health>(); h && !crowdDies) h->isInvincible = true;
        }
        return Clock::now() - t0;
    };
    topUp(n);
    Clock::duration stepping{}, driving{};
    double enemies = 0, bullets = 0;
    auto frames = [&](int count) {
        for (int i = 0; i < count; ++i) {
            bench::KeepPlayerInvincible();
            const auto t0 = Clock::now();
            bot.Drive();
            const auto t1 = Clock::now();
            host.runtime().Tick(kStep);
            stepping += Clock::now() - t1;
            driving += t1 - t0;
            if (i % kTopUpEvery == kTopUpEvery - 1) stepping += topUp(kMostPlacedAtOnce);
            enemies += ActiveEnemies();  // outside the timed part
            bullets += LiveBullets();
        }
    };
    frames(kWarmup);
    stepping = driving = {};
    enemies = bullets = 0;
    const int kills0 = Kills();
    frames(kMeasured);
    result.kills = Kills() - kills0;
    result.enemiesTimed = enemies / kMeasured;
    result.bulletsTimed = bullets / kMeasured;
    result.msPerStep = std::chrono::duration<double, std::milli>(stepping).count() / kMeasured;
    result.botMsPerFrame = std::chrono::duration<double, std::milli>(driving).count() / kMeasured;
    frames(kAllocationWarmup);
    if (const char* trace = std::getenv("RUNESIEGE_TRACE_ALLOCATIONS")) {
        bench::TraceAllocations(std::max(3, std::atoi(trace)));
    }
    const auto news0 = bench::AllocationCount();
    const auto mallocs0 = bench::MallocCount();
    frames(kMeasured);
    const double news = static_cast<double>(bench::AllocationCount() - news0);
    const double mallocs = static_cast<double>(bench::MallocCount() - mallocs0) - news;
    result.newsPerFrame = news / kMeasured;
    result.box2dPerFrame = mallocs / kMeasured;
    result.enemiesAtEnd = ActiveEnemies();
    if (const rs::Physics2D* physics = rs::Physics2D::Current()) {
        result.bodies = physics->bodyCount();
        result.pairs = physics->touchingPairCount();
    }
    return result;
}

}  // namespace

// Arguments: the enemy count instead of 1,000, then optionally one row alone (for profiling): "build" (the
// full build, unkillable crowd), "dies" (the full build, dying crowd), "none" and "none-dies" (no powerup taken).
int main(int argc, char** argv) {
    rs::Log::SetConsoleLevel(rs::LogLevel::Error);
    const int n = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1000;
    const char* only = argc > 2 ? argv[2] : nullptr;
    std::printf(
        "The battle with a full build (every main-pool powerup and the devil's swarm) and N chasers on the\n"
        "player while the bot fires, one fixed step per frame (time over frames %d-%d; allocations over\n"
        "frames %d-%d). step: one tick of the battle; bot: the bot's look and touches before it (not in play);\n"
        "ratio: step / bare; with bot: (step + bot) / bare; bodies, pairs: Box2D's bodies and touching pairs at\n"
        "the end; held: chasers alive on average over the timed frames (the dead are replaced every %d frames);\n"
        "bullets: live bullets of every kind on average then; kills: in the timed frames; left: chasers at the end\n",
        kWarmup, kWarmup + kMeasured, kWarmup + kMeasured + kAllocationWarmup,
        kWarmup + 2 * kMeasured + kAllocationWarmup, kTopUpEvery);
    std::printf("%8s %10s %9s %9s %8s %9s %7s %9s %13s %15s %7s %6s %6s %7s %6s %6s\n", "enemies", "crowd", "powerups",
                "step ms", "bot ms", "bare ms", "ratio", "with bot", "our new/frame", "Box2D malloc/fr", "bodies",
                "pairs", "held", "bullets", "kills", "left");
    const double bare = bench::BareCrowdStepMs(n, kWarmup, kMeasured);
    struct Row {
        const char* name;
        bool dies, withBuild;
    };
    for (const Row row : {Row{"none", false, false}, Row{"build", false, true}, Row{"none-dies", true, false},
                          Row{"dies", true, true}}) {
        if (only && std::strcmp(only, row.name) != 0) continue;
        const Result r = RunBuild(n, row.dies, row.withBuild);
        std::printf("%8d %10s %9d %9.3f %8.3f %9.3f %7.2f %9.2f %13.2f %15.2f %7d %6zu %6.0f %7.0f %6d %6d\n", n,
                    row.dies ? "dies" : "unkillable", r.powerups, r.msPerStep, r.botMsPerFrame, bare,
                    r.msPerStep / bare, (r.msPerStep + r.botMsPerFrame) / bare, r.newsPerFrame, r.box2dPerFrame,
                    r.bodies, r.pairs, r.enemiesTimed, r.bulletsTimed, r.kills, r.enemiesAtEnd);
    }
    return 0;
}
