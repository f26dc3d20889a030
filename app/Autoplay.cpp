#include "app/Autoplay.h"

#include <algorithm>
#include <cmath>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <limits>

#include <nlohmann/json.hpp>

#include "app/GameHost.h"
#include "app/HeapCounter.h"
#include "engine/core/Entity.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "game/battle/ChestState.h"
#include "game/battle/ChestUIController.h"
#include "game/battle/DevilDealState.h"
#include "game/battle/GameController.h"
#include "game/battle/GameTimer.h"
#include "game/battle/PlayerDeadState.h"
#include "game/battle/PlayerSurvivedState.h"
#include "game/battle/PointsTracker.h"
#include "game/battle/PowerupMenuState.h"
#include "game/battle/RunStatistics.h"
#include "game/battle/ScoreCalculator.h"
#include "game/battle/TransitionToTitleState.h"
#include "game/core/NotificationExtensions.h"
#include "game/elements/Summon.h"
#include "game/input/TouchControlsLayout.h"
#include "game/input/TouchJoystick.h"
#include "game/player/IdleState.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerXP.h"
#include "game/player/ShootingState.h"
#include "game/powerups/Powerup.h"
#include "game/powerups/ShadowClonePassive.h"
#include "game/powerups/SkillButtonSlot.h"
#include "game/powerups/SkillPassive.h"
#include "game/shared/Health.h"
#include "game/shared/ObjectPooler.h"
#include "game/shared/PoolFreeSlots.h"
#include "game/shared/StatType.h"
#include "game/ui/Panel.h"
#include "game/ui/PowerupMenu.h"
#include "game/weapons/Ammo.h"
#include "game/weapons/Gun.h"

namespace app {
namespace {
// Where the fingers rest, in screen pixels of a 1280 × 720 screen (top-left origin): the middle of each half.
constexpr rs::Vec2 kMoveCentre{320, 520};
constexpr rs::Vec2 kAimCentre{960, 520};
constexpr float kStickReach = 60;     // a full push of a stick, pixels
constexpr float kDangerRadius = 7;    // enemies closer than this make a crowd for the skill, world units
constexpr float kWatchRadius = 11;    // enemies and shots closer than this are weighed in the choice of heading
constexpr float kAimRadius = 13;      // enemies closer than this are shot at
constexpr float kLootRadius = 14;     // drops closer than this are gathered, world units
constexpr float kGuardRadius = 3.0f;  // a drop with an enemy this close is left for later
constexpr float kCloseCall = 2;       // with an enemy this close the dash is worth it
// The choice of heading: each of kHeadings directions (and standing still) is tried kLookAhead seconds ahead.
// Every enemy costs its weight over the square of the gap left between it and the bot; shots cost by how close
// they pass; a laser's line and the arena's wall cost a lot; a drop pays for the progress made toward it.
constexpr int kHeadings = 16;
/// The headings and standing still, rounded up to whole groups of four for the crowd's sums.
constexpr int kHeadingLanes = (kHeadings + 1 + 3) / 4 * 4;
constexpr float kLookAhead[] = {0.15f, 0.35f, 0.6f};
constexpr float kBodyRadius = 0.45f;   // an enemy's body and the player's, world units
constexpr float kBomberRadius = 1.6f;  // a bomber's blast reaches this far
constexpr float kBossRadius = 2.5f;    // the boss is kited at a distance
constexpr float kBomberWeight = 2;
constexpr float kBossWeight = 6;
constexpr float kClosestGap = 0.15f;
constexpr float kChargeSpeed = 6;        // an enemy faster than this is charging
constexpr float kShotRadius = 0.5f;      // an enemy shot's body and the player's
constexpr float kBlastRadius = 1.2f;     // a bomber's blast and the player's body
constexpr float kMissileHorizon = 0.9f;  // seconds of a shot's flight looked at
constexpr float kMissileMargin = 0.6f;
constexpr float kMissileCost = 40;
constexpr float kBeamHalfWidth = 1.0f;  // half the laser's width and the player's body, with a margin
constexpr float kBeamCost = 60;
constexpr float kArenaRadius = 11;  // the boss arena's wall, when its shape cannot be read
constexpr float kArenaMargin = 1.5f;
constexpr float kWallCost = 80;
constexpr float kLootStep = 0.35f;
constexpr float kLootPull = 0.3f;
constexpr float kHomeRadius = 6;  // with nothing to gather the bot drifts back toward the start
constexpr float kHomePull = 0.05f;
constexpr float kTurnCost = 0.02f;
constexpr float kRunCost = 3;           // a heading this costly while shooting is a tight spot
constexpr float kRunGain = 0.5f;        // ... left running when running costs at most this share of it
constexpr int kMenuFinger = 5;          // the finger that taps the menus (the sticks use 0 and 1)
constexpr int kDevilDealMinHP = 4;      // the bot takes a devil deal only with at least this many hit points
constexpr int kDevilDealMinLiking = 5;  // a deal the bot likes less than this is left
constexpr int kSprayCrowd = 6;          // enemies within the danger radius that make the spray worth it
constexpr float kAllocationsFrom = 60;
constexpr int kSlowLookFrames = 4;  // drops and the player's bullets are looked at every this many frames  // battle
                                    // seconds before allocations are counted
/// Frames of a run kept without growing the list (sixteen minutes at 60 frames a second): the figures of a frame
/// are no allocation of its own.
constexpr std::size_t kFramesReserved = 16 * 60 * 60;

// How much the bot likes a powerup, by the asset's name; unnamed ones count 1. Summon stats are useless to a
// character without summons, a bigger body is a bigger target, and a wider spread scatters the bullets.
struct Liking {
    std::string_view name;
    int value;
};
constexpr Liking kLikings[] = {
    {"powerups/stat_bullet_damage", 20},
    {"powerups/stat_fire_rate", 19},
    {"powerups/stat_projectiles", 18},
    {"powerups/holy_shield", 17},
    {"powerups/stat_max_hp", 16},
    {"powerups/triple_magazine", 15},
    {"powerups/stat_reload_rate", 14},
    {"powerups/thunder_on_hit", 13},
    {"powerups/burn_on_hit", 13},
    {"powerups/stat_piercing", 12},
    {"powerups/shield_cdr", 12},
    {"powerups/aegis", 11},
    {"powerups/vigil", 11},
    {"powerups/freeze_on_hit", 10},
    {"powerups/stat_max_ammo", 10},
    {"powerups/burn_on_contact", 9},
    {"powerups/burn_on_walk", 9},
    {"powerups/thunder_damage_up", 8},
    {"powerups/burn_damage_up", 8},
    {"powerups/element_mastery", 8},
    {"powerups/stat_pickup_range", 7},
    {"powerups/stat_move_speed", 6},
    {"powerups/stat_walk_speed", 6},
    {"powerups/adrenaline", 5},
    {"powerups/devil_twin_barrels", 9},
    {"powerups/devil_frenzy", 8},
    {"powerups/devil_heavy_hand", 8},
    {"powerups/stat_summon_damage", 0},
    {"powerups/stat_summon_attack_speed", 0},
    {"powerups/stat_character_size", 0},
    {"powerups/stat_spread", 0},
    // Summons fight beside the bot; kill-triggered behaviours pay off in a crowd; standing still does not suit
    // a bot that keeps moving; a devil deal that silences the bullets or halves the health is a last resort.
    {"powerups/dragon_egg", 16},
    {"powerups/soul_harvest", 14},
    {"powerups/storm_wisp", 14},
    {"powerups/orbiting_blades", 13},
    {"powerups/thunderstorm", 13},
    {"powerups/hunting_spirit", 12},
    {"powerups/dragon_sight", 12},
    {"powerups/dragon_growth", 12},
    {"powerups/dragon_bond", 11},
    {"powerups/sharpened", 15},
    {"powerups/reaper", 13},
    {"powerups/executioner", 12},
    {"powerups/death_blossom", 12},
    {"powerups/burning_light", 12},
    {"powerups/heart_bloom", 12},
    {"powerups/storm_call", 12},
    {"powerups/blinding_light", 11},
    {"powerups/reload_shock", 11},
    {"powerups/rear_guard", 11},
    {"powerups/heaven_thunder", 11},
    {"powerups/searing_light", 10},
    {"powerups/radiant_light", 10},
    {"powerups/spark_shot", 10},
    {"powerups/hex_aura", 10},
    {"powerups/bloodlust", 9},
    {"powerups/last_rites", 9},
    {"powerups/static_charge", 9},
    {"powerups/ice_shatter", 9},
    {"powerups/icicle_burst", 9},
    {"powerups/adrenal_rush", 9},
    {"powerups/heal_on_burn", 9},
    {"powerups/scavenger", 8},
    {"powerups/conflagration", 8},
    {"powerups/blessed_stride", 8},
    {"powerups/freeze_on_contact", 8},
    {"powerups/untouchable", 7},
    {"powerups/damage_on_freeze", 7},
    {"powerups/burn_on_freeze", 7},
    {"powerups/steady_hands", 5},
    {"powerups/sentinel", 4},
    {"powerups/devil_swarm", 7},
    {"powerups/devil_half_life", 3},
    {"powerups/devil_bone_pact", 2},
};
/// Summon stats are worth as much as bullet damage once summons fight beside the bot.
constexpr int kSummonStatLikingWithSummons = 17;

int Liking(std::string_view path) {
    for (const auto& l : kLikings) {
        if (l.name == path) return l.value;
    }
    return 1;
}

bool IsEnemyTag(std::string_view tag) {
    return (tag.starts_with("enemies/") || tag.starts_with("bosses/")) &&
           tag.find("projectile") == std::string_view::npos && tag.find("explosion") == std::string_view::npos &&
           tag.find("arena") == std::string_view::npos;
}
bool IsProjectileTag(std::string_view tag) {
    // Guns pool their bullets under the bullet template's name ("PistolBullet"); enemies under their path.
    return tag.find("ullet") != std::string_view::npos || tag.find("rojectile") != std::string_view::npos;
}
}  // namespace

AutoplayBot::AutoplayBot(GameHost& host) : _host(host) {
    _enemies.reserve(4096);
    for (std::size_t k = 0; k < kAheadMoments; ++k) {
        _ahead.x[k].reserve(4096);
        _ahead.y[k].reserve(4096);
    }
    _ahead.radius.reserve(4096);
    _ahead.weight.reserve(4096);
    _missiles.reserve(4096);
    _beams.reserve(256);
    _lootPositions.reserve(4096);
    _pools.reserve(128);
    _frameMs.reserve(kFramesReserved);
    _powerupsTaken.reserve(256);
    AddObserver(this, NotificationHandler::Bind(this, &AutoplayBot::OnDeath), Health::DeathEvent);
    AddObserver(this, NotificationHandler::Bind(this, &AutoplayBot::OnPowerupApplied),
                corvid::PowerupSystem::Powerup::AppliedNotifcation);
}

AutoplayBot::~AutoplayBot() {
    RemoveObserver(this, NotificationHandler::Bind(this, &AutoplayBot::OnDeath), Health::DeathEvent);
    RemoveObserver(this, NotificationHandler::Bind(this, &AutoplayBot::OnPowerupApplied),
                   corvid::PowerupSystem::Powerup::AppliedNotifcation);
}

void AutoplayBot::OnDeath(const NotificationArg& sender, const NotificationArg&) {
    const Health* health = sender.As<Health>();
    if (health && health->entity().tag() == "Enemy") ++_report.kills;
}

void AutoplayBot::OnPowerupApplied(const NotificationArg& sender, const NotificationArg&) {
    if (const auto* p = sender.As<corvid::PowerupSystem::Powerup>()) _powerupsTaken.push_back(p);
}

void AutoplayBot::Finger(int id, Stick& stick, rs::Vec2 centre, rs::Vec2 direction, const TouchJoystick* joystick,
                         bool nudge) {
    rs::EventSystem* events = rs::EventSystem::current();
    if (!events) return;
    const bool wants = direction.SqrLength() > 1e-4f;
    if (wants && stick.down && joystick && joystick->fingerId != id) {
        // The stick did not take the finger (it came down before the stick was ready, or another touch took
        // it): a player lifts the thumb and puts it down again.
        _host.Pointer(id, PointerPhase::Up, stick.at);
        stick.down = false;
    }
    if (wants && !stick.down) {
        _host.Pointer(id, PointerPhase::Down, centre);
        stick.down = true;
        stick.at = centre;
    }
    if (wants) {
        // Screen y grows downward, the world's upward. A touch screen reports whole pixels, and only when the
        // finger moves to another one.
        const rs::Vec2 d = direction.Normalized();
        const rs::Vec2 to = centre + rs::Vec2{d.x, -d.y} * kStickReach;
        rs::Vec2 pixel{std::round(to.x), std::round(to.y)};
        // A thumb held on a stick is never quite still: a pixel's stir is a drag, which pulls the trigger
        // again once the gun is back from a reload.
        if (nudge && pixel == stick.at) pixel.x += pixel.x > centre.x ? -1 : 1;
        if (pixel != stick.at) {
            _host.Pointer(id, PointerPhase::Move, pixel);
            stick.at = pixel;
        }
    } else if (stick.down) {
        _host.Pointer(id, PointerPhase::Up, centre);
        stick.down = false;
    }
}

void AutoplayBot::FindSticks() {
    if (_moveStick && _aimStick) return;
    rs::Scene* scene = rs::Runtime::Current().activeScene();
    std::vector<corvid::TouchControlsLayout*> found;
    if (scene) {
        for (rs::Entity* root : scene->GetRootEntities())
            root->GetComponentsInChildren<corvid::TouchControlsLayout>(found);
    }
    if (found.empty()) return;
    _moveStick = found.front()->moveJoystick.get();
    _aimStick = found.front()->aimJoystick.get();
}

corvid::GameController* AutoplayBot::Controller() {
    if (!_controller) {
        rs::Scene* scene = rs::Runtime::Current().activeScene();
        std::vector<corvid::GameController*> found;
        if (scene) {
            for (rs::Entity* root : scene->GetRootEntities())
                root->GetComponentsInChildren<corvid::GameController>(found);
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
        if (levelUp->isChoosing() && controller->powerupMenu && controller->powerupMenuPanel) {
            Choose(*controller->powerupMenu, controller->powerupMenuPanel->entity().Find("Confirm"));
        }
        return true;
    }
    if (dynamic_cast<corvid::ChestState*>(state)) {
        // The buttons answer once their panels are shown (a press on a hidden one does nothing).
        if (corvid::ChestUIController* chest = controller->chestUIController.get()) {
            rs::Button* button = chest->hasPowerup() ? chest->takeButton.get() : chest->leaveButton.get();
            if (button) _host.Press(*button);
        }
        return true;
    }
    if (dynamic_cast<corvid::DevilDealState*>(state)) {
        const Health* health = controller->playerHealth.get();
        // A deal costs hit points or speed: worth it only with hearts to spare.
        const bool affordable = health && health->HP >= kDevilDealMinHP;
        // ... and only when one of the offers is worth its price.
        const bool tempting =
            controller->devilDealMenu && BestLiking(*controller->devilDealMenu) >= kDevilDealMinLiking;
        if (affordable && tempting && controller->devilDealMenu && controller->devilDealMenuPanel) {
            Choose(*controller->devilDealMenu, controller->devilDealMenuPanel->entity().Find("Confirm"));
        } else if (rs::Button* leave = controller->devilDealLeaveButton.get()) {
            _host.Press(*leave);
        }
        return true;
    }
    if (dynamic_cast<corvid::PlayerDeadState*>(state) || dynamic_cast<corvid::PlayerSurvivedState*>(state)) {
        // The end screen: a finger on its button once it shows, as a player leaves for the title.
        rs::Button* quit = controller->quitToTitleButton.get();
        if (quit && quit->entity().activeInHierarchy() && quit->IsInteractable() && rs::Time::frameCount() % 30 == 0) {
            Tap(quit->entity());
        }
        return true;
    }
    if (dynamic_cast<corvid::TransitionToTitleState*>(state)) {
        _report.saved = true;  // the run's end adds the score and writes the save file on entering
        return true;
    }
    return false;
}

bool AutoplayBot::Ended() {
    CaptureBattle();  // again on every frame of the ending: a survived run's last kills still count
    _ended = true;
    return true;
}

bool AutoplayBot::BackAtTitle() {
    const rs::Scene* scene = rs::Runtime::Current().activeScene();
    return _report.saved && scene && scene->name() == "TitleScreen";
}

void AutoplayBot::Tap(rs::Entity& widget) {
    rs::EventSystem* events = rs::EventSystem::current();
    const auto* rect = widget.GetComponent<rs::RectTransform>();
    if (!events || !rect) return;
    const rs::Vec2 at = rect->screenRect().center();
    _host.Pointer(kMenuFinger, PointerPhase::Down, at);
    _host.Pointer(kMenuFinger, PointerPhase::Up, at);
}

int AutoplayBot::Value(std::string_view path) const {
    if (path == "powerups/stat_summon_damage" || path == "powerups/stat_summon_attack_speed") {
        auto* player = corvid::Player::PlayerController::Instance.get();
        if (player && player->GetComponentInChildren<corvid::Summon>(true)) return kSummonStatLikingWithSummons;
    }
    return Liking(path);
}

int AutoplayBot::BestLiking(const corvid::UI::PowerupMenu& menu) const {
    int best = std::numeric_limits<int>::min();
    for (std::size_t i = 0; i < menu.entries.size() && i < menu.toggles.size(); ++i) {
        const corvid::PowerupSystem::Powerup* p = menu.entries[i] ? menu.entries[i]->data() : nullptr;
        if (p && menu.toggles[i] && menu.toggles[i]->entity().activeInHierarchy())
            best = std::max(best, Value(p->assetPath()));
    }
    return best;
}

void AutoplayBot::UseSkill(int enemiesInDanger, float nearestDistance) {
    auto* slot = corvid::CharacterPassives::SkillButtonSlot::Instance;
    rs::Button* button = slot ? slot->button.get() : nullptr;
    auto* player = corvid::Player::PlayerController::Instance.get();
    if (!button || !button->entity().activeInHierarchy() || !player) return;
    auto* skill = player->GetComponentInChildren<corvid::CharacterPassives::SkillPassive>(true);
    if (!skill || !skill->ready()) return;
    // A dash gets the bot out of a close call; the spray is for a crowd and a full magazine.
    const bool dash = dynamic_cast<corvid::CharacterPassives::ShadowClonePassive*>(skill) != nullptr;
    const corvid::Ammo* ammo = player->ammo.get();
    const bool full = ammo && player->gun && ammo->amount() * 2 >= player->gun->maxAmmo();
    if ((dash && nearestDistance < kCloseCall * 1.5f) || (!dash && full && enemiesInDanger >= kSprayCrowd)) {
        Tap(button->entity());
    }
}

void AutoplayBot::Choose(corvid::UI::PowerupMenu& menu, rs::Entity* confirm) {
    int best = -1;
    int bestLiking = std::numeric_limits<int>::min();
    for (std::size_t i = 0; i < menu.entries.size() && i < menu.toggles.size(); ++i) {
        const corvid::PowerupSystem::Powerup* p = menu.entries[i] ? menu.entries[i]->data() : nullptr;
        if (!p || !menu.toggles[i] || !menu.toggles[i]->entity().activeInHierarchy()) continue;
        const int liking = Value(p->assetPath());
        if (liking > bestLiking) {
            bestLiking = liking;
            best = static_cast<int>(i);
        }
    }
    if (best < 0) return;
    rs::Toggle* wanted = menu.toggles[static_cast<std::size_t>(best)].get();
    if (!wanted->isOn) {
        Tap(wanted->entity());  // the confirm comes on a later frame, once the choice is on
        return;
    }
    if (confirm) {
        Tap(*confirm);
    } else {
        menu.OnConfirmClicked();
    }
}

void AutoplayBot::Drive() {
    if (AnswerMenus()) {
        // Fingers off the sticks while a screen covers the battle.
        Finger(0, _move, kMoveCentre, {}, nullptr, false);
        Finger(1, _aim, kAimCentre, {}, nullptr, false);
        return;
    }
    auto* player = corvid::Player::PlayerController::Instance.get();
    corvid::ObjectPooler* pool = corvid::ObjectPooler::SharedInstance;
    if (!player || !pool) {
        _enemiesNow = _projectilesNow = 0;
        return;
    }
    const rs::Vec2 me = player->transform().position().xy();
    Look(*pool, me);
    // Shooting slows the walk: in a tight spot the bot lets go of the trigger and runs at full speed.
    const float speed = std::max(1.0f, player->stats[StatType::MoveSpeed].Modify(player->movementSpeed));
    const float walk =
        std::min(1.0f, player->stats[StatType::WalkSpeed].Modify(corvid::Player::ShootingState::kWalkFactor));
    float cost = 0;
    rs::Vec2 heading = BestHeading(me, speed * walk, cost);
    bool fire = _nearestDistance < kAimRadius;
    if (fire && cost > kRunCost) {
        float runCost = 0;
        const rs::Vec2 run = BestHeading(me, speed, runCost);
        if (runCost < cost * kRunGain) {
            heading = run;
            fire = false;
        }
    }
    FindSticks();
    Finger(0, _move, kMoveCentre, heading, _moveStick.get(), false);
    _heading = heading;
    // The trigger held while the player stands idle (back from a reload) is pulled again.
    const bool idle = dynamic_cast<const corvid::Player::IdleState*>(player->CurrentState()) != nullptr;
    Finger(1, _aim, kAimCentre, fire ? _nearest - me : rs::Vec2{}, _aimStick.get(), fire && idle);
    UseSkill(_inDanger, _nearestDistance);
    Trace(*player, me, fire, cost);
}

void AutoplayBot::Trace(const corvid::Player::PlayerController& player, rs::Vec2 me, bool fire, float cost) {
    // RUNESIEGE_BOT_TRACE=1 prints one line a second of battle: where the bot is, what is near, what its
    // fingers do and what the player does with them.
    static const bool tracing = std::getenv("RUNESIEGE_BOT_TRACE") != nullptr;
    if (!tracing) return;
    const corvid::Ammo* ammo = player.ammo.get();
    const int rounds = ammo ? ammo->amount() : 0;
    if (rounds < _traceRounds) _traceShots += _traceRounds - rounds;
    _traceRounds = rounds;
    const State* state = player.CurrentState();
    _traceFiring += dynamic_cast<const corvid::Player::ShootingState*>(state) ? 1 : 0;
    _traceWanting += fire ? 1 : 0;
    const corvid::GameTimer* timer = corvid::GameTimer::SharedInstance.get();
    if (!timer || ++_traceFrames < 60) return;
    const Health* health = player.GetComponent<Health>();
    const auto* xp = player.GetComponent<corvid::Player::PlayerXP>();
    int near5 = 0;
    for (const Threat& e : _enemies) near5 += (e.at - me).SqrLength() < 25 ? 1 : 0;
    std::fprintf(stderr,
                 "bot t=%6.1f at=(%6.1f,%6.1f) hp=%d lv=%d alive=%d watch=%zu near5=%d nearest=%5.1f "
                 "wantFire=%2d/60 shooting=%2d/60 shots=%d ammo=%d cost=%.2f heading=(%.2f,%.2f)\n",
                 timer->timer, me.x, me.y, health ? health->HP : 0, xp ? xp->level() : 0, _enemiesNow, _enemies.size(),
                 near5, std::min(_nearestDistance, 999.0f), _traceWanting, _traceFiring, _traceShots, rounds, cost,
                 _heading.x, _heading.y);
    _traceFrames = _traceShots = _traceFiring = _traceWanting = 0;
}

void AutoplayBot::SortPools(corvid::ObjectPooler& pool) {
    // The tags are read once (and again when a tag is registered): each frame then walks only the lists it
    // needs, without a lookup or a look at a name.
    _pools.clear();
    for (const auto& [tag, item] : pool.itemDictionary) {
        const bool enemy = IsEnemyTag(tag), projectile = IsProjectileTag(tag), loot = tag.starts_with("pickups/");
        const bool hostile = tag.starts_with("enemies/") || tag.starts_with("bosses/");
        const bool arena = tag.starts_with("bosses/") && tag.find("arena") != std::string_view::npos;
        const bool blast = hostile && tag.find("explosion") != std::string_view::npos;
        PoolKind kind;
        if (loot) kind = PoolKind::Loot;
        else if (arena) kind = PoolKind::Arena;
        else if (blast) kind = PoolKind::Blast;
        else if (projectile) kind = hostile ? PoolKind::HostileShot : PoolKind::OwnShot;
        else if (enemy) kind = PoolKind::Enemy;
        else continue;
        const bool boss = tag.starts_with("bosses/");
        const bool bomber = tag.find("bomber") != std::string_view::npos;
        const bool caster = tag.find("laser") != std::string_view::npos;
        _pools.push_back({&pool.GetAllPooledObjects(tag), pool.FreeSlots(tag), kind, boss, bomber, caster});
    }
    _poolTags = pool.itemDictionary.size();
    _poolOwner = &pool;
}

void AutoplayBot::Look(corvid::ObjectPooler& pool, rs::Vec2 me) {
    if (_poolOwner.get() != &pool || _poolTags != pool.itemDictionary.size()) SortPools(pool);
    _enemies.clear();
    _missiles.clear();
    _beams.clear();
    _arena = false;
    _nearestDistance = std::numeric_limits<float>::max();
    _inDanger = 0;
    _enemiesNow = 0;
    // Drops lie still and the player's own bullets only count for the report: a look every few frames does.
    const bool slowLook = _lookFrame++ % kSlowLookFrames == 0;
    if (slowLook) {
        _lootPositions.clear();
        _projectilesNow = 0;
    }
    for (const Pool& p : _pools) {
        if ((p.kind == PoolKind::Loot || p.kind == PoolKind::OwnShot) && !slowLook) continue;
        // Only the copies in use, in list order (as a walk over every copy that skips the free ones meets
        // them): a pool of bullets or drops holds thousands of copies, most of them free.
        const std::vector<rs::Ref<rs::Entity>>& copies = *p.copies;
        const std::size_t none = corvid::PoolFreeSlots::kNone;
        auto first = [&p]() { return p.free ? p.free->NextInUseFrom(0) : 0; };
        auto next = [&p](std::size_t i) { return p.free ? p.free->NextInUseFrom(i + 1) : i + 1; };
        for (std::size_t i = first(); i != none && i < copies.size(); i = next(i)) {
            const rs::Entity* e = copies[i].get();
            if (!e || !e->activeInHierarchy()) continue;
            if (p.kind == PoolKind::OwnShot) {
                ++_projectilesNow;
                continue;
            }
            const rs::Vec2 at = e->transform().position().xy();
            const float distance = (at - me).Length();
            if (p.kind == PoolKind::Loot) {
                if (distance < kLootRadius) _lootPositions.push_back(at);
                continue;
            }
            if (p.kind == PoolKind::Arena) {
                // The wall's nearest point to the middle, less a margin for the player's body.
                float wall = kArenaRadius;
                if (const auto* shape = e->GetComponent<rs::PolygonCollider2D>(); shape && !shape->paths.empty()) {
                    wall = std::numeric_limits<float>::max();
                    for (const auto& path : shape->paths) {
                        for (rs::Vec2 point : path) wall = std::min(wall, point.Length());
                    }
                }
                _arena = true;
                _arenaCentre = at;
                _arenaKeepIn = wall - kArenaMargin;
                continue;
            }
            if (p.kind == PoolKind::HostileShot || p.kind == PoolKind::Blast) {
                if (p.kind == PoolKind::HostileShot && slowLook) ++_projectilesNow;
                // Only the enemies' shots and blasts are dodged; the player's own bullets fly past.
                if (distance >= kWatchRadius) continue;
                const auto* body = e->GetComponent<rs::Rigidbody2D>();
                const rs::Vec2 velocity = body ? body->velocity() : rs::Vec2{};
                _missiles.push_back({at, velocity, p.kind == PoolKind::Blast ? kBlastRadius : kShotRadius});
                continue;
            }
            ++_enemiesNow;
            if (distance < kDangerRadius) ++_inDanger;
            if (distance < _nearestDistance) {
                _nearestDistance = distance;
                _nearest = at;
            }
            if (distance > kWatchRadius) continue;
            const auto* body = e->GetComponent<rs::Rigidbody2D>();
            const rs::Vec2 velocity = body ? body->velocity() : rs::Vec2{};
            // A charging enemy is a shot of its own: dodged across its run, not only kept away from.
            if (velocity.SqrLength() > kChargeSpeed * kChargeSpeed) _missiles.push_back({at, velocity, kBodyRadius});
            const float radius = p.boss ? kBossRadius : p.bomber ? kBomberRadius : kBodyRadius;
            const float weight = p.boss ? kBossWeight : p.bomber ? kBomberWeight : 1.0f;
            _enemies.push_back({at, velocity, radius, weight});
            if (p.caster) Beams(*e);
        }
    }
    Foresee();
}

void AutoplayBot::Foresee() {
    static_assert(std::size(kLookAhead) == kAheadMoments);
    const std::size_t n = _enemies.size();
    for (std::size_t k = 0; k < kAheadMoments; ++k) {
        _ahead.x[k].resize(n);
        _ahead.y[k].resize(n);
        for (std::size_t i = 0; i < n; ++i) {
            const rs::Vec2 at = _enemies[i].at + _enemies[i].velocity * kLookAhead[k];
            _ahead.x[k][i] = at.x;
            _ahead.y[k][i] = at.y;
        }
    }
    _ahead.radius.resize(n);
    _ahead.weight.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        _ahead.radius[i] = _enemies[i].radius;
        _ahead.weight[i] = _enemies[i].weight;
    }
}

void AutoplayBot::Beams(const rs::Entity& caster) {
    // A laser caster's wind-up and its laser both lie on the line from its muzzle to its tip, fixed while it fires.
    bool firing = false;
    for (const rs::Entity* child : caster.children()) {
        if ((child->CompareTag("LaserWindup") || child->CompareTag("LaserHarmfulToPlayer")) && child->activeSelf())
            firing = true;
    }
    if (!firing) return;
    const rs::Entity* muzzle = caster.Find("Muzzle");
    const rs::Entity* tip = caster.Find("Tip");
    if (muzzle && tip) _beams.push_back({muzzle->transform().position().xy(), tip->transform().position().xy()});
}

rs::Vec2 AutoplayBot::BestHeading(rs::Vec2 me, float speed, float& bestCost) const {
    // The nearest drop that no enemy stands guard over.
    rs::Vec2 loot{};
    float lootDistance = kLootRadius;
    for (rs::Vec2 at : _lootPositions) {
        const float distance = (at - me).Length();
        if (distance >= lootDistance || distance < 1e-3f) continue;
        const bool guarded = std::any_of(_enemies.begin(), _enemies.end(), [at](const Threat& enemy) {
            return (enemy.at - at).SqrLength() < kGuardRadius * kGuardRadius;
        });
        if (guarded) continue;
        lootDistance = distance;
        loot = at;
    }
    const bool hasLoot = lootDistance < kLootRadius;
    // Each heading (and standing still) is tried a few moments ahead against where everything will be then. The
    // crowd's share is summed for all headings at once, enemy by enemy, each heading's sum in the same order as
    // its own loop would take: the headings' sums do not wait on each other.
    rs::Vec2 headings[kHeadings + 1];
    for (int i = 0; i <= kHeadings; ++i) {
        const float angle = static_cast<float>(i) * (2 * 3.14159265f / kHeadings);
        headings[i] = i == kHeadings ? rs::Vec2{} : rs::Vec2{std::cos(angle), std::sin(angle)};
    }
    float costs[kHeadingLanes] = {};
    for (std::size_t k = 0; k < kAheadMoments; ++k) {
        float px[kHeadingLanes] = {}, py[kHeadingLanes] = {};
        for (int i = 0; i <= kHeadings; ++i) {
            const rs::Vec2 p = me + headings[i] * (speed * kLookAhead[k]);
            px[i] = p.x;
            py[i] = p.y;
        }
        AddCrowdCosts(k, px, py, costs);
        for (int i = 0; i <= kHeadings; ++i) {
            const rs::Vec2 p{px[i], py[i]};
            for (const auto& [a, b] : _beams) {
                if (DistanceToSegment(p, a, b) < kBeamHalfWidth) costs[i] += kBeamCost;
            }
            if (_arena && (p - _arenaCentre).Length() > _arenaKeepIn) costs[i] += kWallCost;
        }
    }
    rs::Vec2 best{};
    bestCost = std::numeric_limits<float>::max();
    for (int i = 0; i <= kHeadings; ++i) {
        const rs::Vec2 d = headings[i];
        float cost = costs[i];
        for (const Threat& m : _missiles) {
            // The closest approach of the shot to the bot on this heading, within the next moment.
            const rs::Vec2 r0 = m.at - me;
            const rs::Vec2 v = m.velocity - d * speed;
            const float vv = v.SqrLength();
            const float t = vv > 1e-6f ? std::clamp(-(r0.x * v.x + r0.y * v.y) / vv, 0.0f, kMissileHorizon) : 0.0f;
            const float miss = (r0 + v * t).Length() - m.radius;
            if (miss < kMissileMargin) cost += kMissileCost * (kMissileMargin - miss) / (t + 0.25f);
        }
        if (hasLoot) {
            // Progress toward the drop, -1 to 1.
            const rs::Vec2 p = me + d * (speed * kLootStep);
            cost -= kLootPull * ((loot - me).Length() - (loot - p).Length()) / (speed * kLootStep);
        } else if (me.Length() > kHomeRadius) {
            cost -= kHomePull * (me.Length() - (me + d).Length());
        }
        // A steady hand: a new heading has to be a little better than the one held.
        cost += kTurnCost * (1 - (d.x * _heading.x + d.y * _heading.y));
        if (cost < bestCost) {
            bestCost = cost;
            best = d;
        }
    }
    return best;
}

void AutoplayBot::AddCrowdCosts(std::size_t moment, const float* px, const float* py, float* costs) const {
    // Every enemy costs its weight over the square of the gap left between it and the bot's place on a heading.
    const float* x = _ahead.x[moment].data();
    const float* y = _ahead.y[moment].data();
    const float* radius = _ahead.radius.data();
    const float* weight = _ahead.weight.data();
    const std::size_t n = _enemies.size();
#if defined(__SSE2__)
    // Four headings a lane group; the same operations as the plain loop below, each exactly rounded, so the
    // sums come out the same to the last bit.
    constexpr int kGroups = kHeadingLanes / 4;
    __m128 hx[kGroups], hy[kGroups], sum[kGroups];
    for (int g = 0; g < kGroups; ++g) {
        hx[g] = _mm_loadu_ps(px + 4 * g);
        hy[g] = _mm_loadu_ps(py + 4 * g);
        sum[g] = _mm_loadu_ps(costs + 4 * g);
    }
    const __m128 closest = _mm_set1_ps(kClosestGap);
    for (std::size_t j = 0; j < n; ++j) {
        const __m128 ex = _mm_set1_ps(x[j]), ey = _mm_set1_ps(y[j]);
        const __m128 r = _mm_set1_ps(radius[j]), w = _mm_set1_ps(weight[j]);
        for (int g = 0; g < kGroups; ++g) {
            const __m128 dx = _mm_sub_ps(hx[g], ex), dy = _mm_sub_ps(hy[g], ey);
            const __m128 length = _mm_sqrt_ps(_mm_add_ps(_mm_mul_ps(dx, dx), _mm_mul_ps(dy, dy)));
            // max(gap, closest) takes `closest` exactly where std::max(closest, gap) does (a NaN gap too).
            const __m128 gap = _mm_max_ps(_mm_sub_ps(length, r), closest);
            sum[g] = _mm_add_ps(sum[g], _mm_div_ps(w, _mm_mul_ps(gap, gap)));
        }
    }
    for (int g = 0; g < kGroups; ++g) _mm_storeu_ps(costs + 4 * g, sum[g]);
#else
    for (std::size_t j = 0; j < n; ++j) {
        for (int h = 0; h <= kHeadings; ++h) {
            const float dx = px[h] - x[j], dy = py[h] - y[j];
            const float gap = std::max(kClosestGap, std::sqrt(dx * dx + dy * dy) - radius[j]);
            costs[h] += weight[j] / (gap * gap);
        }
    }
#endif
}

float AutoplayBot::DistanceToSegment(rs::Vec2 p, rs::Vec2 a, rs::Vec2 b) {
    const rs::Vec2 ab = b - a;
    const float ll = ab.SqrLength();
    const float t = ll > 1e-6f ? std::clamp(((p - a).x * ab.x + (p - a).y * ab.y) / ll, 0.0f, 1.0f) : 0.0f;
    return (p - (a + ab * t)).Length();
}

void AutoplayBot::Record(double frameMs) {
    _frameMs.push_back(frameMs);
    ++_report.frames;
    _report.maxActiveEnemies = std::max(_report.maxActiveEnemies, _enemiesNow);
    if (const corvid::GameTimer* timer = corvid::GameTimer::SharedInstance.get(); timer && !_ended) {
        // Room for a long night up front, so that the frames counted after the first minute allocate nothing.
        if (_report.levelUpSeconds.capacity() == 0) {
            _report.maxActiveEnemiesByMinute.reserve(64);
            _report.levelUpSeconds.reserve(256);
        }
        const std::size_t minute = static_cast<std::size_t>(std::max(0.0f, timer->timer) / 60);
        if (_report.maxActiveEnemiesByMinute.size() <= minute) _report.maxActiveEnemiesByMinute.resize(minute + 1, 0);
        _report.maxActiveEnemiesByMinute[minute] = std::max(_report.maxActiveEnemiesByMinute[minute], _enemiesNow);
        const auto* player = corvid::Player::PlayerController::Instance.get();
        const auto* xp = player ? player->GetComponent<corvid::Player::PlayerXP>() : nullptr;
        if (xp && xp->level() > 1 + static_cast<int>(_report.levelUpSeconds.size())) {
            _report.levelUpSeconds.push_back(timer->timer);
        }
    }
    _report.maxActiveProjectiles = std::max(_report.maxActiveProjectiles, _projectilesNow);
    CountAllocations();
}

void AutoplayBot::CountAllocations() {
    if (!app::HeapCounter::counting()) return;
    // The battle's frames only: the frame after a run's end screen loads the title scene, which is no frame of
    // play (its thousands of allocations would hide what the battle did).
    if (_allocationsStarted && !corvid::GameTimer::SharedInstance.get()) return;
    // Nor the frames after the run has ended (the player's death or the dawn): the end screen writes the save,
    // and the bot reads the run's figures again on each of them; neither is play.
    if (_ended) return;
    const std::uint64_t ours = app::HeapCounter::Ours();
    const std::uint64_t box2d = rs::Physics2D::heapAllocations();
    if (!_allocationsStarted) {
        const corvid::GameTimer* timer = corvid::GameTimer::SharedInstance.get();
        const bool pastMinute =
            timer ? timer->timer >= kAllocationsFrom : static_cast<double>(_report.frames) >= kAllocationsFrom * 60;
        if (!pastMinute) return;
        _allocationsStarted = true;
        _report.allocationsAfterMinute1.counted = true;
        if (const char* trace = std::getenv("RUNESIEGE_TRACE_ALLOCATIONS")) {
            app::HeapCounter::TraceAllocations(std::max(1, std::atoi(trace)));
        }
    } else {
        AutoplayReport::Allocations& a = _report.allocationsAfterMinute1;
        ++a.frames;
        const std::uint64_t newOurs = ours - _oursBefore, newBox2d = box2d - _box2dBefore;
        a.ours += newOurs;
        a.box2d += newBox2d;
        a.oursFrames += newOurs > 0 ? 1 : 0;
        a.box2dFrames += newBox2d > 0 ? 1 : 0;
        a.oursMost = std::max(a.oursMost, newOurs);
        a.box2dMost = std::max(a.box2dMost, newBox2d);
    }
    // Read again: the counting itself must not be counted against the next frame.
    _oursBefore = app::HeapCounter::Ours();
    _box2dBefore = box2d;
}

bool AutoplayBot::RunOver() {
    // The battle controller's end states come first; the checks below cover a scene without a controller.
    if (corvid::GameController* controller = Controller()) {
        State* state = controller->CurrentState();
        if (dynamic_cast<corvid::PlayerDeadState*>(state)) {
            _report.ending = "died";
            if (const corvid::RunStatistics* stats = corvid::RunStatistics::SharedInstance.get()) {
                _report.causeOfDeath = stats->lastHurtBy();
            }
            CaptureDamage();
            return Ended();
        }
        if (dynamic_cast<corvid::PlayerSurvivedState*>(state)) {
            _report.ending = "survived";
            CaptureDamage();
            return Ended();
        }
        if (dynamic_cast<corvid::TransitionToTitleState*>(state)) return Ended();  // the ending was seen before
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

void AutoplayBot::CaptureBattle() {
    if (corvid::GameTimer* timer = corvid::GameTimer::SharedInstance.get()) _report.secondsSurvived = timer->timer;
    if (corvid::ScoreCalculator* score = corvid::ScoreCalculator::SharedInstance.get()) {
        _report.kills = score->enemiesKilled();
        const corvid::Score rows = score->GetScore();
        _report.score = rows.totalScore();
        _report.timeSurvivedString = rows.timeSurvivedString;
        _report.timeSurvivedScore = rows.timeSurvivedScore;
        _report.enemiesKilledScore = rows.enemiesKilledScore;
        _report.levelsEarned = rows.levelsEarned;
        _report.levelsEarnedScore = rows.levelsEarnedScore;
    }
    if (auto* player = corvid::Player::PlayerController::Instance.get()) {
        if (auto* xp = player->GetComponent<corvid::Player::PlayerXP>()) _report.level = xp->level();
    }
}

void AutoplayBot::CaptureDamage() {
    _report.damageDealt.clear();
    if (const corvid::RunStatistics* stats = corvid::RunStatistics::SharedInstance.get()) {
        for (const auto& entry : stats->DamageDealt()) _report.damageDealt.emplace_back(entry.key, entry.amount);
    }
}

AutoplayReport AutoplayBot::Finish() {
    // Once the run has ended its figures are those of its ending: the title screen that follows has none.
    if (!_ended) CaptureBattle();
    _report.powerupsTaken.clear();
    for (const rs::DataAsset* p : _powerupsTaken) _report.powerupsTaken.push_back(p->assetPath());
    if (!_frameMs.empty()) {
        double sum = 0;
        for (double ms : _frameMs) sum += ms;
        _report.frameMeanMs = sum / static_cast<double>(_frameMs.size());
        std::vector<double> sorted = _frameMs;
        std::sort(sorted.begin(), sorted.end());
        _report.frameP99Ms = sorted[std::min(sorted.size() - 1, sorted.size() * 99 / 100)];
    }
    _report.seed = rs::Random::CurrentSeed();
    _report.points = corvid::PointsTracker::pts();
    return _report;
}

std::string AutoplayReport::ToJson() const {
    nlohmann::ordered_json j;
    j["secondsSurvived"] = std::round(secondsSurvived * 10) / 10;
    j["ending"] = ending;
    j["kills"] = kills;
    j["level"] = level;
    j["score"] = score;
    j["scoreRows"] = {{"timeSurvived", timeSurvivedString},
                      {"timeSurvivedScore", timeSurvivedScore},
                      {"enemiesKilled", kills},
                      {"enemiesKilledScore", enemiesKilledScore},
                      {"levelsEarned", levelsEarned},
                      {"levelsEarnedScore", levelsEarnedScore},
                      {"totalScore", score}};
    j["powerupsTaken"] = powerupsTaken;
    if (allocationsAfterMinute1.counted) {
        const Allocations& a = allocationsAfterMinute1;
        const double frames = a.frames > 0 ? static_cast<double>(a.frames) : 1;
        auto perFrame = [frames](std::uint64_t n) { return std::round(static_cast<double>(n) / frames * 1000) / 1000; };
        j["allocationsAfterMinute1"] = {{"frames", a.frames},
                                        {"ours",
                                         {{"perFrame", perFrame(a.ours)},
                                          {"total", a.ours},
                                          {"framesWithAny", a.oursFrames},
                                          {"mostInAFrame", a.oursMost}}},
                                        {"box2d",
                                         {{"perFrame", perFrame(a.box2d)},
                                          {"total", a.box2d},
                                          {"framesWithAny", a.box2dFrames},
                                          {"mostInAFrame", a.box2dMost}}}};
    }
    j["maxActiveEnemies"] = maxActiveEnemies;
    j["maxActiveProjectiles"] = maxActiveProjectiles;
    j["maxActiveEnemiesByMinute"] = maxActiveEnemiesByMinute;
    nlohmann::ordered_json levels = nlohmann::ordered_json::array();
    for (double t : levelUpSeconds) levels.push_back(std::round(t * 10) / 10);
    j["levelUpSeconds"] = levels;
    j["frameMeanMs"] = std::round(frameMeanMs * 1000) / 1000;
    j["frameP99Ms"] = std::round(frameP99Ms * 1000) / 1000;
    j["frames"] = frames;
    j["seed"] = seed;
    if (!character.empty()) j["character"] = character;
    if (!gun.empty()) j["gun"] = gun;
    j["saved"] = saved;
    j["points"] = points;
    if (!causeOfDeath.empty()) j["causeOfDeath"] = causeOfDeath;
    nlohmann::ordered_json damage = nlohmann::ordered_json::object();
    for (const auto& [source, amount] : damageDealt) damage[source] = amount;
    j["damageDealt"] = damage;
    return j.dump(2);
}

}  // namespace app
