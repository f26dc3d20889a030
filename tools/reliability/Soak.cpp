// The long-battle soak: the bot plays the real Battle scene with an invincible player for a whole battle (15
// minutes of battle time by default), headless and as fast as the machine allows, and prints each minute's
// resident memory and the number of copies in the object pool. Built in the sanitizer tree it runs under
// ASan, LSan and UBSan. It fails (exit 1) when resident memory grows by more than the allowed percentage
// from minute 5 to the end, or when the battle ends early.
//
//   runesiege_soak [--minutes N] [--seed S] [--max-growth PERCENT]
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "app/Autoplay.h"
#include "app/GameHost.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/player/PlayerController.h"
#include "game/shared/Health.h"
#include "game/shared/ObjectPooler.h"

namespace {

double ResidentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

long PooledCopies() {
    long copies = 0;
    if (corvid::ObjectPooler* pool = corvid::ObjectPooler::SharedInstance) {
        for (const auto& [tag, list] : pool->pooledObjectsDictionary) copies += static_cast<long>(list.size());
    }
    return copies;
}

long Copies(const char* tag) {
    corvid::ObjectPooler* pool = corvid::ObjectPooler::SharedInstance;
    return pool ? static_cast<long>(pool->GetAllPooledObjects(tag).size()) : 0;
}

}  // namespace

int main(int argc, char** argv) {
    int minutes = 15;
    unsigned long seed = 1;
    double maxGrowth = 5;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        if (a == "--minutes") minutes = std::atoi(argv[i + 1]);
        else if (a == "--seed") seed = std::strtoul(argv[i + 1], nullptr, 10);
        else if (a == "--max-growth") maxGrowth = std::atof(argv[i + 1]);
    }
    if (minutes < 6) minutes = 6;
    rs::Log::SetConsoleLevel(rs::LogLevel::Warning);
    rs::Random::Seed(seed);
    app::GameHost host(app::HostSettings{.headless = true, .simulateOnly = true});
    host.LoadContent();
    if (!host.runtime().LoadSceneNow("Battle")) return 1;
    app::AutoplayBot bot(host);

    std::printf("minute  resident MB  pool copies  small xp  merged xp\n");
    std::vector<double> resident(static_cast<std::size_t>(minutes) + 1, 0);
    long frame = 0;
    int minute = 0;
    while (minute < minutes) {
        if (frame >= 120) {
            // The holy shield switches invincibility off and on: set it again every frame.
            if (auto* p = corvid::Player::PlayerController::Instance.get()) {
                if (Health* h = p->GetComponent<Health>()) h->isInvincible = true;
            }
        }
        bot.Drive();
        host.runtime().Tick(1.0f / 60.0f);
        ++frame;
        if (bot.RunOver()) break;
        if (rs::Time::time() >= 60.0 * (minute + 1)) {
            ++minute;
            resident[static_cast<std::size_t>(minute)] = ResidentMegabytes();
            std::printf("%6d  %11.1f  %11ld  %8ld  %9ld\n", minute, resident[static_cast<std::size_t>(minute)],
                        PooledCopies(), Copies("pickups/xp_small"), Copies("pickups/xp_merged"));
            std::fflush(stdout);
        }
    }
    const app::AutoplayReport report = bot.Finish();
    if (minute < minutes) {
        std::printf("soak: the battle ended after %d minutes (%s); expected %d\n", minute, report.ending.c_str(),
                    minutes);
        return 1;
    }
    const double growth = (resident.back() - resident[5]) / resident[5] * 100;
    std::printf(
        "soak: %d minutes, %d kills, level %d; resident memory from minute 5 to %d: %+.1f %% (at most %+.1f %%)\n",
        minutes, report.kills, report.level, minutes, growth, maxGrowth);
    return growth <= maxGrowth ? 0 : 1;
}
