// The game while the player is elsewhere: the window losing the focus (or the app going to the background),
// fed through the same path as the window's own events, opens the battle's pause menu during combat and holds
// the music until the focus comes back.
#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "game/audio/AudioManager.h"
#include "game/battle/CombatState.h"
#include "game/battle/GameController.h"
#include "game/battle/PauseState.h"
#include "game/battle/PowerupMenuState.h"
#include "game/player/PlayerXP.h"
#include "game/ui/Panel.h"
#include "tests/support/LogProblems.h"
#include "tests/support/RealGame.h"

namespace corvid {
namespace {

// Builds SDL events by hand and feeds them to the host's input, then reads the outcome from the
// battle controller's current state, the pause menu panel, the time scale and the music source.
// The fixture brings a real Battle scene into combat with its music playing. One test then sends
// it away and back by three kinds of event, and the other does so while the level-up menu is open.
SDL_Event WindowEvent(SDL_WindowEventID what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = static_cast<Uint8>(what);
    return e;
}
// Application events carry their whole meaning in the type, so no other field of the zeroed event
// is filled.
SDL_Event AppEvent(SDL_EventType what) {
    SDL_Event e{};
    e.type = what;
    return e;
}

class BattleFocus : public ::testing::Test, protected rs::testing::RealGame {
protected:
    GameController* controller = nullptr;
    rs::AudioSource* music = nullptr;

    // Each fatal assertion here keeps the test body from running, so the tests use the controller
    // and music pointers without checking them again.
    void SetUp() override {
        ASSERT_TRUE(Load("Battle"));
        Play(2.0f);
        std::vector<GameController*> found;
        for (rs::Entity* root : scene().GetRootEntities()) root->GetComponentsInChildren(found);
        // Exactly one controller may exist, otherwise the first one found might not be the one
        // running the battle.
        ASSERT_EQ(found.size(), 1u);
        controller = found.front();
        ASSERT_TRUE(In<CombatState>());
        ASSERT_NE(Audio::AudioManager::Instance, nullptr);
        music = Audio::AudioManager::Instance->musicSource.get();
        ASSERT_NE(music, nullptr);
        ASSERT_TRUE(music->isPlaying()) << "the battle music plays during combat";
    }
    template <class S>
    bool In() {
        // Compares with the controller's own state object, so `controller` must be set before this
        // is called.
        return controller->CurrentState() == controller->GetState<S>();
    }
    bool PauseMenuShown() { return controller->pauseMenu->interactable(); }
};

TEST_F(BattleFocus, LosingTheFocusOpensThePauseMenuAndHoldsTheMusicUntilItComesBack) {
    struct Case {
        const char* what;
        SDL_Event away;
        SDL_Event back;
    } cases[] = {
        {"the window loses the focus", WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST),
         WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)},
        {"the window is minimised", WindowEvent(SDL_WINDOWEVENT_MINIMIZED), WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)},
        {"the app goes to the background", AppEvent(SDL_APP_WILLENTERBACKGROUND), AppEvent(SDL_APP_DIDENTERFOREGROUND)},
    };
    for (const Case& c : cases) {
        // On the second and third passes this also proves that the resume ending the previous pass
        // led back to combat.
        ASSERT_TRUE(In<CombatState>()) << c.what;
        host.input().Feed(c.away);
        Play(0.5f);
        EXPECT_TRUE(In<PauseState>()) << c.what;
        EXPECT_TRUE(PauseMenuShown()) << c.what;
        EXPECT_EQ(rs::Time::timeScale(), 0) << c.what;
        EXPECT_FALSE(music->isPlaying()) << c.what;

        // Back: the music goes on; the battle waits in the pause menu for the player.
        host.input().Feed(c.back);
        Play(0.2f);
        EXPECT_TRUE(music->isPlaying()) << c.what;
        EXPECT_TRUE(In<PauseState>()) << c.what;
        // Regaining the focus does not leave the pause menu, so the test resumes by hand; the next
        // case needs combat to start from.
        controller->GetState<PauseState>()->OnResume();
        Play(0.2f);
    }
    EXPECT_EQ(rs::testing::LogProblems(log), "");
}

TEST_F(BattleFocus, OutsideCombatTheMenuOnScreenStays) {
    // One point more than `XPToReach(2)` opens the level-up menu within the call itself: no frame
    // is played before the next assertion.
    controller->playerXP->GainXP(Player::PlayerXP::XPToReach(2) + 1);
    ASSERT_TRUE(In<PowerupMenuState>());
    host.input().Feed(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    Play(0.5f);
    EXPECT_TRUE(In<PowerupMenuState>()) << "the level-up choice is not replaced by the pause menu";
    EXPECT_FALSE(PauseMenuShown());
    // The music is held here too, although no pause menu opens, so the hold does not depend on the
    // pause state.
    EXPECT_FALSE(music->isPlaying());
    host.input().Feed(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    Play(0.1f);
    EXPECT_TRUE(music->isPlaying());
}

}  // namespace
}  // namespace corvid
