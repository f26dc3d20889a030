/*
 * Gathers what a battle reveals and turns it into save data at the end of the run. From Awake to
 * OnDestroy it listens for powerups offered and applied, and keeps each asset once in `_offered`
 * or `_taken`. WriteInto then turns those assets into paths, adds the runes and enemies met, and
 * builds one history record from the player, score, timer and statistics. A source that is absent
 * leaves its part of the record at the default, or falls back to the loadout for character and
 * gun.
 */
#include "game/battle/CodexRecorder.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/data/DataAsset.h"
#include "engine/data/Reflect.h"
#include "game/battle/GameTimer.h"
#include "game/battle/RunStatistics.h"
#include "game/battle/ScoreCalculator.h"
#include "game/core/NotificationExtensions.h"
#include "game/player/CharacterData.h"
#include "game/player/PlayerController.h"
#include "game/powerups/Powerup.h"
#include "game/powerups/PowerupGenerator.h"
#include "game/progression/Loadout.h"
#include "game/progression/RuneData.h"
#include "game/progression/SaveData.h"
#include "game/weapons/Gun.h"
#include "game/weapons/GunData.h"

namespace corvid {
namespace {
const rs::Reflect<CodexRecorder> kCodexRecorder =
    rs::Reflect<CodexRecorder>("CodexRecorder").Field("player", &CodexRecorder::player);

// Powerups a battle remembers before its lists grow (more than any pool holds).
constexpr std::size_t kRemembered = 256;

// Keeps the order in which assets were first seen and ignores null and repeats. An asset with no
// path is left out too, since the path is what the save stores.
void Remember(std::vector<const rs::DataAsset*>& list, const rs::DataAsset* asset) {
    if (asset && !asset->assetPath().empty() && std::find(list.begin(), list.end(), asset) == list.end()) {
        list.push_back(asset);
    }
}
}  // namespace

void CodexRecorder::Awake() {
    SharedInstance = this;
    _offered.reserve(kRemembered);
    _taken.reserve(kRemembered);
    // This event is static and outlives the battle, so OnDestroy has to take the listener off
    // again.
    PowerupSystem::PowerupGenerator::onOffered.AddListener(this, &CodexRecorder::OnOffered);
    AddObserver(this, NotificationHandler::Bind(this, &CodexRecorder::OnApplied),
                PowerupSystem::Powerup::AppliedNotifcation);
}

void CodexRecorder::OnDestroy() {
    PowerupSystem::PowerupGenerator::onOffered.RemoveListener(this, &CodexRecorder::OnOffered);
    RemoveObserver(this, NotificationHandler::Bind(this, &CodexRecorder::OnApplied),
                   PowerupSystem::Powerup::AppliedNotifcation);
    // Cleared only if it still points here: another recorder may have registered itself before
    // this one is destroyed.
    if (SharedInstance.get() == this) SharedInstance = nullptr;
}

void CodexRecorder::OnOffered(PowerupSystem::Powerup* powerup) { Remember(_offered, powerup); }

void CodexRecorder::OnApplied(const NotificationArg& sender, const NotificationArg&) {
    const auto* powerup = sender.As<PowerupSystem::Powerup>();
    Remember(_offered, powerup);  // a powerup given without an offer (a rewarded video's) is seen too
    Remember(_taken, powerup);
}

void CodexRecorder::WriteInto(SaveData& data) {
    if (_written) return;
    _written = true;
    for (const rs::DataAsset* powerup : _offered) SaveData::Discover(data.discoveredPowerups, powerup->assetPath());
    for (const rs::DataAsset* powerup : _taken) SaveData::Discover(data.takenPowerups, powerup->assetPath());

    RunRecord run;
    const Player::PlayerController* p = player.get();
    // The character actually loaded comes first; the loadout's selection stands in when there is
    // no player or none is loaded.
    const Player::CharacterData* character = p && p->loadedCharacter ? p->loadedCharacter : Loadout::CharacterSelection;
    if (character) run.character = character->assetPath();
    const GunData* gun = p && p->gun ? p->gun->gunData() : Loadout::GunSelection;
    if (gun) run.gun = gun->assetPath();
    for (const RuneSystem::RuneData* rune : Loadout::RuneSelection) {
        if (!rune || rune->assetPath().empty()) continue;
        run.runes.push_back(rune->assetPath());
        SaveData::Discover(data.discoveredRunes, rune->assetPath());
    }
    if (const ScoreCalculator* score = ScoreCalculator::SharedInstance.get()) {
        const Score rows = score->GetScore();
        // Summed in 64 bits, then clamped: rows of 2,000,000,000 and 500,000,000 would overflow 32
        // bits, but are stored as 2,147,483,647. A negative total is stored as 0.
        const long long total =
            static_cast<long long>(rows.timeSurvivedScore) + rows.enemiesKilledScore + rows.levelsEarnedScore;
        run.score =
            static_cast<std::int32_t>(std::clamp<long long>(total, 0, std::numeric_limits<std::int32_t>::max()));
        run.kills = rows.enemiesKilled;
        // Levels earned are counted from a start at level 1, so a run with none earned is recorded
        // as level 1.
        run.level = rows.levelsEarned + 1;
    }
    // A run that reached the time limit was survived, whatever happened before it (a death undone by an
    // extra life); any other end is a death.
    if (const GameTimer* timer = GameTimer::SharedInstance.get()) {
        // Whole seconds, rounded down: 599.9 is stored as 599, and a negative timer as 0.
        run.seconds = static_cast<std::int32_t>(std::floor(std::max(0.0f, timer->timer)));
        // A limit of 0 or less means that no run counts as survived. With a limit of 600, a timer
        // at 600.2 does and one at 599.9 does not.
        run.survived = timer->timeLimit > 0 && timer->timer >= timer->timeLimit;
    }
    if (const RunStatistics* stats = RunStatistics::SharedInstance.get()) {
        for (const std::string& kind : stats->enemiesMet()) SaveData::Discover(data.metEnemies, kind);
        if (!run.survived) run.cause = stats->lastHurtBy();
    }
    // Giving up overrides the last enemy that hurt the player, but not a run that reached the
    // limit.
    if (_gaveUp && !run.survived) run.cause = kGaveUp;
    // A death with no known cause gets this general key, so a lost run always names something; a
    // survived run gets no cause here.
    if (!run.survived && run.cause.empty()) run.cause = "enemy_other";
    data.AddRun(std::move(run));
}

}  // namespace corvid
