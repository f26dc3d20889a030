/*
 * Keeps a running count of enemy deaths and works out the rest of the score only when asked. Start
 * subscribes OnDeath to the death notification and OnDestroy takes it off again; between the two,
 * each matching death raises the count. GetScore reads the timer and the experience at the moment
 * of the call, so it can be called repeatedly without changing anything.
 */
#include "game/battle/ScoreCalculator.h"

#include <cmath>

#include "engine/core/Entity.h"
#include "engine/data/Reflect.h"
#include "game/battle/GameTimer.h"
#include "game/core/NotificationExtensions.h"
#include "game/player/PlayerXP.h"
#include "game/shared/Health.h"

namespace corvid {
namespace {
const rs::Reflect<ScoreCalculator> kScoreCalculator = rs::Reflect<ScoreCalculator>("ScoreCalculator")
                                                          .Field("gameTimer", &ScoreCalculator::gameTimer)
                                                          .Field("playerXP", &ScoreCalculator::playerXP);

/// 100 points per level gained.
constexpr std::int32_t kPointsPerLevel = 100;
}  // namespace

void ScoreCalculator::Awake() { SharedInstance = this; }

void ScoreCalculator::Start() {
    AddObserver(this, NotificationHandler::Bind(this, &ScoreCalculator::OnDeath), Health::DeathEvent);
}

void ScoreCalculator::OnDestroy() {
    // Handler and name must match those given in Start, since the observer is found by comparing
    // them.
    RemoveObserver(this, NotificationHandler::Bind(this, &ScoreCalculator::OnDeath), Health::DeathEvent);
}

void ScoreCalculator::OnDeath(const NotificationArg& sender, const NotificationArg&) {
    // Asked for as const because a sender posted read-only is given out only that way; a sender
    // that is no component yields null and is not counted.
    const rs::Component* c = sender.As<const rs::Component>();
    if (c && c->entity().CompareTag(kEnemyTag)) ++_enemiesKilled;
}

Score ScoreCalculator::GetScore() const {
    Score score;
    const GameTimer* timer = gameTimer.get();
    score.timeSurvivedString = timer ? timer->TimeToString() : GameTimer::Format(0);
    // Rounded up, so 61.2 seconds score 62.
    score.timeSurvivedScore = timer ? static_cast<std::int32_t>(std::ceil(timer->timer)) : 0;
    score.enemiesKilled = _enemiesKilled;
    score.enemiesKilledScore = _enemiesKilled;
    const Player::PlayerXP* xp = playerXP.get();
    const std::int32_t level = xp ? xp->level() : 1;
    score.levelsEarned = level - 1;
    // Level 1 is the start and scores 0; level 4 gives 400 - 100 = 300.
    score.levelsEarnedScore = level * kPointsPerLevel - kPointsPerLevel;
    return score;
}

}  // namespace corvid
