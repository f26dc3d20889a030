// The night as the bot lives it: plays the real Battle scene headless, as fast as the machine allows, and prints
// for each minute of battle time the most enemies alive at once and the level the player has reached, then the
// seconds between level-ups. With --shots it also writes pictures of the battle at the given seconds of battle
// time (night_MMSS.png in DIR), for looking at the crowd, the light and the ground in the minutes that matter.
//
//   runesiege_night [--seed S] [--minutes M] [--invincible] [--gather] [--shots DIR --at 60,300,600,840]
//
// --invincible keeps the player from dying (the hordes are then seen at their full size, whatever the bot's luck);
// without it the run ends where the bot falls. --gather widens the player's pickup reach over the whole screen,
// so every drop of the bot's kills is gathered: the level-ups then show what the night's experience is worth to a
// player who gathers well, apart from how well the bot gathers.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/Autoplay.h"
#include "app/GameHost.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/CircleCollider2D.h"
#include "game/battle/GameTimer.h"
#include "game/player/PlayerController.h"
#include "game/shared/Health.h"

namespace {

std::vector<double> ParseTimes(const std::string& list) {
    std::vector<double> times;
    std::size_t start = 0;
    while (start <= list.size()) {
        const std::size_t comma = list.find(',', start);
        const std::string item = list.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (!item.empty()) times.push_back(std::atof(item.c_str()));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return times;
}

std::string ShotName(double seconds) {
    char name[32];
    const int s = static_cast<int>(seconds);
    std::snprintf(name, sizeof name, "night_%02d%02d.png", s / 60, s % 60);
    return name;
}

}  // namespace

int main(int argc, char** argv) {
    unsigned long seed = 1;
    double minutes = 15;
    bool invincible = false;
    bool gather = false;
    std::string shots;
    std::vector<double> at;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool more = i + 1 < argc;
        if (a == "--seed" && more) seed = std::strtoul(argv[++i], nullptr, 10);
        else if (a == "--minutes" && more) minutes = std::atof(argv[++i]);
        else if (a == "--invincible") invincible = true;
        else if (a == "--gather") gather = true;
        else if (a == "--shots" && more) shots = argv[++i];
        else if (a == "--at" && more) at = ParseTimes(argv[++i]);
        else {
            std::fprintf(stderr, "runesiege_night: unknown or incomplete option %s\n", a.c_str());
            return 2;
        }
    }
    if (!shots.empty()) std::filesystem::create_directories(shots);
    rs::Log::SetConsoleLevel(rs::LogLevel::Warning);
    rs::Random::Seed(seed);
    app::GameHost host(
        app::HostSettings{.headless = true, .offscreenPicture = !shots.empty(), .simulateOnly = shots.empty()});
    if (!host.LoadContent()) return 1;
    if (!host.runtime().LoadSceneNow("Battle")) return 1;
    app::AutoplayBot bot(host);
    if (gather) {
        rs::Entity* reach = host.runtime().activeScene()->Find("Player/Pickupper");
        auto* area = reach ? reach->GetComponent<rs::CircleCollider2D>() : nullptr;
        if (!area) {
            std::fprintf(stderr, "runesiege_night: the Battle scene has no Player/Pickupper circle\n");
            return 1;
        }
        area->radius = 16;
        reach->SetActive(false);  // the shape is built when the collider comes on
        reach->SetActive(true);
    }

    // Only the pictures' frames are drawn: drawing every frame of a quarter of an hour would take far longer.
    host.render().drawEveryFrame = false;
    std::size_t nextShot = 0;
    long frame = 0;
    const corvid::GameTimer* timer = nullptr;
    while (true) {
        if (invincible && frame >= 120) {
            // The holy shield switches invincibility off and on: set it again every frame.
            if (auto* p = corvid::Player::PlayerController::Instance.get()) {
                if (Health* h = p->GetComponent<Health>()) h->isInvincible = true;
            }
        }
        if (!timer) timer = corvid::GameTimer::SharedInstance.get();
        const double battle = timer ? timer->timer : 0;
        // In combat, not under a level-up screen.
        if (!shots.empty() && nextShot < at.size() && battle >= at[nextShot] && rs::Time::timeScale() == 1) {
            const std::filesystem::path file = std::filesystem::path(shots) / ShotName(at[nextShot]);
            host.render().RenderFrame();
            if (!host.render().SaveScreenshot(file)) return 1;
            std::printf("picture at %.1f s of battle: %s\n", battle, file.c_str());
            std::fflush(stdout);
            ++nextShot;
        }
        bot.Drive();
        host.runtime().Tick(1.0f / 60.0f);
        bot.Record(0);
        ++frame;
        if (bot.RunOver()) break;
        if (battle >= minutes * 60) break;
    }
    const app::AutoplayReport report = bot.Finish();
    std::printf("seed %lu: %s after %.1f s, level %d, %d kills, most alive %d\n", seed, report.ending.c_str(),
                report.secondsSurvived, report.level, report.kills, report.maxActiveEnemies);
    std::printf("battle time   most alive  level-ups in it\n");
    for (std::size_t m = 0; m < report.maxActiveEnemiesByMinute.size(); ++m) {
        int ups = 0;
        for (double t : report.levelUpSeconds) ups += static_cast<std::size_t>(t / 60) == m;
        std::printf("%2zu:00-%2zu:00  %10d  %15d\n", m, m + 1, report.maxActiveEnemiesByMinute[m], ups);
    }
    std::printf("seconds between level-ups:");
    double last = 0;
    for (double t : report.levelUpSeconds) {
        std::printf(" %.0f", t - last);
        last = t;
    }
    std::printf("\n");
    return 0;
}
