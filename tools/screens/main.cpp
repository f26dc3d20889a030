// Pictures of the battle's level-up, chest, devil-deal and end screens as the real Battle scene draws them, in
// one language, for looking at the screens without playing up to them. The offers are filled with a few
// display-only powerups (the game's own texts and pictures), since what is drawn is the screens, not the pool.
//
//   runesiege_screens OUT_DIR [--lang en|jp|ch|br] [--size WIDTH HEIGHT]
//
// Writes OUT_DIR/battle.png, pickups.png (the experience pickups, merged one included), levelup.png, chest_opening.png,
// chest.png, devil_deal.png, options.png (the pause menu's options screen), end.png, end_survived.png,
// mouse_fire_left.png (the mouse held down on the left of the window) and title_options.png (the title's options
// screen); then options_general_largest.png, options_clarity_largest.png and options_touch_largest.png (its pages at
// the largest text size, the touch page left-handed with aim assist), levelup_element_shapes.png (element powerups
// carrying their shapes), battle_damage_numbers_off_soft_flash.png and sticks_left_handed_floating.png (a battle played
// with those options) and end_statistics.png (that run's end screen with its damage bars); video_offer.png, video.png
// and video_reward.png (a rewarded video for an extra life, played by the desktop's stand-in host, and the message
// after it). The preferences the scenes write go to a fresh folder under the system's temporary folder, never to the
// player's; then title.png, loadout.png, locked_character.png and runes.png (the title between runs, from a small save
// made for the pictures; the save file goes to that folder too); title_quit_question.png (the back button on the main
// menu), and title_safe_area.png and battle_safe_area.png (a phone's notch of 96 pixels on the left and rounded
// corners); last the codex: codex_powerups.png, codex_runes.png, codex_enemies.png, codex_runs.png,
// codex_runs_scrolled.png, and codex_powerups_largest.png and codex_runs_largest.png at the largest text size; then
// locked_gun.png (a locked gun chosen on the loadout screen) and gun_<id>.png for every gun (fired in a battle at a few
// enemies held still).
#include <SDL.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/GameHost.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/data/Assets.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/HostBridge.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/SafeArea.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "game/battle/ChestUIController.h"
#include "game/battle/CombatState.h"
#include "game/battle/GameController.h"
#include "game/battle/GameTimer.h"
#include "game/battle/PauseState.h"
#include "game/battle/PowerupMenuState.h"
#include "game/core/NotificationExtensions.h"
#include "game/localization/LocalizationSystem.h"
#include "game/mobile/DesktopHost.h"
#include "game/pickups/ChestPickup.h"
#include "game/pickups/DevilDealPickup.h"
#include "game/player/PlayerCollider.h"
#include "game/player/PlayerController.h"
#include "game/powerups/Powerup.h"
#include "game/powerups/PowerupGenerator.h"
#include "game/powerups/PowerupPoolProfile.h"
#include "game/powerups/PowerupTreeUIData.h"
#include "game/progression/Loadout.h"
#include "game/progression/SaveSystem.h"
#include "game/shared/ComfortSettings.h"
#include "game/shared/Health.h"
#include "game/shared/ObjectPooler.h"
#include "game/title/CodexMenu.h"
#include "game/title/RuneDescriptionSetOnSelect.h"
#include "game/ui/OptionsSetter.h"
#include "game/ui/PointerDetector.h"
#include "game/ui/PowerupMenu.h"
#include "game/weapons/Gun.h"
#include "game/weapons/GunData.h"
#include "game/weapons/Shooter.h"
#include "game/world/AIComponent.h"
#include "game/world/AIController.h"

namespace {

corvid::UI::LocalizationSystem::Language LanguageOf(const std::string& code) {
    using L = corvid::UI::LocalizationSystem::Language;
    if (code == "jp") return L::Japanese;
    if (code == "ch") return L::Chinese;
    if (code == "br") return L::BrazilPortuguese;
    return L::English;
}

template <class T>
T* FindInScene(rs::Runtime& runtime) {
    std::vector<T*> found;
    for (rs::Entity* root : runtime.activeScene()->GetRootEntities()) root->GetComponentsInChildren(found);
    return found.empty() ? nullptr : found.front();
}

/// The world direction from the player to the nearest active enemy, or (1, 0).
rs::Vec2 NearestEnemyDirection(corvid::GameController* controller) {
    corvid::AIController* enemies = corvid::AIController::SharedInstance;
    if (!controller || !controller->playerHealth || !enemies) return {1, 0};
    const rs::Vec3 from = controller->playerHealth->entity().transform().position();
    float best = 1e9f;
    rs::Vec2 dir{1, 0};
    for (corvid::AIComponent* ai : enemies->aiComponents) {
        if (!ai || !ai->entity().activeInHierarchy()) continue;
        const rs::Vec3 at = ai->entity().transform().position();
        const rs::Vec2 d{at.x - from.x, at.y - from.y};
        const float len = d.Length();
        if (len > 0.01f && len < best) {
            best = len;
            dir = d * (1 / len);
        }
    }
    return dir;
}

/// A codex of a few runs: powerups of the main pool seen and some taken, a devil's deal, the enemies of the
/// early night, and a history long enough to scroll.
void FillCodex(corvid::SaveData& data) {
    using corvid::SaveData;
    const auto* pool = rs::Assets::Load<corvid::PowerupSystem::PowerupPoolProfile>("powerups/pools/main");
    const auto* devil = rs::Assets::Load<corvid::PowerupSystem::PowerupPoolProfile>("powerups/pools/devil");
    for (std::size_t i = 0; pool && i < pool->powerupPool.size(); i += 2) {
        const auto* p = pool->powerupPool[i];
        SaveData::Discover(data.discoveredPowerups, p->assetPath());
        if (i % 4 == 0) SaveData::Discover(data.takenPowerups, p->assetPath());
        for (const auto* prereq : p->prereqs) SaveData::Discover(data.discoveredPowerups, prereq->assetPath());
    }
    if (devil && !devil->powerupPool.empty())
        SaveData::Discover(data.discoveredPowerups, devil->powerupPool[0]->assetPath());
    for (const char* kind :
         {"enemy_chaser", "enemy_fast", "enemy_tank", "enemy_shooter", "enemy_bomber", "enemy_champion"}) {
        SaveData::Discover(data.metEnemies, kind);
    }
    SaveData::Discover(data.discoveredRunes, "runes/shield_ward");
    const char* causes[] = {"enemy_chaser", "enemy_bomber", "enemy_tank", "enemy_shooter"};
    for (int i = 0; i < 12; ++i) {
        corvid::RunRecord run;
        run.character = i % 3 == 0 ? "characters/ash" : "characters/wick";
        run.gun = i % 2 == 0 ? "guns/pistol" : "guns/blaster";
        if (i % 2 == 0) run.runes = {"runes/sword_sharpen"};
        run.seconds = 95 + i * 37;
        run.kills = 40 + i * 31;
        run.level = 2 + i;
        run.score = run.seconds + run.kills + (run.level - 1) * 100;
        run.survived = i == 11;
        if (!run.survived) run.cause = causes[i % 4];
        data.AddRun(run);
    }
}

corvid::GameController* FindController(rs::Runtime& runtime) {
    std::vector<corvid::GameController*> found;
    for (rs::Entity* root : runtime.activeScene()->GetRootEntities()) root->GetComponentsInChildren(found);
    return found.empty() ? nullptr : found.front();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fputs("usage: runesiege_screens OUT_DIR [--lang en|jp|ch|br] [--size WIDTH HEIGHT]\n", stderr);
        return 2;
    }
    const std::filesystem::path out = argv[1];
    std::string lang = "jp";
    app::HostSettings settings{.headless = true, .offscreenPicture = true};
    for (int i = 2; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--lang" && i + 1 < argc) {
            lang = argv[++i];
        } else if (a == "--size" && i + 2 < argc) {
            settings.width = std::atoi(argv[++i]);
            settings.height = std::atoi(argv[++i]);
        } else {
            std::fprintf(stderr, "runesiege_screens: unknown option %s\n", a.c_str());
            return 2;
        }
    }
    std::filesystem::create_directories(out);
    std::string folder = (std::filesystem::temp_directory_path() / "runesiege-screens-XXXXXX").string();
    if (!::mkdtemp(folder.data())) return 1;
    rs::DataFolder::SetDataDir(folder);
    rs::Preferences::Reload();

    rs::Random::Seed(3);
    // The phone's videos, played by the desktop's stand-in; the other pictures close them first.
    mobile::DesktopHost standIn;
    rs::HostBridge::SetCurrent(&standIn);
    app::GameHost host(settings);
    if (!host.LoadContent()) return 1;
    corvid::UI::LocalizationSystem::language = LanguageOf(lang);
    rs::Runtime& runtime = host.runtime();
    if (!runtime.LoadSceneNow("Battle")) return 1;
    corvid::GameController* controller = FindController(runtime);
    if (!controller || !controller->powerupGenerator) {
        rs::Log::Error("The Battle scene has no battle controller with a powerup generator");
        return 1;
    }
    const auto step = [&](float seconds) {
        for (float t = 0; t < seconds; t += 1.0f / 60) runtime.Tick(1.0f / 60);
    };
    const auto shoot = [&](const char* name) {
        const std::filesystem::path file = out / name;
        const bool ok = host.render().SaveScreenshot(file);
        std::printf("%s %s\n", ok ? "wrote" : "could not write", file.c_str());
        return ok;
    };
    step(2.0f);  // the start-up, into combat
    // The offers come from the game's own pools, as in play.
    bool ok = shoot("battle.png");

    // The experience pickups side by side beside the player: small, medium, large and a merged one.
    if (corvid::ObjectPooler* pool = corvid::ObjectPooler::SharedInstance) {
        std::vector<rs::Entity*> shown;
        const rs::Vec3 at =
            corvid::Player::PlayerController::Instance->transform().position() + rs::Vec3{1.5f, 1.5f, 0};
        const char* tags[] = {"pickups/xp_small", "pickups/xp_medium", "pickups/xp_large", "pickups/xp_merged"};
        for (int i = 0; i < 4; ++i) {
            if (rs::Entity* e = pool->GetPooledObject(tags[i])) {
                e->transform().SetPosition(at + rs::Vec3{1.2f * static_cast<float>(i), 0, 0});
                e->SetActive(true);
                shown.push_back(e);
            }
        }
        runtime.Tick(0.0f);
        ok &= shoot("pickups.png");
        for (rs::Entity* e : shown) e->SetActive(false);
    }

    corvid::PowerupSystem::PowerupGenerator::CanReroll = true;  // show the reroll button too
    controller->ChangeState<corvid::PowerupMenuState>();
    step(1.4f);
    // Choose a member of the tree, so that the picture shows the tree beside the description.
    auto* levelUp = controller->GetState<corvid::PowerupMenuState>();
    for (std::size_t i = 0; i < levelUp->powerupChoices.size(); ++i) {
        if (levelUp->powerupChoices[i]->powerupTreeUIData && i < controller->powerupMenu->toggles.size()) {
            controller->powerupMenu->toggles[i]->SetIsOn(true);
            break;
        }
    }
    step(0.1f);
    ok &= shoot("levelup.png");
    controller->powerupMenu->OnConfirmClicked();
    step(1.0f);

    PostNotification(controller, corvid::Pickups::ChestPickup::ChestPickupEvent);
    step(1.3f);
    ok &= shoot("chest_opening.png");  // the burst of coins as the chest opens
    step(1.3f);
    ok &= shoot("chest.png");
    if (controller->chestUIController) controller->chestUIController->OnLeaveClick();
    step(1.0f);

    PostNotification(controller, corvid::Pickups::DevilDealPickup::DevilDealPickupEvent);
    step(0.8f);
    ok &= shoot("devil_deal.png");
    controller->devilDealLeaveButton->Press();
    step(0.5f);

    // The pause menu, and its options screen through its button, as a player opens them.
    controller->ChangeState<corvid::PauseState>();
    standIn.Close();  // the advertisement that opens with the pause menu
    step(0.5f);
    if (controller->optionsButton) controller->optionsButton->Press();
    step(0.5f);
    ok &= shoot("options.png");
    if (controller->optionsBackButton) controller->optionsBackButton->Press();
    step(0.3f);
    controller->GetState<corvid::PauseState>()->OnResume();
    step(0.3f);

    if (controller->playerHealth) controller->playerHealth->AutoKill();
    step(6.5f);
    standIn.Close();  // the advertisement on death
    step(0.1f);
    ok &= shoot("end.png");

    // A second battle, won: the time limit is reached at once.
    if (!runtime.LoadSceneNow("Battle")) return 1;
    step(2.0f);
    if (corvid::GameTimer* timer = corvid::GameTimer::SharedInstance.get()) timer->timeLimit = timer->timer;
    step(6.0f);
    ok &= shoot("end_survived.png");

    // A third battle, fired with the desktop mouse held down on the left of the window: the bullets go to the
    // pointer and the on-screen joysticks stay out of it.
    if (!runtime.LoadSceneNow("Battle")) return 1;
    step(2.0f);
    host.MoveMouse({static_cast<float>(settings.width) * 0.12f, static_cast<float>(settings.height) * 0.6f});
    host.SetMouseButton(true);
    step(0.9f);
    ok &= shoot("mouse_fire_left.png");
    host.SetMouseButton(false);

    // A rewarded video for an extra life, asked for at two hearts with the HUD's button, and its message.
    if (!runtime.LoadSceneNow("Battle")) return 1;
    step(2.0f);
    if (rs::Entity* player = runtime.activeScene()->Find("Player")) {
        if (auto* health = player->GetComponent<Health>()) health->HPChange(2 - health->HP);
    }
    step(0.5f);
    ok &= shoot("video_offer.png");
    if (rs::Entity* button = runtime.activeScene()->Find("TouchControls/ExtraLife")) {
        if (auto* b = button->GetComponent<rs::Button>()) b->Press();
    }
    step(1.0f);
    ok &= shoot("video.png");
    step(standIn.rewardedSeconds);
    ok &= shoot("video_reward.png");

    // The title's options screen, opened with the main menu's Options button.
    if (!runtime.LoadSceneNow("TitleScreen")) return 1;
    corvid::UI::LocalizationSystem::language = LanguageOf(lang);
    step(1.0f);  // the menu's buttons arm once it has been shown for 0.3 s
    if (rs::Entity* button = runtime.activeScene()->Find("Canvas/Menu/Options")) {
        if (auto* b = button->GetComponent<rs::Button>()) b->Press();
    }
    step(0.5f);
    ok &= shoot("title_options.png");

    // The options screen's three pages at the largest text size, with the touch options a left-handed player
    // picks (floating sticks, aim assist), so that the stick preview shows them.
    using Comforts = corvid::ComfortSettings;
    auto* titleOptions = FindInScene<corvid::UI::OptionsSetter>(runtime);
    if (titleOptions && titleOptions->textSizeToggles.size() == 3 && titleOptions->pageTabs.size() == 3) {
        titleOptions->textSizeToggles[2]->OnSubmit();
        step(0.2f);
        ok &= shoot("options_general_largest.png");
        titleOptions->pageTabs[1]->OnSubmit();
        step(0.2f);
        ok &= shoot("options_clarity_largest.png");
        titleOptions->pageTabs[2]->OnSubmit();
        if (titleOptions->leftHandedToggle) titleOptions->leftHandedToggle->SetIsOn(true);
        if (titleOptions->aimAssistToggle) titleOptions->aimAssistToggle->SetIsOn(true);
        step(0.2f);
        ok &= shoot("options_touch_largest.png");
    }

    // A battle with damage numbers off and soft flashes, played left-handed with floating sticks: the move
    // thumb on the right half, the aim thumb on the left, steering and firing at the nearest enemy.
    Comforts::SetTextSize(0);
    Comforts::SetDamageNumbers(false);
    Comforts::SetScreenFlashes(Comforts::FlashMode::Soft);
    Comforts::SetLeftHanded(true);
    Comforts::SetFloatingSticks(true);
    Comforts::SetAimAssist(true);
    if (!runtime.LoadSceneNow("Battle")) return 1;
    corvid::UI::LocalizationSystem::language = LanguageOf(lang);
    step(2.0f);
    // A level-up offering element powerups, with their shapes on for colour-blind players.
    Comforts::SetElementShapes(true);
    if (corvid::GameController* shapes = FindController(runtime); shapes && shapes->powerupGenerator) {
        std::vector<corvid::PowerupSystem::Powerup*> elemental;
        for (corvid::PowerupSystem::Powerup* p : shapes->powerupGenerator->powerupPool) {
            if (p && p->elementMark) elemental.push_back(p);
        }
        const auto kept = shapes->powerupGenerator->powerupPool;
        shapes->powerupGenerator->powerupPool = elemental;
        shapes->ChangeState<corvid::PowerupMenuState>();
        step(1.4f);
        ok &= shoot("levelup_element_shapes.png");
        shapes->GetState<corvid::PowerupMenuState>()->SetUpUIHide();
        step(1.0f);
        shapes->powerupGenerator->powerupPool = kept;
    }
    const float w = static_cast<float>(settings.width), h = static_cast<float>(settings.height);
    const rs::Vec2 movePress{w * 0.78f, h * 0.72f}, aimPress{w * 0.2f, h * 0.68f};
    host.Touch(0, rs::InputSystem::TouchPhase::Began, movePress);
    host.Touch(1, rs::InputSystem::TouchPhase::Began, aimPress);
    corvid::GameController* fight = FindController(runtime);
    bool flashed = false;
    for (int frame = 0; frame < 60 * 14; ++frame) {
        // The move thumb circles slowly; the aim thumb points at the nearest enemy.
        const float turn = static_cast<float>(frame) / 90.0f;
        host.Touch(0, rs::InputSystem::TouchPhase::Moved, movePress + rs::Vec2{std::cos(turn), std::sin(turn)} * 40.0f);
        rs::Vec2 aim = NearestEnemyDirection(fight);
        host.Touch(1, rs::InputSystem::TouchPhase::Moved, aimPress + rs::Vec2{aim.x, -aim.y} * 45.0f);
        runtime.Tick(1.0f / 60);
        if (frame == 60 * 6) {
            // The player is hurt: the soft flash, dimmer and alone, with no damage numbers over the crowd.
            if (fight && fight->playerHealth) {
                if (auto* collider =
                        fight->playerHealth->entity().GetComponentInChildren<corvid::Player::PlayerCollider>()) {
                    collider->damageScreenFlash.Invoke(1);
                    flashed = true;
                }
            }
        }
        if (flashed && frame == 60 * 6 + 2) ok &= shoot("battle_damage_numbers_off_soft_flash.png");
        if (frame == 60 * 9) ok &= shoot("sticks_left_handed_floating.png");
    }
    host.Touch(0, rs::InputSystem::TouchPhase::Ended, movePress);
    host.Touch(1, rs::InputSystem::TouchPhase::Ended, aimPress);
    step(0.5f);
    // The end of that run: the bars of what the build did.
    if (fight && fight->playerHealth && !fight->playerHealth->isDead()) {
        fight->playerHealth->isInvincible = false;  // a hit just before would refuse the kill
        fight->playerHealth->AutoKill();
    }
    step(7.0f);
    ok &= shoot("end_statistics.png");

    // The title between runs, from a save with a few points, one rune bought twice and its row's choice: the
    // title artwork, the loadout screen, a locked character chosen (its unlock button with the price the
    // balance cannot pay), and the rune trees with the sword tree's second row still closed.
    corvid::SaveSystem::data = corvid::SaveData{};
    corvid::SaveSystem::data->points = 1500;
    corvid::SaveSystem::data->runeUnlocks = corvid::TieredUnlockData(13);
    (*corvid::SaveSystem::data->runeUnlocks->unlocks)[0] = 2;
    corvid::SaveSystem::data->swordRuneSelections = std::vector<int>{0, -1, -1, -1};
    FillCodex(*corvid::SaveSystem::data);
    corvid::SaveSystem::Save();
    // The pictures before left the battle ended and paused (a player's run goes through the transition to the
    // title, which lets time run again).
    rs::Time::setTimeScale(1);
    if (!runtime.LoadSceneNow("TitleScreen")) return 1;
    corvid::UI::LocalizationSystem::language = LanguageOf(lang);
    step(1.5f);
    ok &= shoot("title.png");
    const auto press = [&](const char* path) {
        rs::Entity* e = runtime.activeScene()->Find(path);
        auto* b = e ? e->GetComponent<rs::Button>() : nullptr;
        if (b) b->Press();
        else rs::Log::Error(std::string("runesiege_screens: no button ") + path);
    };
    press("Canvas/Menu/Play");
    step(0.8f);
    ok &= shoot("loadout.png");
    if (rs::Entity* rook = runtime.activeScene()->Find("Canvas/SelectPanel/Characters/rook")) {
        if (auto* detector = rook->GetComponent<corvid::UI::PointerDetector>()) detector->onDown.Invoke();
    }
    step(0.3f);
    ok &= shoot("locked_character.png");
    press("Canvas/SelectPanel/Runes");
    step(0.8f);
    if (rs::Entity* rune = runtime.activeScene()->Find("Canvas/RuneMenu/SwordTree/Row0/sword_sharpen")) {
        if (auto* select = rune->GetComponent<corvid::RuneSystem::RuneDescriptionSetOnSelect>()) select->OnSelect();
    }
    step(0.2f);
    ok &= shoot("runes.png");

    // The phone's back button: from the runes to the loadout, to the main menu, then the question.
    for (int i = 0; i < 3; ++i) {
        host.input().InjectKey(SDL_SCANCODE_AC_BACK, true);
        step(2.0f / 60);
        host.input().InjectKey(SDL_SCANCODE_AC_BACK, false);
        step(0.8f);
    }
    ok &= shoot("title_quit_question.png");

    // A notch on the left and rounded corners: the menus, the HUD and the sticks keep clear of them.
    rs::SafeArea::Report({.left = 96, .top = 12, .right = 40, .bottom = 12});
    if (!runtime.LoadSceneNow("TitleScreen")) return 1;
    corvid::UI::LocalizationSystem::language = LanguageOf(lang);
    step(1.5f);
    ok &= shoot("title_safe_area.png");
    if (!runtime.LoadSceneNow("Battle")) return 1;
    corvid::UI::LocalizationSystem::language = LanguageOf(lang);
    step(2.5f);
    ok &= shoot("battle_safe_area.png");
    rs::SafeArea::Report({});

    // The codex from the main menu: each page, a powerup with its tree and prerequisites, the history, and the
    // powerups at the largest text size.
    if (!runtime.LoadSceneNow("TitleScreen")) return 1;
    corvid::UI::LocalizationSystem::language = LanguageOf(lang);
    step(1.5f);
    press("Canvas/Menu/Codex");
    step(0.5f);
    if (auto* codex = FindInScene<corvid::TitleScreen::CodexMenu>(runtime)) {
        // A member of a tree whose prerequisite was taken.
        for (std::size_t i = 0; i < codex->entries().size(); ++i) {
            const auto* p = codex->entries()[i].powerup;
            if (p && p->powerupTreeUIData && !p->prereqs.empty()) {
                codex->ScrollBy(static_cast<int>(i) - 2);
                codex->RowChosen(static_cast<int>(i) - codex->scroll());
                break;
            }
        }
        step(0.1f);
        ok &= shoot("codex_powerups.png");
        const char* pages[] = {"codex_powerups.png", "codex_runes.png", "codex_enemies.png", "codex_runs.png"};
        for (int page = 1; page < corvid::TitleScreen::CodexMenu::kPageCount; ++page) {
            codex->pageTabs[static_cast<std::size_t>(page)]->OnSubmit();
            step(0.1f);
            ok &= shoot(pages[page]);
        }
        codex->ScrollBy(4);
        codex->RowChosen(1);
        step(0.1f);
        ok &= shoot("codex_runs_scrolled.png");
        Comforts::SetTextSize(2);
        codex->pageTabs[0]->OnSubmit();
        codex->RowChosen(3);
        step(0.1f);
        ok &= shoot("codex_powerups_largest.png");
        codex->pageTabs[3]->OnSubmit();
        step(0.1f);
        ok &= shoot("codex_runs_largest.png");
        Comforts::SetTextSize(0);
    } else {
        rs::Log::Error("runesiege_screens: the title has no codex");
        ok = false;
    }
    // The loadout again with a locked gun chosen: its unlock button inside its slot, with the price.
    if (!runtime.LoadSceneNow("TitleScreen")) return 1;
    corvid::UI::LocalizationSystem::language = LanguageOf(lang);
    step(1.5f);
    press("Canvas/Menu/Play");
    step(0.8f);
    if (rs::Entity* lantern = runtime.activeScene()->Find("Canvas/SelectPanel/Guns/soul_lantern")) {
        if (auto* detector = lantern->GetComponent<corvid::UI::PointerDetector>()) detector->onDown.Invoke();
    }
    step(0.3f);
    ok &= shoot("locked_gun.png");

    // Every gun in a battle, fired with the mouse to the right at three tanks held still, caught while its
    // muzzle flashes: the model, the flash, the bullets in flight and what they leave where they strike.
    for (const char* gunId : {"pistol", "blaster", "shotgun", "wisp_wand", "repeater", "storm_rod", "soul_lantern"}) {
        corvid::Loadout::GunSelection = rs::Assets::Load<corvid::GunData>(std::string("guns/") + gunId);
        if (!corvid::Loadout::GunSelection || !runtime.LoadSceneNow("Battle")) return 1;
        step(2.0f);
        corvid::Player::PlayerController* player = corvid::Player::PlayerController::Instance.get();
        corvid::ObjectPooler* pool = corvid::ObjectPooler::SharedInstance;
        if (!player || !pool || !player->gun || player->gun->shooters().empty()) return 1;
        if (player->playerHealth) player->playerHealth->isInvincible = true;
        const rs::Vec3 at = player->transform().position();
        for (const rs::Vec2 offset : {rs::Vec2{4.5f, -1.2f}, rs::Vec2{5.5f, 0.6f}, rs::Vec2{7.0f, -0.2f}}) {
            if (rs::Entity* tank = pool->GetPooledObject("enemies/tank")) {
                tank->transform().SetPosition({at.x + offset.x, at.y + offset.y, 0});
                tank->SetActive(true);
                if (auto* ai = tank->GetComponent<corvid::AIComponent>()) ai->frozen = true;
            }
        }
        const rs::Entity* flash = player->gun->shooters().front()->muzzleFlashPrefab.get();
        const auto flashing = [&] {
            const auto it =
                flash ? pool->pooledObjectsDictionary.find(flash->name()) : pool->pooledObjectsDictionary.end();
            if (it == pool->pooledObjectsDictionary.end()) return false;
            for (const auto& copy : it->second) {
                if (copy && copy->activeInHierarchy()) return true;
            }
            return false;
        };
        host.MoveMouse({w * 0.85f, h * 0.5f});
        host.SetMouseButton(true);
        step(0.6f);
        for (int frame = 0; frame < 90 && !flashing(); ++frame) runtime.Tick(1.0f / 60);
        ok &= shoot((std::string("gun_") + gunId + ".png").c_str());
        host.SetMouseButton(false);
    }
    corvid::Loadout::GunSelection = nullptr;

    rs::HostBridge::SetCurrent(nullptr);
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    return ok ? 0 : 1;
}
