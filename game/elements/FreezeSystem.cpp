/*
 * Holds targets still for a time and shows pooled ice on them. Freeze either rewrites the time
 * left of a running freeze or starts FreezeCR, which announces the freeze, records the target,
 * borrows ice and counts the time down frame by frame. The list _currentTargets is the state they
 * share, and records are looked up in it by entity id. Expiry, a target leaving play and the
 * disabling of the system all end in EndFreeze, which undoes the hold and returns the ice. Start
 * has to fetch the pool before ice can be shown.
 */
#include "game/elements/FreezeSystem.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/Reflect.h"
#include "engine/render/Animator.h"
#include "game/audio/SoundEffectSO.h"
#include "game/core/NotificationExtensions.h"
#include "game/elements/BehaviourSupport.h"
#include "game/shared/ObjectPooler.h"
#include "game/world/AIComponent.h"

namespace corvid::PowerupSystem {
namespace {
const rs::Reflect<FreezeSystem> kFreezeSystem = rs::Reflect<FreezeSystem>("FreezeSystem")
                                                    .Field("freezeFXPrefab", &FreezeSystem::freezeFXPrefab)
                                                    .Field("freezeFXLargePrefab", &FreezeSystem::freezeFXLargePrefab)
                                                    .Field("soundFX", &FreezeSystem::soundFX)
                                                    .Field("shatterFXPrefab", &FreezeSystem::shatterFXPrefab)
                                                    .Field("shatterSFX", &FreezeSystem::shatterSFX);

constexpr int kIceCopies = 100;
constexpr int kShatterCopies = 30;
constexpr float kChampionDivisor = 10.0f;
constexpr std::size_t kExpectedFrozen = 128;

bool IsChampion(const rs::Entity& e) { return e.TagContains("Champion"); }

// The controller and the animator are switched independently, so a target that has just one of
// them is still held as far as that one goes.
void SetHeld(rs::Entity& target, bool frozen) {
    if (AIComponent* ai = target.GetComponent<AIComponent>()) ai->frozen = frozen;
    if (rs::Animator* animator = target.GetComponent<rs::Animator>()) animator->speed = frozen ? 0.0f : 1.0f;
}
}  // namespace

using Behaviour::InPlay;

void FreezeSystem::Awake() {
    SharedInstance = this;
    _currentTargets.reserve(kExpectedFrozen);
}

void FreezeSystem::OnDestroy() {
    // Cleared only while it still points here, so another system that has since put itself there
    // in Awake is not wiped out.
    if (SharedInstance == this) SharedInstance = nullptr;
}

void FreezeSystem::Start() {
    OP = ObjectPooler::SharedInstance;
    if (!OP) {
        rs::Log::Error("FreezeSystem on \"" + entity().Path() + "\": there is no object pool; freezes show no ice.");
        return;
    }
    for (rs::Entity* ice : {freezeFXPrefab.get(), freezeFXLargePrefab.get()}) {
        if (ice) OP->AddObject(ice->name(), ice, kIceCopies, true);
    }
    // Each enemy's ice breaks once, when its freeze ends or it falls: as many shatters as enemies can end so
    // while one plays.
    if (rs::Entity* shatter = shatterFXPrefab.get()) {
        OP->AddObject(shatter->name(), shatter, kShatterCopies, true);
        Behaviour::NeedPerDeath(shatter, 1, 0.5f);
    }
    if (!freezeFXPrefab)
        rs::Log::Error("FreezeSystem on \"" + entity().Path() + "\": no ice template (freezeFXPrefab).");
    if (!freezeFXLargePrefab) {
        rs::Log::Error("FreezeSystem on \"" + entity().Path() + "\": no large ice template (freezeFXLargePrefab).");
    }
}

FreezeSystem::FreezeTarget* FreezeSystem::Find(rs::ObjectId target) {
    for (FreezeTarget& t : _currentTargets) {
        if (t.target.id() == target) return &t;
    }
    return nullptr;
}

bool FreezeSystem::IsFrozen(const rs::Entity* target) const {
    if (!target) return false;
    return std::any_of(_currentTargets.begin(), _currentTargets.end(),
                       [target](const FreezeTarget& t) { return t.target.id() == target->id(); });
}

void FreezeSystem::Freeze(rs::Entity* target, float duration) {
    if (!target) return;
    // Divided before the comparison with a running freeze: 3 seconds asked for a champion count as
    // 0.3 and change nothing while 0.5 are left.
    if (IsChampion(*target)) duration /= kChampionDivisor;
    // A running freeze is altered in its record, which its routine reads again every frame, so no
    // second routine is needed.
    if (FreezeTarget* frozen = Find(target->id())) {
        // Compared before the modifier, as the freeze powerups are balanced for.
        if (duration > frozen->duration) frozen->duration = durationMod.Modify(duration);
    } else {
        StartCoroutine(FreezeCR(target, durationMod.Modify(duration)));
    }
    if (soundFX) soundFX->Play();
}

rs::Coroutine FreezeSystem::FreezeCR(rs::Ref<rs::Entity> target, float duration) {
    // Taken before any wait, so the loop and EndFreeze can look up the record without needing the
    // entity itself.
    const rs::ObjectId id = target.id();
    PostNotification(this, InflictFreezeEvent, target.get());
    // An observer may have killed it (or ended the system): then there is nothing left to hold.
    rs::Entity* t = target.get();
    // Leaving here needs no clean-up, because the hold, the record and the ice all come later.
    if (!InPlay(target) || !isActiveAndEnabled()) co_return;
    if (!t->GetComponent<AIComponent>()) {
        rs::Log::Warning("FreezeSystem: \"" + t->Path() + "\" has no AIComponent; only its animation is stopped.");
    }
    SetHeld(*t, true);
    // Recorded without ice at first: the freeze counts even when there is no pool or it gives
    // nothing.
    _currentTargets.push_back(FreezeTarget{target, duration, nullptr});
    const rs::Entity* prefab = IsChampion(*t) ? freezeFXLargePrefab.get() : freezeFXPrefab.get();
    rs::Entity* ice = OP && prefab ? OP->GetPooledObject(prefab->name()) : nullptr;
    if (ice) {
        ice->SetParent(t, false);
        ice->transform().SetLocalPosition({0, 0, 0});
        ice->SetActive(true);
        // Looked up afresh instead of keeping a pointer from the push, since a vector that grows
        // or loses an element can leave such a pointer dangling.
        if (FreezeTarget* frozen = Find(id)) frozen->ice = ice;
    }

    for (;;) {
        const FreezeTarget* frozen = Find(id);
        // A duration of 0 or less ends the freeze before the first wait, though it has been
        // announced by then.
        if (!frozen || frozen->duration <= 0 || !InPlay(target)) break;
        co_await rs::NextFrame{};
        // The record may have been erased during the wait, as OnDisable does, so the pointer from
        // before it must not be used again.
        FreezeTarget* now = Find(id);
        if (!now) break;
        // With 0.05 seconds left and frames of 0.02, the time goes to 0.03, 0.01 and -0.01, and
        // the freeze ends after the third frame.
        now->duration -= rs::Time::deltaTime();
    }
    // If the record is already gone this returns at once, so a freeze ended elsewhere does not
    // shatter a second time.
    EndFreeze(id, true);
}

void FreezeSystem::EndFreeze(rs::ObjectId target, bool shatter) {
    auto it = std::find_if(_currentTargets.begin(), _currentTargets.end(),
                           [target](const FreezeTarget& t) { return t.target.id() == target; });
    if (it == _currentTargets.end()) return;
    // Both pointers are copied out before the erase, which invalidates the iterator.
    rs::Entity* frozen = it->target.get();
    rs::Entity* ice = it->ice.get();
    _currentTargets.erase(it);
    if (frozen) SetHeld(*frozen, false);
    // Ice that was handed out again while its dead target waited for this end belongs to its new target.
    if (!ice || ice->parent() != frozen) return;
    // Read before the ice moves under the pool, or the shatter would appear at the pool's
    // position.
    const rs::Vec3 at = ice->transform().position();
    // When the scene is being torn down the pool may be gone already (its instance is cleared then).
    const bool pooled = OP && OP == ObjectPooler::SharedInstance;
    if (pooled) ice->SetParent(&OP->entity(), false);
    ice->transform().SetLocalPosition({0, 0, 0});
    ice->SetActive(false);
    if (shatter && pooled) Shatter(at);
}

// Uses OP unchecked, so it may be called only once the pool is known to be there, as EndFreeze
// makes sure. The sound plays even when the pool has no pieces to give.
void FreezeSystem::Shatter(rs::Vec3 at) {
    if (const rs::Entity* prefab = shatterFXPrefab.get()) {
        if (rs::Entity* pieces = OP->GetPooledObject(prefab->name())) {
            pieces->transform().SetPosition(at);
            pieces->SetActive(true);
        }
    }
    if (shatterSFX) shatterSFX->Play();
}

// Each EndFreeze erases one record, so the loop runs until the list is empty.
void FreezeSystem::OnDisable() {
    // The system stops with its scene: the ice goes quietly.
    while (!_currentTargets.empty()) EndFreeze(_currentTargets.back().target.id(), false);
}

}  // namespace corvid::PowerupSystem
