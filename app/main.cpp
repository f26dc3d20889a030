// The runesiege program: reads the command line, makes the runtime and its services, loads the first scene
// and runs frames until the game quits or the requested number of frames or seconds has passed.
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "app/CommandLine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/data/Assets.h"
#include "engine/data/JsonSceneSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/DataFolder.h"

namespace {
constexpr float kFrameSeconds = 1.0f / 60.0f;

int Run(const app::Options& options) {
    if (options.seed) {
        rs::Random::Seed(*options.seed);
    } else {
        rs::Random::SeedFromClock();
    }
    if (!options.assets.empty()) rs::Assets::SetRoot(options.assets);
    if (!options.dataDir.empty()) rs::DataFolder::SetDataDir(options.dataDir);

    rs::Runtime runtime;
    rs::JsonSceneSource scenes;
    runtime.SetSceneSource(&scenes);
    // Services in frame order: input first; the rest hook into their own phases.
    rs::InputSystem input(rs::InputSystem::Options{.useSDL = !options.headless});
    rs::AudioSystem audio(rs::AudioSystem::Options{.openDevice = !options.headless});
    runtime.AddSystem(input);
    runtime.AddSystem(audio);
    if (!runtime.LoadSceneNow(options.scene)) return 1;

    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    long frame = 0;
    while (!runtime.quitRequested()) {
        if (options.frames && frame >= *options.frames) break;
        if (options.seconds && rs::Time::unscaledTime() >= *options.seconds) break;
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
    runtime.RaiseQuitting();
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
