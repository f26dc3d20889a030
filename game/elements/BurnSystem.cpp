#include "game/elements/BurnSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/Reflect.h"
#include "game/core/NotificationExtensions.h"
#include "game/elements/BehaviourSupport.h"
#include "game/shared/DamageSource.h"
#include "game/shared/Health.h"
#include "game/shared/ObjectPooler.h"

namespace corvid::PowerupSystem {
namespace {
const rs::Reflect<BurnSystem> kBurnSystem = rs::Reflect<BurnSystem>("BurnSystem")
                                                .Field("burnFXPrefab", &BurnSystem::burnFXPrefab)
                                                .Field("burnFXOPTag", &BurnSystem::burnFXOPTag)
                                                .Field("burnDuration", &BurnSystem::burnDuration);

constexpr int kFlameCopies = 100;
constexpr float kTickSeconds = 1.0f;
// Room for a crowd of burning enemies before the lists grow.
constexpr std::size_t kExpectedBurning = 128;
constexpr std::size_t kExpectedStacks = 512;

}  // namespace

using Behaviour::InPlay;

void BurnSystem::Awake() {
    SharedInstance = this;
    _currentTargets.reserve(kExpectedBurning);
    _stacks.reserve(kExpectedStacks);
}

void BurnSystem::OnDestroy() {
    if (SharedInstance == this) SharedInstance = nullptr;
}

void BurnSystem::Start() {
    OP = ObjectPooler::SharedInstance;
    if (!OP) {
        rs::Log::Error("BurnSystem on \"" + entity().Path() + "\": there is no object pool; burns show no flame.");
        return;
    }
    if (rs::Entity* flame = burnFXPrefab.get()) {
        OP->AddObject(burnFXOPTag, flame, kFlameCopies, true);
        // One flame rides each burning enemy: as many as can be alive at once.
        OP->Need(burnFXOPTag, PoolNeed{.perEnemy = 1});
    } else {
        rs::Log::Error("BurnSystem on \"" + entity().Path() + "\": no flame template (burnFXPrefab).");
    }
}

BurnSystem::BurnTarget* BurnSystem::Find(rs::ObjectId target) {
    for (BurnTarget& t : _currentTargets) {
        if (t.target.id() == target) return &t;
    }
    return nullptr;
}

bool BurnSystem::IsBurning(const rs::Entity* target) const {
    if (!target) return false;
    return std::any_of(_currentTargets.begin(), _currentTargets.end(),
                       [target](const BurnTarget& t) { return t.target.id() == target->id(); });
}

void BurnSystem::AddStack(BurnTarget& burning, int burnDamage) {
    burning.damage += burnDamage;
    _stacks.push_back(Stack{burning.target, burnDamage, rs::Time::time() + burnDuration});
}

void BurnSystem::Burn(rs::Entity* target, int burnDamage) {
    if (!target) {
        rs::Log::Warning("No health attached to burn target: (none)");
    } else if (BurnTarget* burning = Find(target->id())) {
        AddStack(*burning, burnDamage);
    } else if (target->GetComponent<Health>()) {
        StartCoroutine(BurnCR(target, burnDamage));
    } else {
        rs::Log::Warning("No health attached to burn target: " + target->name());
    }
    PostNotification(this, InflictBurnEvent);
}

void BurnSystem::Update() {
    const double now = rs::Time::time();
    for (std::size_t i = 0; i < _stacks.size();) {
        if (now < _stacks[i].expiresAt) {
            ++i;
            continue;
        }
        if (BurnTarget* burning = Find(_stacks[i].target.id())) burning->damage -= _stacks[i].amount;
        _stacks[i] = _stacks.back();
        _stacks.pop_back();
    }
}

rs::Coroutine BurnSystem::BurnCR(rs::Ref<rs::Entity> target, int burnDamage) {
    const rs::ObjectId id = target.id();
    _currentTargets.push_back(BurnTarget{target, 0, nullptr});
    AddStack(_currentTargets.back(), burnDamage);
    rs::Entity* flame = OP && OP->itemDictionary.contains(burnFXOPTag) ? OP->GetPooledObject(burnFXOPTag) : nullptr;
    if (flame) {
        flame->SetParent(target.get(), false);
        flame->transform().SetLocalPosition({0, 0, 0});
        flame->SetActive(true);
        if (BurnTarget* burning = Find(id)) burning->flame = flame;
    }

    co_await rs::NextFrame{};
    // Ticks keep to whole seconds from the first check, whatever the frame rate, so that an application's
    // 4.1 seconds always cover four of them.
    double tickAt = rs::Time::time();
    for (;;) {
        const BurnTarget* burning = Find(id);
        if (!burning || !InPlay(target) || burning->damage <= 0) break;
        // The second between ticks is watched frame by frame: a target that leaves play (dies, despawns) is let
        // go at once, so a dead enemy's flame and burn never carry over to the next enemy made from its copy.
        tickAt += kTickSeconds;
        bool left = false;
        do {
            co_await rs::NextFrame{};
            if (!InPlay(target) || !Find(id)) {
                left = true;
                break;
            }
        } while (rs::Time::time() < tickAt);
        if (left) break;
        const int tick =
            static_cast<int>(std::floor(burnDamageMultiplier.value() * static_cast<float>(Find(id)->damage)));
        if (Health* health = target->GetComponent<Health>()) {
            DamageSource::Scope source("stats_source_burn");
            health->HPChange(-tick);
        }
    }
    EndBurn(id);
}

void BurnSystem::EndBurn(rs::ObjectId target) {
    auto it = std::find_if(_currentTargets.begin(), _currentTargets.end(),
                           [target](const BurnTarget& t) { return t.target.id() == target; });
    if (it == _currentTargets.end()) return;
    rs::Entity* burning = it->target.get();
    rs::Entity* flame = it->flame.get();
    _currentTargets.erase(it);
    for (std::size_t i = 0; i < _stacks.size();) {
        if (_stacks[i].target.id() == target) {
            _stacks[i] = _stacks.back();
            _stacks.pop_back();
        } else {
            ++i;
        }
    }
    // A flame that was handed out again while its dead target waited for this end belongs to its new target.
    if (!flame || flame->parent() != burning) return;
    // When the scene is being torn down the pool may be gone already (its instance is cleared then).
    if (OP && OP == ObjectPooler::SharedInstance) flame->SetParent(&OP->entity(), false);
    flame->transform().SetLocalPosition({0, 0, 0});
    flame->SetActive(false);
}

void BurnSystem::OnDisable() {
    while (!_currentTargets.empty()) EndBurn(_currentTargets.back().target.id());
    _stacks.clear();
}

}  // namespace corvid::PowerupSystem
