#pragma once
// The battle's powerup offers. Keeps the run's working copies of the main and devil-deal pools, knows which
// powerups have been taken, and rolls random offers of distinct eligible powerups. One per battle scene,
// reached through the battle controller.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/RuntimeState.h"
#include "game/powerups/PreparedAttachments.h"

namespace corvid::PowerupSystem {

class Powerup;
struct PowerupPoolProfile;

class PowerupGenerator : public rs::Component {
public:
    /// Whether the level-up menu shows its reroll button. Cleared when a generator is created; set by the
    /// reroll passive. Lasts across scene loads.
    static inline bool CanReroll = false;
    /// Raised for each powerup of every roll (level-up, reroll, chest, devil deal), in the order drawn: what the
    /// player has been shown, for the codex.
    static inline rs::Event<Powerup*> onOffered;

    /// The main pool (level-ups and chests).
    PowerupPoolProfile* profile = nullptr;
    /// The devil-deal pool.
    PowerupPoolProfile* devilDealProfile = nullptr;

    /// The run's copy of the main pool, from the first update on.
    std::vector<Powerup*> powerupPool;
    /// The run's copy of the devil-deal pool.
    std::vector<Powerup*> devilPool;
    /// Non-repeatable powerups taken from the main pool, in the order taken.
    std::vector<Powerup*> takenPowerups;

    /// `num` distinct eligible powerups from the main pool, in the order drawn.
    std::vector<Powerup*> GetRandom(int num) const { return GetRandom(num, powerupPool); }
    /// `num` distinct eligible powerups from the devil-deal pool.
    std::vector<Powerup*> GetRandomDevilProfile(int num) const { return GetRandom(num, devilPool); }
    /// The roll over any list. Repeatable entries are held back while the main pool still has at least `num`
    /// non-repeatable ones. When fewer than `num` eligible powerups exist, returns those there are.
    std::vector<Powerup*> GetRandom(int num, const std::vector<Powerup*>& pool) const;
    /// The same roll into `result` (its old contents replaced). Once `result` has room for `num`, a roll takes
    /// nothing from the heap: the menus roll this way while the night is played.
    void RollInto(int num, const std::vector<Powerup*>& pool, std::vector<Powerup*>& result) const;
    /// Whether the powerup's prerequisites have been taken.
    bool PrereqsMet(const Powerup& powerup) const;
    /// Removes the first occurrence from the main pool and records it as taken.
    void RemoveFromPool(Powerup* powerup);
    /// Removes the first occurrence from the devil-deal pool; a devil deal never counts as taken.
    void RemoveFromDevilPool(Powerup* powerup);

    /// Repeatable entries of the main pool when the battle started.
    int numRepeatables() const { return _numRepeatables; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    bool Taken(const Powerup* powerup) const;

    int _numRepeatables = 0;
    struct Scratch {
        /// The roll's candidates, room made when the battle starts.
        std::vector<std::size_t> acceptable;
        /// What the powerups on offer attach, made when the battle starts.
        PreparedAttachments attachments;
    };
    mutable rs::RuntimeState<Scratch> _scratch;
};

}  // namespace corvid::PowerupSystem
