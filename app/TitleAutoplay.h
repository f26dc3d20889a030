#pragma once
// The autoplay bot between runs, and the loop of many runs: `--autoplay --runs N` starts at the title and plays
// N runs in a row through the real scenes, by taps and holds exactly as a finger would. On the title the bot
// buys what it can (rune levels first, the cheapest open one each time, then the cheapest character or gun),
// selects in every rune row its rune with the most levels, takes the character with the most hit points and the
// gun with the most damage a second, and starts; the battle bot plays the battle; at its end the bot taps back
// to the title.
#include <memory>
#include <string>
#include <vector>

#include "app/Autoplay.h"
#include "app/CommandLine.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace rs {
class Entity;
}
namespace corvid::TitleScreen {
class TitleScreenController;
}

namespace app {

class GameHost;

/// One run of a series: the loadout taken into it and how it went.
struct RunRecord {
    int run = 0;
    std::string character;
    std::string gun;
    /// "runes/sword_sharpen:2", in the order they were applied.
    std::vector<std::string> runes;
    /// The balance on reaching the title, after buying, and when the run's score had been added.
    int pointsBefore = 0;
    int pointsSpent = 0;
    int pointsAfter = 0;
    AutoplayReport battle;
};

class TitleBot {
public:
    explicit TitleBot(GameHost& host) : _host(host) {}

    /// One frame of the bot on the title screen; call before each frame while the title is the scene.
    void Drive();
    /// Whether the bot pressed the loadout's start button (and the record below is filled).
    bool started() const { return _phase == Phase::Started; }
    /// The loadout and the spending of this visit of the title.
    const RunRecord& record() const { return _record; }
    /// A new visit of the title: the bot starts over with the main menu.
    void Reset();

private:
    enum class Phase { MainMenu, Loadout, Runes, Unlocks, Started };
    corvid::TitleScreen::TitleScreenController* Controller();
    /// A finger's tap on a widget (down and up at its centre), through the interface.
    static void Tap(rs::Entity& widget);
    /// Buys or chooses on the rune screen; false once there is nothing left to do there.
    bool RuneStep();
    /// Buys on the loadout screen; false once there is nothing left to buy.
    bool UnlockStep();
    void ChooseLoadoutAndStart();
    void Wait(float seconds);

    GameHost& _host;
    rs::Ref<corvid::TitleScreen::TitleScreenController> _controller;
    Phase _phase = Phase::MainMenu;
    RunRecord _record;
    bool _recordedBefore = false;
    double _waitUntil = 0;
    /// A finger holding a rune: where, and until when.
    bool _holding = false;
    rs::Vec2 _holdAt{};
    double _holdUntil = 0;
};

/// Plays `options.runs` runs from the title, prints each run as it ends and writes the whole series (JSON) to
/// `options.report`. The program's exit code.
int RunAutoplaySeries(GameHost& host, const Options& options);

}  // namespace app
