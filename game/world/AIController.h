#pragma once
// Drives every enemy of the battle in one loop each fixed step (before the physics step). An enemy accelerates
// toward the player, or away from its nearest fellow when one is within flockDistance, up to its maximum speed;
// when the player is within its special range it stops accelerating and uses its special attack on a
// cooldown. Once the player has died every enemy accelerates away from the player and no special is used.
// The controller only writes each enemy's movement vector: drag and the move itself are MoveSystem2D's.
//
// Enemies do not touch each other in the physics world (they still meet the player, walls, bullets, summons and
// sensors there): at the start of each step the controller shoves apart every two enemies whose colliders overlap
// or would overlap where the step takes them, from the crowd's grid, split by their bodies' masses, frozen ones
// and bosses included. The shove is added to the body's move of this step, so walls and the player still stop it.
//
// One per battle scene, reached through AIController::SharedInstance, which is set when its entity is created.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/RuntimeState.h"
#include "game/world/EnemyGrid.h"

namespace corvid {

class AIComponent;
class MoveComponent2D;
class ObjectPooler;

/// What the enemies' controller keeps during a battle; a copy steers no enemy yet.
struct AIControllerRunTime {
    /// Every enemy that ever registered, in registration order; inactive ones are skipped. A destroyed enemy
    /// leaves a gap (nullptr) that the next fixed step closes.
    std::vector<AIComponent*> aiComponents;
    /// The object pool, taken before the first update.
    ObjectPooler* OP = nullptr;

protected:
    /// The crowd as it stood when this step's loop began.
    EnemyGrid _crowd;
    /// The enemies filed in _crowd, by their key there.
    std::vector<AIComponent*> _filed;
    /// This step's shoves.
    std::vector<Shove> _shoves;
    bool _inLoop = false;
    bool _hasGaps = false;
    bool _warnedNoPlayer = false;
};

class AIController : public rs::Component, public rs::RuntimeState<AIControllerRunTime> {
public:
    AIController() = default;

    /// The single instance of the scene, or nullptr.
    static inline AIController* SharedInstance = nullptr;

    /// Set when the player dies; from then on every enemy flees the player.
    bool playerRepel = false;
    /// The player (scene-set).
    rs::Ref<rs::Entity> followTransform;
    /// Enemies closer than this steer away from each other, world units (scene-set).
    float flockDistance = 0.8f;
    /// Share of two enemies' overlap undone in one step, 0-1, and the most one enemy is shoved in a step, world
    /// units (scene-set).
    float shoveShare = 0.5f;
    float shoveLimit = 0.5f;

    /// Appends ai to the list (each enemy does so once, before its first update).
    void Register(AIComponent& ai);
    /// Takes ai out of the list (when it is destroyed).
    void Unregister(AIComponent& ai);
    /// Makes room in the list and the crowd's grid for `enemies` (every enemy copy the pools hold when the map
    /// starts), so that enemies joining in the night grow neither.
    void ReserveCrowd(std::size_t enemies);
    /// Turns the enemy toward `direction`: a rotation with rotateTowardsPlayer, otherwise a left/right flip
    /// (nothing for a vertical direction).
    void AILookTowards(AIComponent& ai, rs::Vec2 direction);
    /// The nearest other enemy tagged exactly "Enemy" whose collider lies within flockDistance, or nullptr.
    /// The fellows are the active registered enemies with their circle collider in the world; inside the
    /// controller's step they are taken as they stood when the step began, called from elsewhere as they stand
    /// now. Allocates nothing once the crowd has been met.
    rs::Entity* GetClosestAI(const AIComponent& ai);
    /// The enemy's position and the circle of its collider where it stands now, world units; false when it has
    /// no circle collider in the world.
    static bool ColliderCircle(const AIComponent& ai, rs::Vec2& position, rs::Vec2& centre, float& radius);
    /// Scene binding for the player's death: sets playerRepel.
    void SetPlayerRepel(bool repel) { playerRepel = repel; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void FixedUpdate() override;
    /// The acceleration rule: below maxMoveSpeed along `wanted`, the velocity gains acceleration × step.
    static void Accelerate(const AIComponent& ai, MoveComponent2D& move, rs::Vec2 wanted, float dt);
    void CloseGaps();
    /// Files every active enemy of the crowd in _crowd.
    void FileCrowd();
    /// Shoves apart the enemies that overlap in the crowd as filed.
    void SeparateCrowd();
    /// GetClosestAI for the enemy standing at `position`, from the crowd as filed.
    rs::Entity* Neighbour(const AIComponent& ai, rs::Vec2 position);
};

}  // namespace corvid
