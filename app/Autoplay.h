#pragma once
// The autoplay bot: plays the real Battle scene through the on-screen joysticks, touching them through the
// interface's event system exactly as two fingers would. It walks away from the crowd (and back toward the
// middle of the lit ground when nothing is near), aims at the nearest enemy and holds fire while any enemy is
// in range. On a level-up it confirms the choice that is on, it takes what a chest offers and it leaves devil
// deals alone. It also keeps the run's figures for the report.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/core/NotificationArg.h"

namespace corvid {
class GameController;
}

namespace app {

class GameHost;

struct AutoplayReport {
    double secondsSurvived = 0;
    std::string ending = "time";  ///< "died", "survived" or "time" (the run was cut at --seconds)
    int kills = 0;
    int level = 1;
    int score = 0;
    int maxActiveEnemies = 0;
    int maxActiveProjectiles = 0;
    double frameMeanMs = 0;
    double frameP99Ms = 0;
    long frames = 0;
    std::uint64_t seed = 0;
    std::string character;
    std::string gun;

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
    AutoplayReport Finish();

private:
    void Finger(int id, bool& down, rs::Vec2 centre, rs::Vec2 direction);
    void OnDeath(const NotificationArg& sender, const NotificationArg& e);
    /// The battle's controller, found in the scene once.
    corvid::GameController* Controller();
    /// Answers the level-up, chest and devil-deal screens; true while one of them is open.
    bool AnswerMenus();

    GameHost& _host;
    bool _moveDown = false;
    bool _aimDown = false;
    std::vector<double> _frameMs;
    AutoplayReport _report;
    int _enemiesNow = 0;
    int _projectilesNow = 0;
    rs::Ref<corvid::GameController> _controller;
};

}  // namespace app
