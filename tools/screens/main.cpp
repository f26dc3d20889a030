// Pictures of the battle's level-up, chest, devil-deal and end screens as the real Battle scene draws them, in
// one language, for looking at the screens without playing up to them. The offers are filled with a few
// display-only powerups (the game's own texts and pictures), since what is drawn is the screens, not the pool.
//
//   runesiege_screens OUT_DIR [--lang en|jp|ch|br] [--size WIDTH HEIGHT]
//
// Writes OUT_DIR/levelup.png, chest_opening.png, chest.png, devil_deal.png, options.png (the pause menu's options
// screen), end.png, end_survived.png, mouse_fire_left.png (the mouse held down on the left of the window) and
// title_options.png (the title's options screen). The preferences the scenes write go to a fresh folder under the
// system's temporary folder, never to the player's.
#include <unistd.h>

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
#include "engine/platform/DataFolder.h"
#include "engine/platform/Preferences.h"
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
#include "game/pickups/ChestPickup.h"
#include "game/pickups/DevilDealPickup.h"
#include "game/powerups/Powerup.h"
#include "game/powerups/PowerupGenerator.h"
#include "game/powerups/PowerupTreeUIData.h"
#include "game/shared/Health.h"
#include "game/ui/PowerupMenu.h"

namespace {


corvid::UI::LocalizationSystem::Language LanguageOf(const std::string& code) {
    using L = corvid::UI::LocalizationSystem::Language;
    if (code == "jp") return L::Japanese;
    if (code == "ch") return L::Chinese;
    if (code == "br") return L::BrazilPortuguese;
    return L::English;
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

    // The title's options screen, opened with the main menu's Options button.
    if (!runtime.LoadSceneNow("TitleScreen")) return 1;
    corvid::UI::LocalizationSystem::language = LanguageOf(lang);
    step(0.5f);
    if (rs::Entity* button = runtime.activeScene()->Find("Canvas/Menu/Options")) {
        if (auto* b = button->GetComponent<rs::Button>()) b->Press();
    }
    step(0.5f);
    ok &= shoot("title_options.png");

    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    return ok ? 0 : 1;
}
