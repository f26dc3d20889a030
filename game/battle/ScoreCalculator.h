#pragma once
// Counts the enemies killed in the battle (every death of an entity tagged "Enemy", whatever killed it and
// whatever state the battle is in) and turns the time survived, the kills and the levels gained into a Score:
// a point per second begun, a point per kill, 100 points per level gained.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/RuntimeState.h"
#include "game/battle/Score.h"
#include "game/core/NotificationArg.h"

namespace corvid::Player {
class PlayerXP;
}

namespace corvid {

class GameTimer;

/// What a score calculator counts during a battle; a copy starts from no kill.
struct ScoreCalculatorRunTime {
protected:
    std::int32_t _enemiesKilled = 0;
};

class ScoreCalculator : public rs::Component, public rs::RuntimeState<ScoreCalculatorRunTime> {
public:
    /// Tag of the entities whose deaths count as kills.
    static constexpr const char* kEnemyTag = "Enemy";

    ScoreCalculator() = default;

    /// The battle's score keeper, set on creation.
    static inline rs::Ref<ScoreCalculator> SharedInstance;

    /// The battle's timer (scene-set).
    rs::Ref<GameTimer> gameTimer;
    /// The player's experience (scene-set).
    rs::Ref<Player::PlayerXP> playerXP;

    /// Enemies killed so far.
    std::int32_t enemiesKilled() const { return _enemiesKilled; }
    /// A fresh score of the run so far. Without a timer the time counts as 0, without the experience the level
    /// as 1.
    Score GetScore() const;
    /// A death was announced: counts it when the sender's entity is tagged exactly "Enemy".
    void OnDeath(const NotificationArg& sender, const NotificationArg& e);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

}  // namespace corvid
