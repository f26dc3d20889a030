#include "game/powerups/PowerupGenerator.h"

#include <algorithm>
#include <cstddef>

#include "engine/core/Entity.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/data/Reflect.h"
#include "game/player/PlayerController.h"
#include "game/powerups/AttachPrefabPowerup.h"
#include "game/powerups/Powerup.h"
#include "game/powerups/PowerupPoolProfile.h"
#include "game/shared/PoolUser.h"

namespace corvid::PowerupSystem {
namespace {
const rs::Reflect<PowerupGenerator> kPowerupGenerator =
    rs::Reflect<PowerupGenerator>("PowerupGenerator")
        .Field("profile", &PowerupGenerator::profile)
        .Field("devilDealProfile", &PowerupGenerator::devilDealProfile);

bool Contains(const std::vector<Powerup*>& list, const Powerup* p) {
    return std::find(list.begin(), list.end(), p) != list.end();
}
}  // namespace

void PowerupGenerator::Awake() { CanReroll = false; }

void PowerupGenerator::Start() {
    powerupPool.clear();
    devilPool.clear();
    if (profile) powerupPool = profile->powerupPool;
    if (devilDealProfile) devilPool = devilDealProfile->powerupPool;
    std::erase(powerupPool, nullptr);
    std::erase(devilPool, nullptr);
    takenPowerups.clear();
    // Room for every roll and every powerup taken, made now rather than at a level-up in the night.
    takenPowerups.reserve(powerupPool.size());
    _scratch.acceptable.reserve(std::max(powerupPool.size(), devilPool.size()));
    _numRepeatables = static_cast<int>(
        std::count_if(powerupPool.begin(), powerupPool.end(), [](const Powerup* p) { return p->isRepeatable; }));
    // What a powerup on offer attaches registers its pool copies now, while the battle loads, rather than in
    // the middle of the night when it is taken; its own copies are made now too, one set per entry of a pool.
    rs::Entity* holder = rs::Runtime::Current().CreateEntity("PreparedAttachments", &entity());
    holder->SetActive(false);
    std::size_t kept = 0;
    for (const std::vector<Powerup*>* pool : {&powerupPool, &devilPool}) {
        for (const Powerup* p : *pool) {
            const auto* attach = dynamic_cast<const AttachPrefabPowerup*>(p);
            const rs::Entity* attached = attach ? attach->prefab.get() : nullptr;
            if (!attached) continue;
            RegisterPoolsOf(*attached);
            _scratch.attachments.Keep(*holder, *attached, attach->amountToAttach);
            kept += static_cast<std::size_t>(std::max(attach->amountToAttach, 0));
        }
    }
    PreparedAttachments::Current = &_scratch.attachments;
    // The player's list of children has room for every kept copy.
    if (Player::PlayerController* player = Player::PlayerController::Instance.get()) {
        player->entity().ReserveChildren(player->entity().children().size() + kept);
    }
}

void PowerupGenerator::OnDestroy() {
    if (PreparedAttachments::Current == &_scratch.attachments) PreparedAttachments::Current = nullptr;
}

std::vector<Powerup*> PowerupGenerator::GetRandom(int num, const std::vector<Powerup*>& pool) const {
    std::vector<Powerup*> result;
    RollInto(num, pool, result);
    return result;
}

void PowerupGenerator::RollInto(int num, const std::vector<Powerup*>& pool, std::vector<Powerup*>& result) const {
    result.clear();
    if (num <= 0) return;
    result.reserve(static_cast<std::size_t>(num));
    // Holding back repeatables depends only on the pool's size, so it is decided once for the whole roll.
    const bool holdBackRepeatables = static_cast<int>(pool.size()) - _numRepeatables >= num;
    // Drawing uniformly among the entries that would be accepted is the same as drawing from the whole list
    // and drawing again on a rejection, but it ends when nothing acceptable is left.
    std::vector<std::size_t>& acceptable = _scratch.acceptable;
    for (int slot = 0; slot < num; ++slot) {
        acceptable.clear();
        for (std::size_t i = 0; i < pool.size(); ++i) {
            Powerup* candidate = pool[i];
            if (Contains(result, candidate)) continue;
            if (!PrereqsMet(*candidate)) continue;
            if (candidate->isRepeatable && holdBackRepeatables) continue;
            acceptable.push_back(i);
        }
        if (acceptable.empty()) break;
        const int pick = rs::Random::Range(0, static_cast<int>(acceptable.size()));
        result.push_back(pool[acceptable[static_cast<std::size_t>(pick)]]);
    }
    for (Powerup* offered : result) onOffered.Invoke(offered);
}

bool PowerupGenerator::Taken(const Powerup* powerup) const { return Contains(takenPowerups, powerup); }

bool PowerupGenerator::PrereqsMet(const Powerup& powerup) const {
    if (powerup.prereqs.empty()) return true;
    if (powerup.anyPrereqFulfill) return Taken(powerup.prereqs.front());
    return std::all_of(powerup.prereqs.begin(), powerup.prereqs.end(), [this](const Powerup* p) { return Taken(p); });
}

void PowerupGenerator::RemoveFromPool(Powerup* powerup) {
    if (auto it = std::find(powerupPool.begin(), powerupPool.end(), powerup); it != powerupPool.end()) {
        powerupPool.erase(it);
    }
    takenPowerups.push_back(powerup);
}

void PowerupGenerator::RemoveFromDevilPool(Powerup* powerup) {
    if (auto it = std::find(devilPool.begin(), devilPool.end(), powerup); it != devilPool.end()) devilPool.erase(it);
}

}  // namespace corvid::PowerupSystem
