#include "app/Autoplay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include <nlohmann/json.hpp>

#include "app/GameHost.h"
#include "engine/core/Entity.h"
#include "engine/core/Random.h"
#include "engine/ui/EventSystem.h"
#include "game/core/NotificationExtensions.h"
#include "game/battle/GameTimer.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "game/battle/ChestState.h"
#include "game/battle/ChestUIController.h"
#include "game/battle/DevilDealState.h"
#include "game/battle/GameController.h"
#include "game/battle/PlayerDeadState.h"
#include "game/battle/PlayerSurvivedState.h"
#include "game/battle/PowerupMenuState.h"
#include "game/battle/TransitionToTitleState.h"
#include "game/ui/PowerupMenu.h"
#include "game/battle/ScoreCalculator.h"
#include "game/player/Health.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerXP.h"
#include "game/world/ObjectPooler.h"

namespace app {
namespace {
// Where the fingers rest, in screen pixels of a 1280 × 720 screen (top-left origin): the middle of each half.
constexpr rs::Vec2 kMoveCentre{320, 520};
constexpr rs::Vec2 kAimCentre{960, 520};
constexpr float kStickReach = 60;     // a full push of a stick, pixels
constexpr float kDangerRadius = 7;    // enemies closer than this push the bot away, world units
constexpr float kAimRadius = 13;      // enemies closer than this are shot at

bool IsEnemyTag(std::string_view tag) {
    return (tag.starts_with("enemies/") || tag.starts_with("bosses/")) && tag.find("projectile") == std::string_view::npos &&
           tag.find("explosion") == std::string_view::npos && tag.find("arena") == std::string_view::npos;
}
bool IsProjectileTag(std::string_view tag) {
    // Guns pool their bullets under the bullet template's name ("PistolBullet"); enemies under their path.
    return tag.find("ullet") != std::string_view::npos || tag.find("rojectile") != std::string_view::npos;
}
}  // namespace

AutoplayBot::AutoplayBot(GameHost& host) : _host(host) {
    AddObserver(this, NotificationHandler::Bind(this, &AutoplayBot::OnDeath), Health::DeathEvent);
}

AutoplayBot::~AutoplayBot() {
    RemoveObserver(this, NotificationHandler::Bind(this, &AutoplayBot::OnDeath), Health::DeathEvent);
}

void AutoplayBot::OnDeath(const NotificationArg& sender, const NotificationArg&) {
    const Health* health = sender.As<Health>();
    if (health && health->entity().tag() == "Enemy") ++_report.kills;
}

void AutoplayBot::Finger(int id, bool& down, rs::Vec2 centre, rs::Vec2 direction) {
    rs::EventSystem* events = rs::EventSystem::current();
    if (!events) return;
    const bool wants = direction.SqrLength() > 1e-4f;
    if (wants && !down) {
        events->PointerDown(id, centre);
        down = true;
    }
    if (wants) {
        // Screen y grows downward, the world's upward.
        const rs::Vec2 d = direction.Normalized();
        events->PointerMove(id, centre + rs::Vec2{d.x, -d.y} * kStickReach);
    } else if (down) {
        events->PointerUp(id, centre);
        down = false;
    }
}

corvid::GameController* AutoplayBot::Controller() {
    if (!_controller) {
        rs::Scene* scene = rs::Runtime::Current().activeScene();
        std::vector<corvid::GameController*> found;
        if (scene) {
            for (rs::Entity* root : scene->GetRootEntities()) root->GetComponentsInChildren<corvid::GameController>(found);
        }
        if (!found.empty()) _controller = found.front();
    }
    return _controller.get();
}

bool AutoplayBot::AnswerMenus() {
    corvid::GameController* controller = Controller();
    if (!controller) return false;
    State* state = controller->CurrentState();
    if (auto* levelUp = dynamic_cast<corvid::PowerupMenuState*>(state)) {
        if (levelUp->isChoosing() && controller->powerupMenu) controller->powerupMenu->OnConfirmClicked();
        return true;
    }
    if (dynamic_cast<corvid::ChestState*>(state)) {
        // The buttons answer once their panels are shown (a press on a hidden one does nothing).
        if (corvid::ChestUIController* chest = controller->chestUIController.get()) {
            rs::Button* button = chest->hasPowerup() ? chest->takeButton.get() : chest->leaveButton.get();
            if (button) button->Press();
        }
        return true;
    }
    if (dynamic_cast<corvid::DevilDealState*>(state)) {
        if (rs::Button* leave = controller->devilDealLeaveButton.get()) leave->Press();
        return true;
    }
    return false;
}

void AutoplayBot::Drive() {
    if (AnswerMenus()) {
        // Fingers off the sticks while a screen covers the battle.
        Finger(0, _moveDown, kMoveCentre, {});
        Finger(1, _aimDown, kAimCentre, {});
        return;
    }
    auto* player = corvid::Player::PlayerController::Instance.get();
    corvid::ObjectPooler* pool = corvid::ObjectPooler::SharedInstance;
    _enemiesNow = _projectilesNow = 0;
    if (!player || !pool) return;
    const rs::Vec2 me = player->transform().position().xy();
    rs::Vec2 flee{};
    rs::Vec2 nearest{};
    float nearestDistance = std::numeric_limits<float>::max();
    rs::Vec2 loot{};
    float lootDistance = std::numeric_limits<float>::max();
    for (const auto& [tag, item] : pool->itemDictionary) {
        const bool enemy = IsEnemyTag(tag), projectile = IsProjectileTag(tag);
        if (tag.starts_with("pickups/")) {
            for (const rs::Ref<rs::Entity>& ref : pool->GetAllPooledObjects(tag)) {
                const rs::Entity* e = ref.get();
                if (!e || !e->activeInHierarchy()) continue;
                const rs::Vec2 d = e->transform().position().xy() - me;
                if (d.Length() < lootDistance) {
                    lootDistance = d.Length();
                    loot = d;
                }
            }
            continue;
        }
        if (!enemy && !projectile) continue;
        for (const rs::Ref<rs::Entity>& ref : pool->GetAllPooledObjects(tag)) {
            const rs::Entity* e = ref.get();
            if (!e || !e->activeInHierarchy()) continue;
            if (projectile) {
                ++_projectilesNow;
                continue;
            }
            ++_enemiesNow;
            const rs::Vec2 d = me - e->transform().position().xy();
            const float distance = d.Length();
            if (distance < kDangerRadius && distance > 1e-3f) flee += d / (distance * distance);
            if (distance < nearestDistance) {
                nearestDistance = distance;
                nearest = -d;
            }
        }
    }
    // With nothing pressing: gather the nearest drop, or drift back toward the start so the bot does not
    // stand in a corner of the night.
    if (flee.SqrLength() < 1e-6f) {
        if (lootDistance < 10) {
            flee = loot;
        } else if (me.Length() > 6) {
            flee = -me * 0.01f;
        }
    }
    Finger(0, _moveDown, kMoveCentre, flee);
    Finger(1, _aimDown, kAimCentre, nearestDistance < kAimRadius ? nearest : rs::Vec2{});
}

void AutoplayBot::Record(double frameMs) {
    _frameMs.push_back(frameMs);
    ++_report.frames;
    _report.maxActiveEnemies = std::max(_report.maxActiveEnemies, _enemiesNow);
    _report.maxActiveProjectiles = std::max(_report.maxActiveProjectiles, _projectilesNow);
}

bool AutoplayBot::RunOver() {
    // The battle controller's end states come first; the checks below cover a scene without a controller.
    if (corvid::GameController* controller = Controller()) {
        State* state = controller->CurrentState();
        if (dynamic_cast<corvid::PlayerDeadState*>(state)) {
            _report.ending = "died";
            return true;
        }
        if (dynamic_cast<corvid::PlayerSurvivedState*>(state)) {
            _report.ending = "survived";
            return true;
        }
        if (dynamic_cast<corvid::TransitionToTitleState*>(state)) return true;  // the ending was seen before
        return false;
    }
    if (auto* player = corvid::Player::PlayerController::Instance.get()) {
        if (Health* health = player->GetComponent<Health>(); health && health->HP <= 0) {
            _report.ending = "died";
            return true;
        }
    }
    if (corvid::GameTimer* timer = corvid::GameTimer::SharedInstance.get();
        timer && timer->timeLimit > 0 && timer->timer >= timer->timeLimit) {
        _report.ending = "survived";
        return true;
    }
    return false;
}

AutoplayReport AutoplayBot::Finish() {
    if (corvid::GameTimer* timer = corvid::GameTimer::SharedInstance.get()) _report.secondsSurvived = timer->timer;
    if (corvid::ScoreCalculator* score = corvid::ScoreCalculator::SharedInstance.get()) {
        _report.kills = score->enemiesKilled();
        _report.score = score->GetScore().totalScore();
    }
    if (auto* player = corvid::Player::PlayerController::Instance.get()) {
        if (auto* xp = player->GetComponent<corvid::Player::PlayerXP>()) _report.level = xp->level();
    }
    if (!_frameMs.empty()) {
        double sum = 0;
        for (double ms : _frameMs) sum += ms;
        _report.frameMeanMs = sum / static_cast<double>(_frameMs.size());
        std::vector<double> sorted = _frameMs;
        std::sort(sorted.begin(), sorted.end());
        _report.frameP99Ms = sorted[std::min(sorted.size() - 1, sorted.size() * 99 / 100)];
    }
    _report.seed = rs::Random::CurrentSeed();
    return _report;
}

std::string AutoplayReport::ToJson() const {
    nlohmann::ordered_json j;
    j["secondsSurvived"] = std::round(secondsSurvived * 10) / 10;
    j["ending"] = ending;
    j["kills"] = kills;
    j["level"] = level;
    j["score"] = score;
    j["maxActiveEnemies"] = maxActiveEnemies;
    j["maxActiveProjectiles"] = maxActiveProjectiles;
    j["frameMeanMs"] = std::round(frameMeanMs * 1000) / 1000;
    j["frameP99Ms"] = std::round(frameP99Ms * 1000) / 1000;
    j["frames"] = frames;
    j["seed"] = seed;
    if (!character.empty()) j["character"] = character;
    if (!gun.empty()) j["gun"] = gun;
    return j.dump(2);
}

}  // namespace app
