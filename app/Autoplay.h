#pragma once
// The autoplay bot: plays the real Battle scene through the on-screen joysticks, touching them through the
// interface's event system exactly as two fingers would. It walks away from the crowd (and back toward the
// middle of the lit ground when nothing is near), aims at the nearest enemy and holds fire while any enemy is
// in range. On a level-up it taps the offered powerup it likes best (a fixed preference: damage and fire rate
// first, then extra bullets, hit points and the shield, then the elements) and confirms it; it takes what a chest
// offers; it takes the devil deal it likes best while it has hit points to spare, and leaves otherwise. It also
// keeps the run's figures for the report, among them the heap allocations of each frame after the first minute
// (RUNESIEGE_TRACE_ALLOCATIONS=N in the environment prints the call stacks of the first N counted).
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/core/NotificationArg.h"
#include "game/ui/PowerupMenu.h"

namespace rs {
class DataAsset;
class Entity;
}  // namespace rs
class TouchJoystick;
namespace corvid {
class GameController;
class ObjectPooler;
class PoolFreeSlots;
}  // namespace corvid
namespace corvid::Player {
class PlayerController;
}

namespace app {

class GameHost;

struct AutoplayReport {
    double secondsSurvived = 0;
    std::string ending = "time";  ///< "died", "survived" or "time" (the run was cut at --seconds)
    int kills = 0;
    int level = 1;
    int score = 0;
    /// The score rows of the end screen.
    std::string timeSurvivedString = "00:00";
    int timeSurvivedScore = 0;
    int enemiesKilledScore = 0;
    int levelsEarned = 0;
    int levelsEarnedScore = 0;
    /// Asset paths of the powerups taken, in order (repeats included).
    std::vector<std::string> powerupsTaken;
    /// Heap allocations of the frames after the first minute of battle (the bot's work included), ours (the
    /// global operator new) and the physics library's apart. Only a program that counts fills them (the game and
    /// the benchmarks do; see HeapCounter).
    struct Allocations {
        bool counted = false;
        long frames = 0;  ///< frames counted
        std::uint64_t ours = 0;
        long oursFrames = 0;         ///< frames with at least one of ours
        std::uint64_t oursMost = 0;  ///< most of ours in one frame
        std::uint64_t box2d = 0;
        long box2dFrames = 0;
        std::uint64_t box2dMost = 0;
    };
    Allocations allocationsAfterMinute1;
    int maxActiveEnemies = 0;
    /// The most enemies alive at once in each minute of battle time (index 0 is the first minute).
    std::vector<int> maxActiveEnemiesByMinute;
    /// Battle seconds at which each level was gained, in order.
    std::vector<double> levelUpSeconds;
    int maxActiveProjectiles = 0;
    double frameMeanMs = 0;
    double frameP99Ms = 0;
    long frames = 0;
    std::uint64_t seed = 0;
    std::string character;
    std::string gun;
    /// Whether the run went through its end to the title, which adds the score to the balance and writes the
    /// save file, as a player's run does.
    bool saved = false;
    /// The point balance after the run (the save file's "points" when saved).
    int points = 0;
    /// The kind of enemy that dealt the last hit of a run that died ("enemy_chaser"); empty otherwise or when
    /// the last hit had no enemy behind it.
    std::string causeOfDeath;
    /// The damage dealt by each source of the build ("stats_source_bullets"), largest first, as the end screen's
    /// bars show it.
    std::vector<std::pair<std::string, std::int64_t>> damageDealt;

    std::string ToJson() const;
};

class AutoplayBot {
public:
    explicit AutoplayBot(GameHost& host);
    ~AutoplayBot();
    AutoplayBot(const AutoplayBot&) = delete;
    AutoplayBot& operator=(const AutoplayBot&) = delete;

    /// Moves the fingers for this frame; call before each Tick.
    void Drive();
    /// Records the figures of the frame just run (its cost in milliseconds).
    void Record(double frameMs);
    /// Whether the run is over (the player died or the time limit was reached): the battle controller is in one
    /// of its end states.
    bool RunOver();
    /// Whether the run has gone through its end and the title screen is back (the save file is written).
    bool BackAtTitle();
    AutoplayReport Finish();

private:
    /// A finger on one stick: whether it touches, and the pixel it last moved to.
    struct Stick {
        bool down = false;
        rs::Vec2 at{};
    };
    /// Puts finger `id` on a stick, pushed toward `direction` (lifted when it is zero). A finger the stick did not
    /// take is lifted and put down again; `nudge` stirs a held finger by a pixel.
    void Finger(int id, Stick& stick, rs::Vec2 centre, rs::Vec2 direction, const TouchJoystick* joystick, bool nudge);
    /// The battle's two sticks, found in the scene once.
    void FindSticks();
    void OnDeath(const NotificationArg& sender, const NotificationArg& e);
    void OnPowerupApplied(const NotificationArg& sender, const NotificationArg& e);
    /// Takes the battle's figures (time, score rows, level) from the live battle.
    void CaptureBattle();
    /// Takes the damage dealt by each source from the run's statistics (at the run's end: it makes new texts).
    void CaptureDamage();
    /// Marks the run as ended, its figures taken; true.
    bool Ended();
    /// The battle's controller, found in the scene once.
    corvid::GameController* Controller();
    /// Answers the level-up, chest and devil-deal screens, and leaves the end screen for the title once its
    /// button shows; true while one of them is open.
    bool AnswerMenus();
    /// Taps the best-liked choice of a powerup menu, then its confirm button once that choice is on.
    void Choose(corvid::UI::PowerupMenu& menu, rs::Entity* confirm);
    /// How much the bot likes the powerup now (summon stats are worth more once summons fight beside it).
    int Value(std::string_view path) const;
    /// The liking of the best powerup the menu offers now.
    int BestLiking(const corvid::UI::PowerupMenu& menu) const;
    /// Taps the touch screen's skill button when the character's skill is ready and the moment is right.
    void UseSkill(int enemiesInDanger, float nearestDistance);
    /// A finger's tap on a widget, through the event system.
    void Tap(rs::Entity& widget);

    GameHost& _host;
    Stick _move;
    Stick _aim;
    /// Counts the allocations of the frame just run once the battle is past its first minute.
    void CountAllocations();

    std::vector<double> _frameMs;
    bool _allocationsStarted = false;
    std::uint64_t _oursBefore = 0, _box2dBefore = 0;
    AutoplayReport _report;
    /// The powerups taken, named in the report when it is finished (a powerup taken copies no text).
    std::vector<const rs::DataAsset*> _powerupsTaken;
    int _enemiesNow = 0;
    int _projectilesNow = 0;
    /// Something to keep away from: where it is, how it moves, how far its harm reaches and how much it counts.
    struct Threat {
        rs::Vec2 at{};
        rs::Vec2 velocity{};
        float radius = 0;
        float weight = 1;
    };
    /// What the bot does with the copies of one pool tag.
    enum class PoolKind { Enemy, HostileShot, Blast, OwnShot, Loot, Arena };
    struct Pool {
        const std::vector<rs::Ref<rs::Entity>>* copies = nullptr;
        /// Which of the copies are free: the look walks only those in use.
        const corvid::PoolFreeSlots* free = nullptr;
        PoolKind kind = PoolKind::Enemy;
        bool boss = false, bomber = false, caster = false;
    };
    /// Sorts the pool's tags into the lists the bot looks at.
    void SortPools(corvid::ObjectPooler& pool);
    std::vector<Pool> _pools;
    rs::Ref<corvid::ObjectPooler> _poolOwner;
    std::size_t _poolTags = 0;
    long _lookFrame = 0;
    /// Takes this frame's enemies, shots, lasers, drops and arena from the object pool.
    void Look(corvid::ObjectPooler& pool, rs::Vec2 me);
    /// Adds the laser line of a caster that is winding up or firing.
    void Beams(const rs::Entity& caster);
    /// The heading (unit, or zero to stand) that keeps the bot safest in the next moments at `speed`, toward a
    /// drop when one is free; `cost` is how dangerous it still is.
    rs::Vec2 BestHeading(rs::Vec2 me, float speed, float& cost) const;
    /// Adds the crowd's cost at look-ahead `moment` to each heading's sum in `costs`, the bot standing at (`px`,
    /// `py`) on each heading then (arrays of all the headings, rounded up to a whole group of four).
    void AddCrowdCosts(std::size_t moment, const float* px, const float* py, float* costs) const;
    static float DistanceToSegment(rs::Vec2 p, rs::Vec2 a, rs::Vec2 b);
    /// One line a second on the standard error while RUNESIEGE_BOT_TRACE is set.
    void Trace(const corvid::Player::PlayerController& player, rs::Vec2 me, bool fire, float cost);
    int _traceFrames = 0, _traceShots = 0, _traceRounds = 0, _traceFiring = 0, _traceWanting = 0;

    /// Where each watched enemy (in the order of _enemies) will stand at each moment the choice of heading looks
    /// ahead to, with its reach and weight: rows that the choice reads straight through, once for every heading.
    static constexpr std::size_t kAheadMoments = 3;
    struct Ahead {
        std::vector<float> x[kAheadMoments], y[kAheadMoments];
        std::vector<float> radius, weight;
    };
    /// Fills _ahead from _enemies.
    void Foresee();
    Ahead _ahead;

    // This frame's, reused.
    std::vector<Threat> _enemies;
    std::vector<Threat> _missiles;
    std::vector<std::pair<rs::Vec2, rs::Vec2>> _beams;
    std::vector<rs::Vec2> _lootPositions;
    bool _arena = false;
    rs::Vec2 _arenaCentre{};
    float _arenaKeepIn = 0;
    rs::Vec2 _nearest{};
    float _nearestDistance = 0;
    int _inDanger = 0;
    rs::Vec2 _heading{};
    rs::Ref<corvid::GameController> _controller;
    rs::Ref<TouchJoystick> _moveStick;
    rs::Ref<TouchJoystick> _aimStick;
    bool _ended = false;
};

}  // namespace app
