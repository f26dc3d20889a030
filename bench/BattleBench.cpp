// The whole battle, measured: the real Battle scene with a crowd of chasers kept on the player (enemies that
// die are replaced from the pool, as the spawners would) while the player's own gun really fires: its stats
// raised until about the asked number of bullets is alive, so bullets hit, push and kill, enemies drop
// experience and the map's spawners go on. Beside it, in the same run and interleaved window by window, a bare
// Box2D world steps as many crowding bodies (enemies plus bullets). Five windows each, medians with min-max;
// heap allocations per frame (ours and Box2D's apart); the Box2D body count against the pooled entities; the
// time to load the scene; and the wall time of a 15-minute autoplay run (an invincible player, so the run
// lasts), as the command line plays it (no render list) and with the render list built every frame.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/Autoplay.h"
#include "app/GameHost.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics2D.h"
#include "game/battle/ScoreCalculator.h"
#include "game/player/PlayerController.h"
#include "game/shared/Health.h"
#include "game/shared/ObjectPooler.h"
#include "game/shared/StatType.h"
#include "game/weapons/Ammo.h"
#include "game/weapons/Gun.h"
#include "support/AllocationCounter.h"
#include "support/BattleCrowd.h"

namespace {
using Clock = std::chrono::steady_clock;
constexpr float kStep = rs::Time::kFixedDeltaTime;  // one fixed step per frame
/// Frames before the first window: the bullets reach their steady number (a bullet lives 1.6 s, 80 frames).
constexpr int kWarmup = 240, kMeasured = 200, kWindows = 5;
constexpr const char* kEnemyTag = "enemies/chaser";
/// Drops left lying in the battle at most (a long real run keeps about 2,500); a third argument changes it.
constexpr int kDropsOnGround = 2000;

double Ms(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

struct Census {
    int enemies = 0, bullets = 0, drops = 0, pooled = 0;
};

Census Count(corvid::ObjectPooler& pool) {
    Census c;
    for (const auto& [tag, list] : pool.pooledObjectsDictionary) {
        c.pooled += static_cast<int>(list.size());
        int active = 0;
        for (const rs::Ref<rs::Entity>& ref : list) active += ref && ref->activeInHierarchy() ? 1 : 0;
        if (tag == kEnemyTag) c.enemies += active;
        if (tag.find("ullet") != std::string::npos) c.bullets += active;
        if (tag.starts_with("pickups/")) c.drops += active;
    }
    return c;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

/// One window of each: the battle's mean step and the bare world's, with what the battle held meanwhile.
struct Window {
    double battleMs = 0, bareMs = 0;
    /// Of the battle's step: Box2D's own world step.
    double libraryMs = 0;
    double bullets = 0, enemies = 0;
    int kills = 0;
    double ourNews = 0, box2dAllocs = 0;
};

struct Setup {
    int enemies = 1000, bullets = 500;
    int dropsOnGround = kDropsOnGround;
};

/// The real battle, armed: the player invincible, gathering nothing, with infinite ammunition and a gun fast
/// enough to fire every frame; the fan of each shot grows while warming up until about `bullets` are alive.
class Battle {
public:
    explicit Battle(const Setup& setup) : _setup(setup), _host(app::HostSettings{.headless = true}) {
        _bot = bench::StartBattle(_host);
        bench::KeepPlayerInvincible();
        // The crowd is measured in combat only: a paused frame would flatter the figure. The drops stay on the
        // ground, as they do in a long run.
        bench::NoPickups(_host);
        _pool = corvid::ObjectPooler::SharedInstance;
        auto* player = corvid::Player::PlayerController::Instance.get();
        _gun = player->gun.get();
        player->ammo->infiniteAmmo.Flip();
        auto& stats = player->stats;
        // One shot per frame: the cooldown just under a step.
        const float cooldown = _gun->shotCooldown();
        stats[StatType::FireRate].AddMultiplierBonus(cooldown / (0.9f * kStep) - 1);
        // A late-run build: bullets go through a few enemies each, so they live longer than one hit.
        stats[StatType::Piercing].AddFlatBonus(2);
        _ring = bench::CrowdRing(setup.enemies);
        TopUp();
        for (int i = 0; i < kWarmup; ++i) {
            if (i % 20 == 19) AdjustFan();
            Frame();
        }
    }

    /// Replaces the enemies that died, at the places of the ring around the player (as a spawner would), and
    /// takes the drops beyond the setup's dropsOnGround back to the pool, as the player's gathering would
    /// (without their experience: no level-up menu pauses the battle). So every window meets the same battle. Returns
    /// the time the game spent on it (placing and activating the enemies, sending the drops back); the census that
    /// decides how many, and the walk over the pool's lists, are the benchmark's own and are not counted.
    Clock::duration TopUp() {
        Clock::duration spent{};
        const rs::Vec2 me = corvid::Player::PlayerController::Instance->transform().position().xy();
        const Census census = Count(*_pool);
        int extraDrops = census.drops - _setup.dropsOnGround;
        for (const auto& [tag, list] : _pool->pooledObjectsDictionary) {
            if (!tag.starts_with("pickups/")) continue;
            for (const rs::Ref<rs::Entity>& ref : list) {
                if (extraDrops <= 0) break;
                if (!ref || !ref->activeInHierarchy()) continue;
                const auto t0 = Clock::now();
                ref->SetActive(false);
                spent += Clock::now() - t0;
                --extraDrops;
            }
        }
        int missing = _setup.enemies - census.enemies;
        const auto t0 = Clock::now();
        for (; missing > 0; --missing) {
            rs::Entity* e = _pool->GetPooledObject(kEnemyTag);
            if (!e) break;
            const rs::Vec2 at = _ring[static_cast<std::size_t>(_next++) % _ring.size()];
            e->transform().SetPosition(rs::Vec3(me + at));
            e->SetActive(true);
        }
        return spent + (Clock::now() - t0);
    }

    /// One frame of the battle; returns the time it took the game (the bot's thumbs included), without the
    /// benchmark's own census.
    Clock::duration Frame() {
        const auto t0 = Clock::now();
        bench::KeepPlayerInvincible();
        _bot->Drive();
        _host.runtime().Tick(kStep);
        Clock::duration spent = Clock::now() - t0;
        if (++_frame % 10 == 0) spent += TopUp();
        return spent;
    }

    Window Measure() {
        Window w;
        // RUNESIEGE_TRACE_ALLOCATIONS=N prints the call stacks of the first N allocations of the windows.
        if (const char* trace = std::getenv("RUNESIEGE_TRACE_ALLOCATIONS"); trace && _measured++ == 0) {
            bench::TraceAllocations(std::max(1, std::atoi(trace)));
        }
        const int kills0 = Kills();
        const auto news0 = bench::AllocationCount();
        const auto box2d0 = rs::Physics2D::heapAllocations();
        rs::Physics2D* physics = rs::Physics2D::Current();
        const double library0 = physics ? physics->librarySeconds() : 0;
        double bullets = 0, enemies = 0;
        Clock::duration spent{};
        for (int i = 0; i < kMeasured; ++i) {
            spent += Frame();
            // The census is outside the timed part.
            const Census c = Count(*_pool);
            bullets += c.bullets;
            enemies += c.enemies;
        }
        const double news = static_cast<double>(bench::AllocationCount() - news0);
        const double box2d = static_cast<double>(rs::Physics2D::heapAllocations() - box2d0);
        bench::TraceAllocations(0);  // the bare world that follows is no part of the battle
        w.battleMs = std::chrono::duration<double, std::milli>(spent).count() / kMeasured;
        w.libraryMs = physics ? (physics->librarySeconds() - library0) * 1000 / kMeasured : 0;
        w.bullets = bullets / kMeasured;
        w.enemies = enemies / kMeasured;
        w.kills = Kills() - kills0;
        w.ourNews = news / kMeasured;
        w.box2dAllocs = box2d / kMeasured;
        return w;
    }

    Census census() const { return Count(*_pool); }
    const rs::RenderStats& drawn() { return _host.render().lastFrame(); }
    int fan() const { return _gun->numOfProjectiles(); }

private:
    static int Kills() {
        corvid::ScoreCalculator* score = corvid::ScoreCalculator::SharedInstance.get();
        return score ? score->enemiesKilled() : 0;
    }

    void AdjustFan() {
        const int live = Count(*_pool).bullets;
        const int lifetimeFrames = 80;  // the pistol bullet's 1.6 s
        const int change = (_setup.bullets - live) / lifetimeFrames;
        if (change != 0) corvid::Player::PlayerController::Instance->stats[StatType::Projectiles].AddFlatBonus(change);
    }

    Setup _setup;
    app::GameHost _host;
    std::unique_ptr<app::AutoplayBot> _bot;
    corvid::ObjectPooler* _pool = nullptr;
    corvid::Gun* _gun = nullptr;
    std::vector<rs::Vec2> _ring;
    long _frame = 0;
    long _next = 0;
    int _measured = 0;
};

/// Five windows of the battle, each followed by the bare world of as many bodies; prints the spread and the
/// ratio of the medians against `passMark` (none when it is 0).
struct Measured {
    double battleMs = 0, bareMs = 0;
};

Measured MeasureBattle(const Setup& setup, const char* goal, double passMark) {
    Battle battle(setup);
    std::vector<Window> windows;
    for (int i = 0; i < kWindows; ++i) {
        Window w = battle.Measure();
        w.bareMs = bench::BareCrowdStepMs(setup.enemies + setup.bullets, 60, kMeasured);
        std::printf(
            "  window %d: battle %.3f ms (Box2D's world step in it %.3f ms), bare %.3f ms, %.0f enemies, %.0f "
            "bullets, %d kills\n",
            i + 1, w.battleMs, w.libraryMs, w.bareMs, w.enemies, w.bullets, w.kills);
        windows.push_back(w);
    }
    auto column = [&](double Window::*field) {
        std::vector<double> v;
        for (const Window& w : windows) v.push_back(w.*field);
        return v;
    };
    const std::vector<double> ours = column(&Window::battleMs), bare = column(&Window::bareMs);
    std::vector<double> ratios;
    for (const Window& w : windows) ratios.push_back(w.battleMs / w.bareMs);
    const auto [oursMin, oursMax] = std::minmax_element(ours.begin(), ours.end());
    const auto [bareMin, bareMax] = std::minmax_element(bare.begin(), bare.end());
    const auto [ratioMin, ratioMax] = std::minmax_element(ratios.begin(), ratios.end());
    int kills = 0;
    for (const Window& w : windows) kills += w.kills;
    const Census c = battle.census();
    const rs::RenderStats& drawn = battle.drawn();
    std::printf("  the last frame's render list: %d items (%d culled off screen), %d draw batches\n", drawn.items,
                drawn.culled, drawn.drawCalls);
    std::printf(
        "%d enemies and %d bullets asked: held %.0f enemies and %.0f live bullets (median of windows; fan "
        "of %d a shot, one shot a frame), %d kills in %d frames, %d drops on the ground\n",
        setup.enemies, setup.bullets, Median(column(&Window::enemies)), Median(column(&Window::bullets)), battle.fan(),
        kills, kWindows * kMeasured, c.drops);
    std::printf("  battle step   %7.3f ms  (min %.3f, max %.3f)\n", Median(ours), *oursMin, *oursMax);
    std::printf("  bare Box2D    %7.3f ms  (min %.3f, max %.3f)  %d crowding bodies\n", Median(bare), *bareMin,
                *bareMax, setup.enemies + setup.bullets);
    // Box2D's own share of the battle's step, against the bare world: what no work of ours above Box2D can win.
    const std::vector<double> library = column(&Window::libraryMs);
    std::vector<double> libraryRatios, rest;
    for (const Window& w : windows) {
        libraryRatios.push_back(w.libraryMs / w.bareMs);
        rest.push_back(w.battleMs - w.libraryMs);
    }
    const auto [libraryMin, libraryMax] = std::minmax_element(library.begin(), library.end());
    std::printf(
        "  of the step, Box2D's own world step %.3f ms (min %.3f, max %.3f), %.2f x bare (median of windows); "
        "the rest (ours, the bot's thumbs, the render list) %.3f ms\n",
        Median(library), *libraryMin, *libraryMax, Median(libraryRatios), Median(rest));
    std::printf("  allocations a frame: ours %.2f, Box2D's %.2f (median of windows)\n",
                Median(column(&Window::ourNews)), Median(column(&Window::box2dAllocs)));
    if (rs::Physics2D* physics = rs::Physics2D::Current()) {
        std::printf(
            "  Box2D bodies %d (only those in the world; %d of them resting out of its broad phase); pooled entities "
            "%d (%d enemies, %d bullets, %d drops active)\n",
            physics->bodyCount(), physics->restingBodyCount(), c.pooled, c.enemies, c.bullets, c.drops);
    }
    const double ratio = Median(ours) / Median(bare);
    if (passMark > 0) {
        std::printf("%s: %.2f x bare Box2D (windows %.2f-%.2f), pass mark at most %.1f x: %s\n", goal, ratio, *ratioMin,
                    *ratioMax, passMark, ratio <= passMark ? "PASS" : "FAIL");
    } else {
        std::printf("%s: %.2f x bare Box2D (windows %.2f-%.2f)\n", goal, ratio, *ratioMin, *ratioMax);
    }
    return {Median(ours), Median(bare)};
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
    // The pools' sizes at the end of the first minute: the map has sized them from its schedule, and what the
    // powerups on offer asked ahead has been made.
    std::vector<std::pair<std::string, std::size_t>> sizedAtStart;
    for (; frames < kFrameCap && !bot.RunOver(); ++frames) {
        if (frames == 60 * 60) {
            if (corvid::ObjectPooler* pool = corvid::ObjectPooler::SharedInstance) {
                for (const auto& [tag, list] : pool->pooledObjectsDictionary) {
                    sizedAtStart.emplace_back(tag, list.size());
                }
            }
        }
        if (frames >= 120) bench::KeepPlayerInvincible();
        bot.Drive();
        host.runtime().Tick(1.0f / 60.0f);
        bot.Record(0);
    }
    const double seconds = Ms(t0, Clock::now()) / 1000;
    const app::AutoplayReport r = bot.Finish();
    if (simulateOnly) {
        std::printf("goal 4 (a 15-minute headless battle): %.1f s of wall time, pass mark at most 5 s: %s\n", seconds,
                    seconds <= 5 && r.secondsSurvived >= 899 ? "PASS" : "FAIL");
    }
    std::printf(
        "15-minute autoplay run (invincible player), %s: %.1f s of wall time for %ld frames; %.0f s "
        "survived (%s), %d kills, level %d, %zu powerups taken, at most %d enemies\n",
        simulateOnly ? "simulation only, as runesiege --autoplay runs it" : "with the render list every frame", seconds,
        frames, r.secondsSurvived, r.ending.c_str(), r.kills, r.level, r.powerupsTaken.size(), r.maxActiveEnemies);
    const app::AutoplayReport::Allocations& a = r.allocationsAfterMinute1;
    const double counted = a.frames > 0 ? static_cast<double>(a.frames) : 1;
    std::printf(
        "  allocations after minute 1 (%ld frames): ours %.3f a frame (%llu, in %ld frames, at most %llu in "
        "one), Box2D's %.3f a frame (%llu, in %ld frames); goal 3, none in any frame: %s\n",
        a.frames, static_cast<double>(a.ours) / counted, static_cast<unsigned long long>(a.ours), a.oursFrames,
        static_cast<unsigned long long>(a.oursMost), static_cast<double>(a.box2d) / counted,
        static_cast<unsigned long long>(a.box2d), a.box2dFrames, a.counted && a.ours + a.box2d == 0 ? "PASS" : "FAIL");
    // The pools that had to grow after the first minute (each new copy is allocated in the frame that needed
    // it), against their sizes then.
    if (corvid::ObjectPooler* pool = corvid::ObjectPooler::SharedInstance) {
        std::printf("  pools grown after minute 1:");
        for (const auto& [tag, atStart] : sizedAtStart) {
            const std::size_t now = pool->GetAllPooledObjects(tag).size();
            if (now > atStart) std::printf(" %s %zu -> %zu;", tag.c_str(), atStart, now);
        }
        std::printf("\n");
    }
}
}  // namespace

// Arguments: "ENEMIES BULLETS [DROPS]" measures that battle alone (for profiling one crowd), with at most DROPS
// drops left lying (2,000 unless given), skipping the scene load and the fifteen-minute runs; "run" alone plays
// only the fifteen-minute runs.
int main(int argc, char** argv) {
    rs::Log::SetConsoleLevel(rs::LogLevel::Error);
    const bool runOnly = argc == 2 && std::string_view(argv[1]) == "run";
    const bool one = argc == 3 || argc == 4;
    rs::Random::Seed(1);
    if (!runOnly && !one) {
        app::GameHost host(app::HostSettings{.headless = true});
        host.LoadContent();
        const auto t0 = Clock::now();
        host.runtime().LoadSceneNow("Battle");
        const auto loaded = Clock::now();
        // The first frame starts the map, which grows the pools to its horde schedule.
        host.runtime().Tick(kStep);
        const auto firstFrame = Clock::now();
        std::size_t copies = 0;
        if (corvid::ObjectPooler* pool = corvid::ObjectPooler::SharedInstance) {
            for (const auto& [tag, list] : pool->pooledObjectsDictionary) copies += list.size();
        }
        std::printf(
            "Battle scene load (with the pool's copies): %.1f ms; its first frame (the pools sized from the "
            "map's schedule): %.1f ms; %zu pooled copies then\n\n",
            Ms(t0, loaded), Ms(loaded, firstFrame), copies);
    }
    if (!runOnly) {
        std::printf(
            "The real battle, one fixed step per frame: %d windows of %d frames after %d of warm-up, each "
            "followed by the bare world\n",
            kWindows, kMeasured, kWarmup);
        Setup asked;
        if (one) {
            asked.enemies = std::atoi(argv[1]);
            asked.bullets = std::atoi(argv[2]);
            if (argc == 4) asked.dropsOnGround = std::max(0, std::atoi(argv[3]));
        }
        MeasureBattle(asked, one ? "battle" : "goal 1 (1,000 enemies, 500 bullets)", one ? 0 : 1.0);
    }
    if (!one) {
        std::printf("\n");
        RunFifteenMinutes(true);
        RunFifteenMinutes(false);
    }
    // Last: a battle of this size leaves the process's physics heap and the map's spawn countdowns changed.
    if (!runOnly && !one) {
        std::printf("\nThe crowd of goal 2:\n");
        const Measured big =
            MeasureBattle(Setup{.enemies = 5000, .bullets = 1000}, "goal 2 (5,000 enemies, 1,000 bullets)", 0.6);
        // The step holds the game's logic and the render list; a phone core is 2-3 times slower than this one.
        constexpr double kFrameMs = 1000.0 / 60;
        std::printf(
            "goal 2, playable: logic and render list %.2f ms of a %.1f ms frame here, %.1f-%.1f ms on a "
            "phone core 2-3 x slower: %s\n",
            big.battleMs, kFrameMs, 2 * big.battleMs, 3 * big.battleMs, 3 * big.battleMs <= kFrameMs ? "PASS" : "FAIL");
    }
    return 0;
}
