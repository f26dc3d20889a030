#include "app/TitleAutoplay.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>

#include <nlohmann/json.hpp>

#include "app/GameHost.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/TextFile.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "game/battle/GameController.h"
#include "game/battle/PointsTracker.h"
#include "game/player/CharacterData.h"
#include "game/progression/Loadout.h"
#include "game/progression/RuneData.h"
#include "game/title/RuneRowUI.h"
#include "game/title/RuneTreeUI.h"
#include "game/title/RuneUnlocker.h"
#include "game/title/TitleScreenController.h"
#include "game/title/TitleStates.h"
#include "game/title/Unlockable.h"
#include "game/title/UnlockablesManager.h"
#include "game/weapons/GunData.h"

namespace app {
namespace {
constexpr int kTapFinger = 6;         // the finger of the title's taps
constexpr int kHoldFinger = 7;        // the finger that holds a rune
constexpr float kSettle = 0.6f;       // seconds of real time for a screen to open before the bot acts on it
constexpr float kStep = 0.1f;         // seconds between two taps
constexpr float kHoldMargin = 0.15f;  // held this much longer than the bar needs
constexpr float kFrame = 1.0f / 60.0f;

using corvid::RuneSystem::RuneTreeUI;
using corvid::RuneSystem::RuneUnlocker;
using corvid::TitleScreen::TitleScreenController;

template <class S>
bool In(TitleScreenController* c) {
    return c && dynamic_cast<S*>(c->CurrentState()) != nullptr;
}

rs::Vec2 CentreOf(const rs::Entity& widget) {
    const auto* rect = widget.GetComponent<rs::RectTransform>();
    return rect ? rect->screenRect().center() : rs::Vec2{};
}
}  // namespace

void TitleBot::Reset() {
    _controller = nullptr;
    _phase = Phase::MainMenu;
    _record = RunRecord{};
    _recordedBefore = false;
    _holding = false;
    _waitUntil = 0;
}

TitleScreenController* TitleBot::Controller() {
    if (!_controller) {
        rs::Scene* scene = rs::Runtime::Current().activeScene();
        std::vector<TitleScreenController*> found;
        if (scene) {
            for (rs::Entity* root : scene->GetRootEntities()) root->GetComponentsInChildren(found);
        }
        if (!found.empty()) _controller = found.front();
    }
    return _controller.get();
}

void TitleBot::Tap(rs::Entity& widget) {
    rs::EventSystem* events = rs::EventSystem::current();
    if (!events) return;
    const rs::Vec2 at = CentreOf(widget);
    events->PointerDown(kTapFinger, at);
    events->PointerUp(kTapFinger, at);
}

void TitleBot::Wait(float seconds) { _waitUntil = rs::Time::unscaledTime() + seconds; }

void TitleBot::Drive() {
    TitleScreenController* c = Controller();
    if (!c || rs::Time::unscaledTime() < _waitUntil) return;
    if (_holding) {
        if (rs::Time::unscaledTime() < _holdUntil) return;
        _host.Touch(kHoldFinger, rs::InputSystem::TouchPhase::Ended, _holdAt);
        _holding = false;
        Wait(kStep);
        return;
    }
    switch (_phase) {
        case Phase::MainMenu:
            if (!In<corvid::TitleScreen::TitleMainMenuState>(c) || !c->startButton) return;
            if (!_recordedBefore) {
                // The balance as the title shows it after loading the save (the last run's score included).
                _record.pointsBefore = corvid::PointsTracker::pts();
                _recordedBefore = true;
                Wait(kSettle);  // the menu's buttons arm 0.3 s after it opens
                return;
            }
            Tap(c->startButton->entity());
            _phase = Phase::Loadout;
            Wait(kSettle);
            return;
        case Phase::Loadout:
            if (!In<corvid::TitleScreen::LoadoutSelectState>(c) || !c->runesButton) return;
            Tap(c->runesButton->entity());
            _phase = Phase::Runes;
            Wait(kSettle);
            return;
        case Phase::Runes:
            if (!In<corvid::TitleScreen::RuneMenuState>(c)) return;
            if (RuneStep()) return;
            if (c->runeConfirmButton) Tap(c->runeConfirmButton->entity());
            _phase = Phase::Unlocks;
            Wait(kSettle);
            return;
        case Phase::Unlocks:
            if (!In<corvid::TitleScreen::LoadoutSelectState>(c)) return;
            if (UnlockStep()) return;
            ChooseLoadoutAndStart();
            return;
        case Phase::Started: return;
    }
}

bool TitleBot::RuneStep() {
    TitleScreenController* c = Controller();
    // Buy: the cheapest rune level the balance is above, in an open row and below its maximum; the sword tree and
    // the upper rows first among equals.
    RuneUnlocker* cheapest = nullptr;
    for (RuneTreeUI* tree : {c->swordRuneTree.get(), c->shieldRuneTree.get()}) {
        if (!tree) continue;
        for (const auto& row : tree->rows) {
            for (const auto& r : row->runes) {
                RuneUnlocker* u = r.get();
                if (!u || u->locked() || u->level() >= u->maxLevel) continue;
                if (u->costPerLevel() >= corvid::PointsTracker::pts()) continue;
                if (!cheapest || u->costPerLevel() < cheapest->costPerLevel()) cheapest = u;
            }
        }
    }
    if (cheapest) {
        _record.pointsSpent += cheapest->costPerLevel();
        _holdAt = CentreOf(cheapest->entity());
        _host.Touch(kHoldFinger, rs::InputSystem::TouchPhase::Began, _holdAt);
        _holding = true;
        _holdUntil = rs::Time::unscaledTime() + cheapest->holdToUnlockTime + kHoldMargin;
        return true;
    }
    // Choose: in every row, the rune with the most levels, with a short tap (let go long before a bar fills).
    for (RuneTreeUI* tree : {c->swordRuneTree.get(), c->shieldRuneTree.get()}) {
        if (!tree) continue;
        for (const auto& row : tree->rows) {
            RuneUnlocker* best = nullptr;
            for (const auto& r : row->runes) {
                if (r && r->level() > 0 && (!best || r->level() > best->level())) best = r.get();
            }
            if (!best || best->toggleOn()) continue;
            _holdAt = CentreOf(best->entity());
            _host.Touch(kHoldFinger, rs::InputSystem::TouchPhase::Began, _holdAt);
            _holding = true;
            _holdUntil = rs::Time::unscaledTime() + 3 * kFrame;
            return true;
        }
    }
    return false;
}

bool TitleBot::UnlockStep() {
    TitleScreenController* c = Controller();
    corvid::Unlockable* cheapest = nullptr;
    for (corvid::UnlockablesManager* manager : {c->characterUnlocker.get(), c->gunUnlocker.get()}) {
        if (!manager) continue;
        for (const auto& u : manager->unlockables) {
            if (!u || !u->IsLocked() || !u->isWp || u->unlockCost > corvid::PointsTracker::pts()) continue;
            if (!cheapest || u->unlockCost < cheapest->unlockCost) cheapest = u.get();
        }
    }
    if (!cheapest) return false;
    // Choosing the entry shows its unlock button; the next step presses it.
    if (!cheapest->unlockButton || !cheapest->unlockButton->entity().activeInHierarchy()) {
        Tap(cheapest->entity());
    } else {
        _record.pointsSpent += cheapest->unlockCost;
        Tap(cheapest->unlockButton->entity());
    }
    Wait(kStep);
    return true;
}

void TitleBot::ChooseLoadoutAndStart() {
    TitleScreenController* c = Controller();
    // The character with the most hit points (the one paid most for among equals) and the gun with the most
    // damage a second (a bot that cannot aim a shotgun's fan or lead an explosive gains nothing from them).
    const auto best = [](const auto* menu, auto worth) -> rs::Toggle* {
        rs::Toggle* chosen = nullptr;
        long most = std::numeric_limits<long>::min();
        if (!menu) return nullptr;
        for (std::size_t i = 0; i < menu->toggles.size() && i < menu->entries.size(); ++i) {
            rs::Toggle* t = menu->toggles[i].get();
            const auto* entry = menu->entries[i].get();
            if (!t || !entry || !entry->data()) continue;
            const auto* lock = t->entity().template GetComponent<corvid::Unlockable>();
            if (lock && lock->IsLocked()) continue;
            const long w = worth(*entry->data(), lock ? lock->unlockCost : 0);
            if (w > most) {
                most = w;
                chosen = t;
            }
        }
        return chosen;
    };
    rs::Toggle* character = best(c->characterSelectMenu.get(), [](const corvid::Player::CharacterData& d, int cost) {
        return static_cast<long>(d.startHP) * 100000 + cost;
    });
    rs::Toggle* gun = best(c->gunSelectMenu.get(), [](const corvid::GunData& d, int cost) {
        const float perSecond =
            d.shotCooldown > 0 ? d.damage * static_cast<float>(d.numOfProjectiles) / d.shotCooldown : 0;
        return std::lround(perSecond * 1000) * 100000 + cost;
    });
    for (rs::Toggle* t : {character, gun}) {
        if (t && !t->isOn) {
            Tap(t->entity());
            Wait(kStep);
            return;
        }
    }
    if (!c->loadoutPlayButton) return;
    Tap(c->loadoutPlayButton->entity());
    _phase = Phase::Started;
    // What the start button wrote into the loadout is what the battle receives.
    if (corvid::Loadout::CharacterSelection) _record.character = corvid::Loadout::CharacterSelection->assetPath();
    if (corvid::Loadout::GunSelection) _record.gun = corvid::Loadout::GunSelection->assetPath();
    for (const corvid::RuneSystem::RuneData* rune : corvid::Loadout::RuneSelection) {
        _record.runes.push_back(rune->assetPath() + ":" + std::to_string(rune->level));
    }
}

namespace {
nlohmann::ordered_json ToJson(const RunRecord& r) {
    nlohmann::ordered_json j;
    j["run"] = r.run;
    j["character"] = r.character;
    j["gun"] = r.gun;
    j["runes"] = r.runes;
    j["secondsSurvived"] = std::round(r.battle.secondsSurvived * 10) / 10;
    j["ending"] = r.battle.ending;
    j["kills"] = r.battle.kills;
    j["level"] = r.battle.level;
    j["score"] = r.battle.score;
    j["pointsBefore"] = r.pointsBefore;
    j["pointsSpent"] = r.pointsSpent;
    j["pointsAfter"] = r.pointsAfter;
    if (!r.battle.causeOfDeath.empty()) j["causeOfDeath"] = r.battle.causeOfDeath;
    j["maxActiveEnemiesByMinute"] = r.battle.maxActiveEnemiesByMinute;
    nlohmann::ordered_json damage = nlohmann::ordered_json::object();
    for (const auto& [source, amount] : r.battle.damageDealt) damage[source] = amount;
    j["damageDealt"] = damage;
    return j;
}
}  // namespace

int RunAutoplaySeries(GameHost& host, const Options& options) {
    rs::Runtime& runtime = host.runtime();
    TitleBot title(host);
    std::unique_ptr<AutoplayBot> battle;
    std::vector<RunRecord> runs;
    RunRecord current;
    int afterEnd = -1;
    // A run that cannot finish (a bot stuck on a screen) ends the series rather than the machine's patience:
    // no run of the game lasts longer than its 15 minutes and the screens around it.
    constexpr double kRunLimit = 20 * 60;
    double runStarted = rs::Time::unscaledTime();
    while (!runtime.quitRequested() && static_cast<int>(runs.size()) < *options.runs) {
        if (rs::Time::unscaledTime() - runStarted > kRunLimit) {
            rs::Log::Error("autoplay: run " + std::to_string(runs.size() + 1) + " did not end within " +
                           std::to_string(static_cast<int>(kRunLimit)) + " s; the series stops");
            break;
        }
        rs::Scene* scene = runtime.activeScene();
        const bool inTitle = scene && scene->name() == "TitleScreen";
        if (inTitle) {
            if (battle) {
                // Back from a battle: the score has been added to the balance the title loaded.
                current.pointsAfter = corvid::PointsTracker::pts();
                runs.push_back(current);
                const nlohmann::ordered_json line = ToJson(current);
                std::printf("%s\n", line.dump().c_str());
                std::fflush(stdout);
                battle.reset();
                title.Reset();
                runStarted = rs::Time::unscaledTime();
                continue;
            }
            title.Drive();
        } else if (scene && scene->name() == "Battle") {
            if (!battle) {
                battle = std::make_unique<AutoplayBot>(host);
                current = title.record();
                current.run = static_cast<int>(runs.size()) + 1;
                afterEnd = -1;
            }
            if (afterEnd < 0) {
                battle->Drive();
                if (battle->RunOver()) {
                    current.battle = battle->Finish();
                    afterEnd = 0;
                }
            } else if (++afterEnd % 60 == 0) {
                // The score as the end screen shows it: experience still reaching the player during the ending
                // counts (each look at the ending takes its figures again).
                battle->RunOver();
                current.battle = battle->Finish();
                // The end screen's button once it can be pressed (a tap on a hidden screen does nothing).
                rs::Entity* quit = nullptr;
                std::vector<corvid::GameController*> found;
                for (rs::Entity* root : scene->GetRootEntities()) root->GetComponentsInChildren(found);
                if (!found.empty() && found.front()->quitToTitleButton)
                    quit = &found.front()->quitToTitleButton->entity();
                if (quit && rs::EventSystem::current()) {
                    const rs::Vec2 at = CentreOf(*quit);
                    rs::EventSystem::current()->PointerDown(kTapFinger, at);
                    rs::EventSystem::current()->PointerUp(kTapFinger, at);
                }
            }
        }
        const auto start = std::chrono::steady_clock::now();
        runtime.Tick(kFrame);
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        if (battle && afterEnd < 0) battle->Record(ms);
    }
    nlohmann::ordered_json all = nlohmann::ordered_json::array();
    for (const RunRecord& r : runs) all.push_back(ToJson(r));
    nlohmann::ordered_json report;
    report["runs"] = all;
    const std::string json = report.dump(2);
    if (!options.report.empty()) {
        std::string error;
        if (!rs::TextFile::WriteAtomic(options.report, json + "\n", &error)) {
            rs::Log::Error("The autoplay report could not be written: " + error);
            return 1;
        }
    }
    return static_cast<int>(runs.size()) == *options.runs ? 0 : 1;
}

}  // namespace app
