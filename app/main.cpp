// The runesiege program: reads the command line, makes the game's services (GameHost), loads the first scene
// and runs frames until the game quits or the requested number of frames or seconds has passed.
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#ifdef __ANDROID__
#include <SDL_main.h>  // the activity calls the game's main as SDL_main
#endif

#include "app/Autoplay.h"
#include "app/CommandLine.h"
#include "app/GameHost.h"
#include "app/HostSetup.h"
#include "app/Product.h"
#include "app/TitleAutoplay.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/data/Assets.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/LogFile.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Resources.h"
#include "engine/platform/TextFile.h"
#include "engine/ui/FontLibrary.h"
#include "game/battle/PointsTracker.h"
#include "game/localization/LanguageSetter.h"
#include "game/localization/LocalizationSystem.h"
#include "game/player/CharacterData.h"
#include "game/progression/Loadout.h"
#include "game/progression/SaveSystem.h"
#include "game/shared/Health.h"
#include "game/weapons/GunData.h"

namespace {
constexpr float kFrameSeconds = 1.0f / 60.0f;
// The most real seconds an ended run takes from its ending to the title screen.
constexpr double kEndScreenSeconds = 30;

int RunAutoplay(app::GameHost& host, const app::Options& options) {
    app::AutoplayBot bot(host);
    rs::Runtime& runtime = host.runtime();
    const double limit = options.seconds.value_or(15 * 60 + 30);
    // A run that ends goes on through its end screen to the title, which writes the save file; a run cut at
    // --seconds before its end saves nothing, as a player who quits mid-battle.
    double endBy = -1;
    while (!runtime.quitRequested()) {
        if (endBy < 0 && rs::Time::unscaledTime() >= limit) break;
        if (options.frames && bot.Finish().frames >= *options.frames) break;
        bot.Drive();
        const auto start = std::chrono::steady_clock::now();
        runtime.Tick(kFrameSeconds);
        bot.Record(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        // Asked on every frame of the ending too: each look takes the figures again, so the kills and the
        // experience of the ending's last frames count in the report as they do in the score that is saved.
        const bool over = bot.RunOver();
        if (endBy < 0 && over) endBy = rs::Time::unscaledTime() + kEndScreenSeconds;
        if (endBy >= 0 && (bot.BackAtTitle() || rs::Time::unscaledTime() >= endBy)) break;
    }
    app::AutoplayReport report = bot.Finish();
    report.character = options.character;
    report.gun = options.gun;
    const std::string json = report.ToJson();
    std::printf("%s\n", json.c_str());
    if (!options.report.empty()) {
        std::string error;
        if (!rs::TextFile::WriteAtomic(options.report, json + "\n", &error)) {
            rs::Log::Error("The autoplay report could not be written: " + error);
            return 1;
        }
    }
    return 0;
}

/// Plays in the language of `code` from now on and keeps the choice, as the title screen's language buttons do
/// (the title scene reads it back when it starts; the battle keeps the language it finds).
void UseLanguage(const std::string& code) {
    using corvid::UI::LocalizationSystem;
    for (int i = 0; i < 4; ++i) {
        const auto language = static_cast<LocalizationSystem::Language>(i);
        if (LocalizationSystem::Code(language) != code) continue;
        LocalizationSystem::language = language;
        rs::Preferences::SetInt(corvid::UI::LanguageSetter::kPreferenceKey, i);
    }
}

int RunFrames(app::GameHost& host, const app::Options& options);

/// Whether `file` can be written, found out by opening it for appending (a file made for the test is
/// removed).
bool CanWrite(const std::filesystem::path& file, std::string& why) {
    std::error_code ec;
    const bool existed = std::filesystem::exists(file, ec);
    errno = 0;
    std::ofstream out(file, std::ios::app | std::ios::binary);
    if (!out.is_open()) {
        why = errno ? std::strerror(errno) : "it cannot be opened";
        return false;
    }
    out.close();
    if (!existed) std::filesystem::remove(file, ec);
    return true;
}

int Run(const app::Options& options) {
    // Before anything reads or writes the settings.
    rs::DataFolder::SetApplicationName(app::kProductName);
    if (options.seed) {
        rs::Random::Seed(*options.seed);
    } else {
        rs::Random::SeedFromClock();
    }
#ifdef __ANDROID__
    // Inside the APK (android/pack-assets.sh): SDL reads relative paths from the app's assets.
    rs::Assets::SetRoot("assets");
    rs::Resources::SetRoot("assets");
    rs::Resources::SetBakedRoot("baked");
#endif
    if (!options.assets.empty()) {
        rs::Assets::SetRoot(options.assets);
        rs::Resources::SetRoot(options.assets);
    }
    if (!options.dataDir.empty()) rs::DataFolder::SetDataDir(options.dataDir);
    rs::LogFile::RouteToSystemLog();
    // The last games' log beside the settings, for a player's report (headless runs print theirs).
    if (!options.headless) {
        if (const auto folder = rs::DataFolder::Path(); !folder.empty()) rs::LogFile::Open(folder / "runesiege.log");
    }
    if (!options.language.empty()) UseLanguage(options.language);

    if (!options.headless) {
        std::string why;
        if (!rs::Platform::HasDisplay(&why)) {
            std::fprintf(stderr,
                         "runesiege: there is no display for the game's window (%s); add --headless to run "
                         "without one\n",
                         why.c_str());
            return 1;
        }
    }
    if (!options.screenshot.empty()) {
        std::string why;
        if (!CanWrite(options.screenshot, why)) {
            std::fprintf(stderr, "runesiege: the screenshot %s cannot be written (%s)\n",
                         options.screenshot.c_str(), why.c_str());
            return 1;
        }
    }

    Health::devKeyEnabled = options.dev;
    // The host goes after the game's services (declared first, destroyed last).
    const std::unique_ptr<rs::HostBridge> appHost = app::MakeHost(options.videos);
    rs::HostBridge::SetCurrent(appHost.get());
    app::HostSettings settings;
    settings.headless = options.headless;
    settings.offscreenPicture = !options.screenshot.empty();
    // An autoplay run without a picture only simulates: no render list is built.
    settings.simulateOnly = options.headless && options.autoplay && options.screenshot.empty();
    app::GameHost host(settings);
#ifdef __ANDROID__
    host.ui().fonts().UsePackagedCollection(rs::FontLibrary::kPackagedCollection);
#endif
    host.LoadContent();  // what is missing is logged; the game still runs
    if (!options.screenshot.empty()) host.render().ScheduleScreenshot(options.screenshot, options.screenshotAt);
    if (!options.character.empty()) {
        corvid::Loadout::CharacterSelection = rs::Assets::Load<corvid::Player::CharacterData>("characters/" + options.character);
        if (!corvid::Loadout::CharacterSelection) return 2;
    }
    if (!options.gun.empty()) {
        corvid::Loadout::GunSelection = rs::Assets::Load<corvid::GunData>("guns/" + options.gun);
        if (!corvid::Loadout::GunSelection) return 2;
    }
    if (options.autoplay) {
        // The bot starts where a player's run starts: with the save file read, as the title screen reads it.
        corvid::SaveSystem::Load();
        corvid::PointsTracker::SetPts(corvid::SaveSystem::data->points);
    }
    if (!host.runtime().LoadSceneNow(options.scene)) return 1;
    const int result = options.runs       ? app::RunAutoplaySeries(host, options)
                       : options.autoplay ? RunAutoplay(host, options)
                                          : RunFrames(host, options);
    if (options.screenshot.empty()) return result;
    if (host.render().screenshotPending()) {
        std::fprintf(
            stderr,
            "runesiege: the screenshot %s was not taken: the run ended after %.2f s, before --at %g\n",
            options.screenshot.c_str(), rs::Time::unscaledTime(), options.screenshotAt);
        return 1;
    }
    return host.render().screenshotFailed() ? 1 : result;  // the failure is logged where it happened
}

int RunFrames(app::GameHost& host, const app::Options& options) {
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
