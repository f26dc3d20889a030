// The runesiege program: reads the command line, makes the game's services (GameHost), loads the first scene
// and runs frames until the game quits or the requested number of frames or seconds has passed.
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameHost.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/data/Assets.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Resources.h"

namespace {
constexpr float kFrameSeconds = 1.0f / 60.0f;

int Run(const app::Options& options) {
    if (options.seed) {
        rs::Random::Seed(*options.seed);
    } else {
        rs::Random::SeedFromClock();
    }
    if (!options.assets.empty()) {
        rs::Assets::SetRoot(options.assets);
        rs::Resources::SetRoot(options.assets);
    }
    if (!options.dataDir.empty()) rs::DataFolder::SetDataDir(options.dataDir);

    app::HostSettings settings;
    settings.headless = options.headless;
    settings.offscreenPicture = !options.screenshot.empty();
    app::GameHost host(settings);
    host.LoadContent();  // what is missing is logged; the game still runs
    if (!options.screenshot.empty()) host.render().ScheduleScreenshot(options.screenshot, options.screenshotAt);
    if (!host.runtime().LoadSceneNow(options.scene)) return 1;

    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    long frame = 0;
    rs::Runtime& runtime = host.runtime();
    while (!runtime.quitRequested()) {
        if (options.frames && frame >= *options.frames) break;
        if (options.seconds && rs::Time::unscaledTime() >= *options.seconds) break;
        // A screenshot run ends once the picture is written.
        if (!options.screenshot.empty() && !host.render().screenshotPending() && options.headless) break;
        float dt = kFrameSeconds;
        if (!options.headless) {
            // A window's game runs on the wall clock; headless runs go as fast as the machine allows.
            std::this_thread::sleep_until(last + std::chrono::duration<float>(kFrameSeconds));
            const auto now = Clock::now();
            dt = std::chrono::duration<float>(now - last).count();
            last = now;
        }
        runtime.Tick(dt);
        ++frame;
    }
    return 0;
}
}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    const auto options = app::ParseCommandLine(args, error);
    if (!options) {
        std::fprintf(stderr, "runesiege: %s\n", error.c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(app::HelpText().c_str(), stdout);
        return 0;
    }
    return Run(*options);
}
