#pragma once
// Thunder strikes: an instant, pooled strike placed on a target. The strike does its damage through its own
// Harmful contact and ends itself (its template carries a lifetime); the generator only places, sizes and
// arms it, shakes the camera, plays the sound and announces the hit with "ThunderGenerator.ThunderHitEvent"
// (argument: the target).
//
// One per battle scene, reached through ThunderGenerator::SharedInstance (set on creation). Powerups raise its
// damage (damageMod) and the size of the strike's damaging part (sizeMultiplier).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/shared/StatMod.h"

namespace corvid {
class ObjectPooler;
namespace Audio {
struct SoundEffectSO;
}
}  // namespace corvid

namespace corvid::PowerupSystem {

class ThunderGenerator : public rs::Component {
public:
    /// The single instance of the scene, or nullptr.
    static inline ThunderGenerator* SharedInstance = nullptr;
    /// Posted after every strike; sender: the generator, argument: the target entity.
    static inline const std::string ThunderHitEvent = "ThunderGenerator.ThunderHitEvent";

    /// The strike (scene-set): a Harmful on it or a child, and a sprite renderer.
    rs::Ref<rs::Entity> thunderPrefab;
    /// Played on every strike (scene-set); may be none.
    Audio::SoundEffectSO* soundFX = nullptr;
    /// Raised on every strike (bind the camera shake here); may stay empty.
    rs::Event<> cameraShaker;
    /// Pool tag of the strike (scene-set).
    std::string objectPoolTag;
    /// Modify is applied to every strike's damage; raised by powerups.
    Player::StatMod damageMod;
    /// Uniform scale of the strike's damaging part (the entity of its Harmful); 1 at the start of a battle.
    float sizeMultiplier = 1;
    /// The pool, taken before the first update.
    ObjectPooler* OP = nullptr;

    /// Places a strike on the target, within 0.05 units of its position and turned by up to 45 degrees either
    /// way, dealing floor(damageMod.Modify(damage)) on contact, mirrored one time in two.
    void GenerateAt(rs::Entity* target, int damage);

protected:
    void Awake() override;
    /// Registers the strike with the pool (100 copies, expandable).
    void Start() override;
    void OnDestroy() override;
};

}  // namespace corvid::PowerupSystem
