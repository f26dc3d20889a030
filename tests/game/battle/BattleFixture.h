/*
 * Builds a battle in code, layer by layer, so that tests can play it through without scene files.
 * The BattleFixture constructor makes the parts first and the controller last, then hands it their
 * addresses; ScreensFixture adds the menus and end screens and fills in the controller's remaining
 * fields. Neither constructor steps the world, so a test can still change fields before it calls
 * StartCombat. After that it acts through PressPause, LevelUp or the buttons and watches
 * current(). The pause flag, the reroll flag and the time scale are static and outlive a single
 * test.
 */
#pragma once
// A small battle scene made in code for the battle controller's tests: the controller and what it refers to
// (panels with their buttons, the player, the pause switch, the timer, the audio manager with its low-pass
// filter, the tween library, a "Pause" action) and, in ScreensFixture, the level-up, chest, devil-deal and end
// screens with a powerup generator over powerups of a test-only kind.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioLowPassFilter.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/input/InputActionAsset.h"
#include "engine/input/InputActionMap.h"
#include "engine/input/PlayerInput.h"
#include "engine/render/Animator.h"
#include "engine/render/AnimatorController.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "game/audio/AudioManager.h"
#include "game/battle/CameraRig.h"
#include "game/battle/ChestUIController.h"
#include "game/battle/CombatState.h"
#include "game/battle/EndScreenUIC.h"
#include "game/battle/GameController.h"
#include "game/battle/GameTimer.h"
#include "game/battle/ScoreCalculator.h"
#include "game/core/PauseController.h"
#include "game/player/PlayerXP.h"
#include "game/powerups/Powerup.h"
#include "game/powerups/PowerupGenerator.h"
#include "game/powerups/PowerupPoolProfile.h"
#include "game/shared/Health.h"
#include "game/ui/Panel.h"
#include "game/ui/PointerDetector.h"
#include "game/ui/PowerupDescription.h"
#include "game/ui/PowerupIcon.h"
#include "game/ui/PowerupMenu.h"
#include "game/ui/PowerupWidget.h"
#include "game/world/AIController.h"
#include "tests/engine/ui/UiFixture.h"

namespace corvid::battletest {

using Core::PauseController;

/// The battle scene's controller and what it refers to: panels with their buttons, the player, the pause switch,
/// the timer, the audio manager with its low-pass filter, the tween library and a "Pause" action.
class BattleFixture : public rs::uitest::UiFixture {
protected:
    // The base fixture has already made the world, canvas and event system, which the helpers used
    // here depend on.
    BattleFixture() {
        world.runtime().AddSystem(tweens);
        // The flag is static, so without this line its value would depend on which test ran
        // before.
        PauseController::isPaused = true;  // left over from the battle before

        rs::Entity* audioEntity = world.Create("AudioManager");
        audioEntity->AddComponent<rs::AudioSource>();
        filter = audioEntity->AddComponent<rs::AudioLowPassFilter>();
        // Starts disabled, so a test that finds the filter enabled knows the battle switched it
        // on.
        filter->SetEnabled(false);
        auto* audio = audioEntity->AddComponent<Audio::AudioManager>();
        audio->musicSource = audioEntity->GetComponent<rs::AudioSource>();
        audio->musicLowPassFilter = filter;

        pauseSwitch = world.Create("PauseSwitch")->AddComponent<PauseController>();
        timer = world.Create("Timer")->AddComponent<GameTimer>();
        timer->timeLimit = 600;

        rs::Entity* playerEntity = world.Create("Player");
        playerEntity->SetTag("Player");
        health = playerEntity->AddComponent<Health>();
        // The fields are set directly, maximum first, so the player starts at full health with 10
        // of 10.
        health->_maxHP = 10;
        health->HP = 10;
        xp = playerEntity->AddComponent<Player::PlayerXP>();
        fog = world.Create("PlayerVision", playerEntity);
        // Flat in x and y but not in z. fogScale() therefore starts at 0, and any growth of the
        // revealed area shows in it.
        fog->transform().SetLocalScale({0, 0, 1});

        actions = std::make_shared<rs::InputActionAsset>();
        // The action lives inside the asset. The raw pointer stays good because the fixture holds
        // the asset through a shared pointer for as long as the test runs.
        pauseAction = &actions->AddMap("PlayerMap").AddAction("Pause", rs::InputActionType::Button);
        rs::Entity* inputEntity = world.Create("PlayerInput");
        auto* input = inputEntity->AddComponent<rs::PlayerInput>();
        input->actions = actions;

        hud = MakePanel("HUD");
        mouseAmmo = MakePanel("MouseAmmo");
        powerupList = MakePanel("PowerupList");
        pauseMenu = MakePanel("PauseMenu");
        // Positions are relative to the parent panel, but the panels fill the canvas from its
        // corner, so they are canvas positions too. The centre of this button is (35, 20), which
        // Screen turns into pixel (35, 700). No click counter is passed, so the helper attaches no
        // listener.
        resume = MakeButton("Resume", 10, 10, 50, 20, nullptr, &pauseMenu->entity());
        options = MakeButton("Options", 10, 40, 50, 20, nullptr, &pauseMenu->entity());
        giveUp = MakeButton("GiveUp", 10, 70, 50, 20, nullptr, &pauseMenu->entity());
        optionsMenu = MakePanel("OptionsMenu");
        // Shares its rectangle with Resume on the pause menu. A press at that spot is meant for
        // whichever of the two menus is open, so tests that use the pointer need the right one
        // showing.
        back = MakeButton("Back", 10, 10, 50, 20, nullptr, &optionsMenu->entity());

        // Made after everything it refers to. Its fields are filled in only once the component
        // exists, so they must all be in place before the first step.
        controllerEntity = world.Create("GameController");
        controller = controllerEntity->AddComponent<GameController>();
        controller->playerInput = input;
        controller->pauseController = pauseSwitch;
        controller->player = playerEntity;
        controller->playerHealth = health;
        controller->playerXP = xp;
        controller->playerFogRevealer = fog;
        // 400 samples at 100 a second make a clip of 4 seconds.
        controller->battleMusic = rs::AudioClip::FromSamples("music/battle", std::vector<float>(400, 0.25f), 1, 100);
        controller->hud = hud;
        controller->mouseAmmoUI = mouseAmmo;
        controller->powerupListUI = powerupList;
        controller->pauseMenu = pauseMenu;
        controller->pauseResumeButton = resume;
        controller->optionsButton = options;
        controller->giveupButton = giveUp;
        controller->optionsMenu = optionsMenu;
        controller->optionsBackButton = back;
    }
    // Runs before this class's members and the base fixture are destroyed, so the tween system is
    // taken out of the runtime while both are still alive. The time scale is process-wide and is
    // put back for the next test.
    ~BattleFixture() override {
        world.runtime().RemoveSystem(tweens);
        rs::Time::setTimeScale(1);
    }

    // A panel covers the whole 1280 by 720 canvas, so panels lie on top of one another and child
    // positions can be read as canvas positions. The CanvasGroup is already on the entity when the
    // Panel is added.
    UI::Panel* MakePanel(const char* name) {
        rs::Entity* e = Rect(name, 0, 0, 1280, 720);
        e->AddComponent<rs::CanvasGroup>();
        return e->AddComponent<UI::Panel>();
    }
    /// Runs the start-up routine to its end: combat.
    void StartCombat() {
        // Must be long enough for the whole start-up routine, so a longer routine needs a larger
        // number here. A failed ASSERT leaves only this helper, not the calling test, which
        // carries on unless it checks HasFatalFailure itself.
        world.StepSeconds(1.7f);
        ASSERT_EQ(current(), controller->GetState<CombatState>());
    }
    State* current() const { return controller->CurrentState(); }
    // Invokes the action's started event directly, with no input device or world step in between.
    // Only that event is raised; listeners for other phases hear nothing.
    void PressPause() {
        rs::InputAction::CallbackContext context;
        context.action = pauseAction;
        context.phase = rs::InputActionPhase::Started;
        pauseAction->started.Invoke(context);
    }
    // Reads x alone, so a change that affected only y would go unnoticed.
    float fogScale() const { return fog->transform().localScale().x; }

    // Registered with the runtime by reference. As a member of the derived class it is destroyed
    // before the world in the base, which is why the destructor has to remove it.
    rs::TweenSystem tweens;
    std::shared_ptr<rs::InputActionAsset> actions;
    // This and the raw pointers below own nothing: they point into the action asset or at
    // components and entities held by the world, and are good only while those exist.
    rs::InputAction* pauseAction = nullptr;
    rs::AudioLowPassFilter* filter = nullptr;
    PauseController* pauseSwitch = nullptr;
    GameTimer* timer = nullptr;
    Health* health = nullptr;
    Player::PlayerXP* xp = nullptr;
    rs::Entity* fog = nullptr;
    UI::Panel* hud = nullptr;
    UI::Panel* mouseAmmo = nullptr;
    UI::Panel* powerupList = nullptr;
    UI::Panel* pauseMenu = nullptr;
    UI::Panel* optionsMenu = nullptr;
    rs::Button* resume = nullptr;
    rs::Button* options = nullptr;
    rs::Button* giveUp = nullptr;
    rs::Button* back = nullptr;
    rs::Entity* controllerEntity = nullptr;
    GameController* controller = nullptr;
};

/// A powerup of the tests: counts how often it is applied and may set the player's maximum hit points.
class TestPowerup : public PowerupSystem::Powerup {
public:
    int applied = 0;
    /// When 0 or more, taking it sets the target's maximum hit points to this.
    int setMaxHP = -1;

    // The count goes up first, so a powerup counts as applied even when it changes nothing, either
    // because setMaxHP is negative or because the target has no Health.
    void Apply(rs::Entity& target) override {
        ++applied;
        if (setMaxHP < 0) return;
        if (auto* health = target.GetComponent<Health>()) health->SetMaxHP(setMaxHP);
    }
};

/// The battle fixture with its level-up, chest, devil-deal and end screens, a generator over seven main-pool
/// powerups (the last two repeatable) and four devil deals, and a score keeper.
class ScreensFixture : public BattleFixture {
protected:
    /// A toggle menu of `n` choices on a panel, with a confirm button.
    struct MenuParts {
        // Plain pointers to what MakeMenu put in the world, so the struct can be copied and
        // returned freely.
        UI::Panel* panel = nullptr;
        UI::PowerupMenu* menu = nullptr;
        std::vector<rs::Toggle*> toggles;
        rs::Button* confirm = nullptr;
        rs::Text* descriptionName = nullptr;
    };

    // The base constructor has finished by now, so the timer, player and controller it made can be
    // used here.
    ScreensFixture() {
        for (int i = 0; i < 7; ++i) {
            auto p = std::make_unique<TestPowerup>();
            p->nameStringID = "powerup_" + std::to_string(i);
            p->isRepeatable = i >= 5;
            // The pool keeps a raw pointer, taken before ownership moves into the vector. Moving a
            // unique_ptr leaves the object where it is, so the address stays right.
            mainProfile.powerupPool.push_back(p.get());
            powerups.push_back(std::move(p));
        }
        for (int i = 0; i < 4; ++i) {
            auto p = std::make_unique<TestPowerup>();
            p->nameStringID = "deal_" + std::to_string(i);
            devilProfile.powerupPool.push_back(p.get());
            deals.push_back(std::move(p));
        }
        generator = world.Create("Powerups")->AddComponent<PowerupSystem::PowerupGenerator>();
        generator->profile = &mainProfile;
        generator->devilDealProfile = &devilProfile;
        // Static, so it is set for each test and cannot carry over from one that turned rerolls
        // on.
        PowerupSystem::PowerupGenerator::CanReroll = false;
        score = world.Create("Score")->AddComponent<ScoreCalculator>();
        score->gameTimer = timer;
        score->playerXP = xp;
        ai = world.Create("Enemies")->AddComponent<AIController>();
        // The player's entity is reached through its Health component, as the base fixture keeps
        // no pointer to the entity itself.
        ai->followTransform = &health->entity();
        rig = world.Create("CameraRig", &health->entity())->AddComponent<CameraRig>();

        bannerController = std::make_shared<rs::AnimatorController>();
        bannerController->name = "banner";
        bannerController->states = {{"Hidden", {}, 0.1f, false}, {"Shown", {}, 0.1f, false}};
        bannerController->transitions = {{"", "Shown", "Start"}, {"", "Hidden", "End"}};
        banner = world.Create("Banner")->AddComponent<rs::Animator>();
        banner->controller = bannerController;
        // Lets the banner animate while the time scale is 0.
        banner->unscaledTime = true;

        levelUp = MakeMenu("LevelUp", 5);
        reroll = MakeButton("Reroll", 600, 20, 100, 40, nullptr, &levelUp.panel->entity());
        // Starts hidden, in line with CanReroll being false above.
        reroll->entity().SetActive(false);
        // Three choices against a pool of four deals, as the level-up menu has five against seven:
        // each pool holds more than its menu can show at once.
        devil = MakeMenu("DevilDeal", 3);
        leave = MakeButton("Leave", 800, 20, 100, 40, nullptr, &devil.panel->entity());
        MakeChest();
        MakeEndScreen();

        // The controller dates from the base constructor, so the fields for these screens are
        // filled in only here, once all of them exist.
        controller->powerupGenerator = generator;
        controller->levelupAnimator = banner;
        controller->playerCameraRig = rig;
        controller->powerupMenuPanel = levelUp.panel;
        controller->powerupMenu = levelUp.menu;
        controller->powerupRerollButton = reroll;
        controller->devilDealMenuPanel = devil.panel;
        controller->devilDealMenu = devil.menu;
        controller->devilDealLeaveButton = leave;
        controller->chestUIController = chest;
        controller->endScreenUIC = endScreen;
        controller->quitToTitleButton = quit;
    }

    MenuParts MakeMenu(const char* name, int n) {
        MenuParts parts;
        parts.panel = MakePanel(name);
        rs::Entity* root = &parts.panel->entity();
        auto* group = root->AddComponent<rs::ToggleGroup>();
        rs::Entity* description = Rect("Description", 0, 400, 600, 100, root);
        parts.descriptionName = description->AddComponent<rs::Text>();
        description->AddComponent<UI::PowerupDescription>()->nameTMP = parts.descriptionName;
        parts.menu = root->AddComponent<UI::PowerupMenu>();
        for (int i = 0; i < n; ++i) {
            // Choices stand 160 apart and are 150 wide, which leaves a gap of 10. The centre of
            // choice i is at (95 + 160 * i, 275), so the fifth spans x 660 to 810 and still fits
            // the canvas.
            rs::Entity* e = Rect("Choice", 20 + 160.0f * static_cast<float>(i), 200, 150, 150, root);
            e->AddComponent<rs::Image>();
            auto* toggle = e->AddComponent<rs::Toggle>();
            toggle->SetGroup(group);
            e->AddComponent<UI::PointerDetector>();
            e->AddComponent<UI::PowerupIcon>();
            // Both lists are filled in the same order, so index i means the same choice in the
            // menu and in the returned parts.
            parts.menu->toggles.emplace_back(toggle);
            parts.toggles.push_back(toggle);
        }
        parts.menu->toggleGroup = group;
        parts.menu->descriptionObj = description;
        parts.confirm = MakeButton("Confirm", 20, 20, 100, 40, nullptr, root);
        // Copied into a local so that the lambda captures the menu's address and not the parts
        // struct, which is gone once this function returns.
        UI::PowerupMenu* menu = parts.menu;
        parts.confirm->onClick.AddListener(
            rs::Event<>::Handler::BindLambda(menu, [menu] { menu->OnConfirmClicked(); }));
        return parts;
    }

    void MakeChest() {
        chestAnimation = std::make_shared<rs::AnimatorController>();
        chestAnimation->name = "chest";
        // The state takes its name from the chest controller's own constant, so the two cannot
        // drift apart if it is renamed.
        chestAnimation->states = {{ChestUIController::kChestAnimation, {}, 0.1f, false}};
        rs::Entity* picture = world.Create("ChestPicture");
        chestPicture = picture->AddComponent<rs::SpriteRenderer>();
        chestPicture->SetEnabled(false);
        auto* animator = picture->AddComponent<rs::Animator>();
        animator->controller = chestAnimation;
        rs::Entity* screen = Rect("ChestScreen", 0, 0, 1280, 720);
        chest = screen->AddComponent<ChestUIController>();
        chestWidget = screen->AddComponent<UI::PowerupWidget>();
        chestName = Rect("Name", 0, 300, 400, 40, screen)->AddComponent<rs::Text>();
        chestWidget->nameTMP = chestName;
        chest->chestRenderer = chestPicture;
        chest->chestAnimator = animator;
        chest->powerupWidget = chestWidget;
        // MakePanel places these four directly under the canvas, so they are siblings of the chest
        // screen and hiding that entity does not hide them.
        chest->powerupIconPanel = MakePanel("ChestIcon");
        chest->powerupDescriptionPanel = MakePanel("ChestDescription");
        chest->takeButtonPanel = MakePanel("TakePanel");
        chest->leaveButtonPanel = MakePanel("LeavePanel");
        take = MakeButton("Take", 20, 20, 100, 40, nullptr, &chest->takeButtonPanel->entity());
        // The devil-deal screen has an entity named "Leave" too, so tests should use the
        // chestLeave and leave fields and not look it up by name.
        chestLeave = MakeButton("Leave", 200, 20, 100, 40, nullptr, &chest->leaveButtonPanel->entity());
        chest->takeButton = take;
        chest->leaveButton = chestLeave;
        chest->chestOpenTiming = 1.0f;
    }

    void MakeEndScreen() {
        rs::Entity* screen = Rect("EndScreen", 0, 0, 1280, 720);
        endScreen = screen->AddComponent<EndScreenUIC>();
        endScreen->youDiedPanel = MakePanel("YouDied");
        endScreen->youSurvivedPanel = MakePanel("YouSurvived");
        endScreen->screenCoverPanel = MakePanel("Cover");
        // The rows share one name, so only their position in scorePanels tells them apart.
        for (int i = 0; i < 4; ++i) endScreen->scorePanels.emplace_back(MakePanel("Row"));
        endScreen->quitButtonPanel = MakePanel("Quit");
        quit = MakeButton("QuitButton", 20, 20, 100, 40, nullptr, &endScreen->quitButtonPanel->entity());
        // Takes the field by reference and fills it in place. The seven labels share a name and a
        // rectangle, which leaves the field as the only way to tell them apart.
        const auto label = [&](rs::Ref<rs::Text>& field) {
            field = Rect("Label", 0, 0, 400, 40, screen)->AddComponent<rs::Text>();
        };
        label(endScreen->timeSurvivedTMP);
        label(endScreen->timeSurvivedScoreTMP);
        label(endScreen->enemiesKilledTMP);
        label(endScreen->enemiesKilledScoreTMP);
        label(endScreen->levelsEarnedTMP);
        label(endScreen->levelsEarnedScoreTMP);
        label(endScreen->totalScoreTMP);
    }

    // The index is not checked: P takes 0 to 6, where 5 and 6 are the repeatable ones, and Deal
    // takes 0 to 3.
    TestPowerup* P(int i) { return powerups[static_cast<std::size_t>(i)].get(); }
    TestPowerup* Deal(int i) { return deals[static_cast<std::size_t>(i)].get(); }
    // Adds up both pools, so a test can tell that exactly one choice was applied without knowing
    // which one was offered.
    int TotalApplied() const {
        int n = 0;
        for (const auto& p : powerups) n += p->applied;
        for (const auto& p : deals) n += p->applied;
        return n;
    }
    /// Raises a level during combat.
    void LevelUp() { xp->GainXP(Player::PlayerXP::XPToReach(xp->level() + 1) + 1); }

    // Declared before the profiles, which hold raw pointers to these objects. Members are
    // destroyed in reverse order, so the profiles go first and their pointers never outlive what
    // they point to.
    std::vector<std::unique_ptr<TestPowerup>> powerups, deals;
    PowerupSystem::PowerupPoolProfile mainProfile, devilProfile;
    PowerupSystem::PowerupGenerator* generator = nullptr;
    ScoreCalculator* score = nullptr;
    AIController* ai = nullptr;
    CameraRig* rig = nullptr;
    std::shared_ptr<rs::AnimatorController> bannerController, chestAnimation;
    rs::Animator* banner = nullptr;
    MenuParts levelUp, devil;
    rs::Button* reroll = nullptr;
    rs::Button* leave = nullptr;
    ChestUIController* chest = nullptr;
    UI::PowerupWidget* chestWidget = nullptr;
    rs::Text* chestName = nullptr;
    rs::SpriteRenderer* chestPicture = nullptr;
    rs::Button* take = nullptr;
    rs::Button* chestLeave = nullptr;
    EndScreenUIC* endScreen = nullptr;
    rs::Button* quit = nullptr;
};

}  // namespace corvid::battletest
