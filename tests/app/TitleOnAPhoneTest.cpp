// The title screen as a phone plays it, in the real TitleScreen scene: a locked character or gun unlocked for a
// watched video (the desktop's stand-in host plays it; a repeated answer of the host grants nothing more; the
// unlock is written when the game goes to the background), and the back button going back one screen, asking
// before the game is left.
#include <gtest/gtest.h>

#include <SDL.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Entity.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/HostBridge.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/battle/PointsTracker.h"
#include "game/mobile/DesktopHost.h"
#include "game/mobile/MsgLib.h"
#include "game/progression/SaveSystem.h"
#include "game/title/TitleScreenController.h"
#include "game/title/TitleStates.h"
#include "game/title/Unlockable.h"
#include "game/title/UnlockablesManager.h"
#include "game/ui/Panel.h"
#include "tests/support/LogProblems.h"
#include "tests/support/RealGame.h"

namespace corvid {
namespace {

using namespace TitleScreen;

class TitleOnAPhone : public ::testing::Test, protected rs::testing::RealGame {
protected:
    mobile::DesktopHost stand_in;
    TitleScreenController* title = nullptr;

    ~TitleOnAPhone() override {
        rs::HostBridge::SetCurrent(nullptr);
        rs::Time::setTimeScale(1);
        PointsTracker::SetPts(0);
        SaveSystem::data.reset();
    }

    /// The title scene with `videos` (the stand-in host) or without a host, played until the main menu arms.
    void Open(bool videos) {
        rs::HostBridge::SetCurrent(videos ? &stand_in : nullptr);
        ASSERT_TRUE(Load("TitleScreen"));
        title = FindInScene<TitleScreenController>();
        ASSERT_NE(title, nullptr);
        Play(1.0f);
        ASSERT_TRUE(In<TitleMainMenuState>());
    }
    template <class S>
    bool In() {
        return dynamic_cast<S*>(title->CurrentState()) != nullptr;
    }
    rs::Entity* Find(const std::string& path) {
        rs::Entity* e = scene().Find(path);
        if (!e) e = host.runtime().lastingScene().Find(path);
        EXPECT_NE(e, nullptr) << path;
        return e;
    }
    /// A finger down and up on the middle of an interface element that is on screen.
    void Tap(const std::string& path) {
        rs::Entity* e = Find(path);
        ASSERT_NE(e, nullptr);
        ASSERT_TRUE(e->activeInHierarchy()) << path << " is not on screen";
        const rs::Vec2 at = e->GetComponent<rs::RectTransform>()->screenRect().center();
        host.Touch(1, rs::InputSystem::TouchPhase::Began, at);
        Play(2.0f / 60);
        host.Touch(1, rs::InputSystem::TouchPhase::Ended, at);
        Play(0.5f);
    }
    /// The phone's back button, pressed and let go.
    void Back() {
        host.input().InjectKey(SDL_SCANCODE_AC_BACK, true);
        Play(2.0f / 60);
        host.input().InjectKey(SDL_SCANCODE_AC_BACK, false);
        Play(0.5f);
    }
    std::string BoxText() {
        MsgLib* box = MsgLib::Instance();
        return box && box->Showing() ? box->MsgText->text : "(no box)";
    }
    Unlockable& Ash() { return *title->characterUnlocker->unlockables[0]; }
    std::string ReadSave() const {
        std::ifstream in(dataDir.path() / SaveSystem::kFileName);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    bool Visible(const std::string& path) { return Find(path)->activeInHierarchy(); }
};

constexpr const char* kAsh = "Canvas/SelectPanel/Characters/ash";

TEST_F(TitleOnAPhone, AWatchedVideoUnlocksTheChosenCharacterOnceAndTakesNoPoints) {
    Open(true);
    PointsTracker::SetPts(150);
    Tap("Canvas/Menu/Play");
    Tap(kAsh);
    ASSERT_TRUE(Visible(std::string(kAsh) + "/Unlock")) << "the price is offered";
    ASSERT_TRUE(Visible(std::string(kAsh) + "/Video")) << "and the video beside it";

    Tap(std::string(kAsh) + "/Video");
    EXPECT_EQ(stand_in.rewardedShown, 1);
    EXPECT_EQ(BoxText(), MsgLib::kWaiting);
    EXPECT_TRUE(Ash().IsLocked()) << "nothing before the video has played";
    Play(stand_in.rewardedSeconds + 0.5f);

    EXPECT_FALSE(Ash().IsLocked());
    EXPECT_TRUE(Ash().toggle->isOn) << "the unlocked character is the choice";
    EXPECT_EQ(PointsTracker::pts(), 150) << "a video costs no points";
    EXPECT_FALSE(Visible(std::string(kAsh) + "/Video"));
    EXPECT_EQ(BoxText(), MsgLib::kSuccess);
    EXPECT_EQ(log.CountOf("视频解锁成功"), 1);

    // The host says it again, and late: nothing more is granted.
    stand_in.Post({"AndroidCustomAPI", "OnReward", "UnC"});
    Play(1.0f);
    EXPECT_EQ(log.CountOf("视频解锁成功"), 1);
    EXPECT_TRUE(log.Contains(rs::LogLevel::Warning, "is dropped")) << "and the game says why";
    log.Clear();

    Tap("MessageBox/Box/Close");
    Play(1.0f);
    EXPECT_EQ(rs::Time::timeScale(), 1);
    // The phone sends the game to the background before the loadout screen is left: the unlock is written.
    SDL_Event away{};
    away.type = SDL_APP_WILLENTERBACKGROUND;
    host.input().Feed(away);
    EXPECT_NE(ReadSave().find(R"("characterUnlocks":{"unlocks":[true,false,false]})"), std::string::npos) << ReadSave();
    EXPECT_EQ(rs::testing::LogProblems(log), "");
}

TEST_F(TitleOnAPhone, AVideoClosedEarlyUnlocksNothing) {
    Open(true);
    Tap("Canvas/Menu/Play");
    Tap("Canvas/SelectPanel/Guns/blaster");
    Tap("Canvas/SelectPanel/Guns/blaster/Video");
    Play(1.0f);
    Tap("AndroidCustomAPI/VideoScreen/Close");
    Play(53.0f);
    EXPECT_EQ(BoxText(), MsgLib::kTimeout);
    EXPECT_TRUE(title->gunUnlocker->unlockables[0]->IsLocked());
    EXPECT_EQ(log.CountOf("视频解锁成功"), 0);
}

TEST_F(TitleOnAPhone, BackClosesTheVideosMessageBoxBeforeItLeavesTheScreen) {
    Open(true);
    Tap("Canvas/Menu/Play");
    Tap(kAsh);
    Tap(std::string(kAsh) + "/Video");
    Tap("AndroidCustomAPI/VideoScreen/Close");
    ASSERT_EQ(BoxText(), MsgLib::kWaiting);
    Back();
    EXPECT_EQ(BoxText(), "(no box)") << "the waiting is given up";
    EXPECT_TRUE(In<LoadoutSelectState>()) << "the loadout screen stays";
    Play(1.0f);
    EXPECT_EQ(rs::Time::timeScale(), 1);
    Back();
    EXPECT_TRUE(In<TitleMainMenuState>()) << "the next back leaves the screen";
    EXPECT_TRUE(Ash().IsLocked());
}

TEST_F(TitleOnAPhone, WithoutAHostForVideosOnlyThePriceIsOffered) {
    Open(false);
    Tap("Canvas/Menu/Play");
    Tap(kAsh);
    EXPECT_TRUE(Visible(std::string(kAsh) + "/Unlock"));
    EXPECT_FALSE(Visible(std::string(kAsh) + "/Video"));
}

TEST_F(TitleOnAPhone, TheBackButtonGoesBackOneScreen) {
    Open(false);
    struct Step {
        const char* open;  // the button that opens the screen, from the main menu
        const char* then;  // a second button from there, or nullptr
        bool (TitleOnAPhone::*landsIn)();
        const char* name;
    };
    const Step steps[] = {
        {"Canvas/Menu/Play", nullptr, &TitleOnAPhone::In<TitleMainMenuState>, "loadout -> main menu"},
        {"Canvas/Menu/Play", "Canvas/SelectPanel/Runes", &TitleOnAPhone::In<LoadoutSelectState>, "runes -> loadout"},
        {"Canvas/Menu/Options", nullptr, &TitleOnAPhone::In<TitleMainMenuState>, "options -> main menu"},
        {"Canvas/Menu/Language", nullptr, &TitleOnAPhone::In<TitleMainMenuState>, "language -> main menu"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        title->ChangeState<TitleMainMenuState>();
        Play(0.5f);
        Tap(step.open);
        if (step.then) Tap(step.then);
        Back();
        EXPECT_TRUE((this->*step.landsIn)());
    }
    EXPECT_FALSE(host.runtime().quitRequested());
}

TEST_F(TitleOnAPhone, BackOnTheMainMenuAsksBeforeLeaving) {
    Open(false);
    Back();
    ASSERT_TRUE(title->quitConfirmPanel->interactable()) << "the question is up";
    EXPECT_FALSE(title->mainMenuPanel->interactable()) << "the menu under it stands still";
    Back();  // a second back answers "stay"
    EXPECT_FALSE(title->quitConfirmPanel->interactable());
    EXPECT_TRUE(title->mainMenuPanel->interactable());
    EXPECT_TRUE(In<TitleMainMenuState>());

    Back();
    Tap("Canvas/QuitConfirm/Box/Stay");
    EXPECT_FALSE(host.runtime().quitRequested());
    EXPECT_TRUE(title->mainMenuPanel->interactable());

    Back();
    Tap("Canvas/QuitConfirm/Box/Leave");
    EXPECT_TRUE(host.runtime().quitRequested());
    EXPECT_EQ(rs::testing::LogProblems(log), "");
}

}  // namespace
}  // namespace corvid
