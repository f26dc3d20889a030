// The runesiege program: reads the command line, makes the game's services (GameHost), loads the first scene
// and runs frames until the game quits or the requested number of frames or seconds has passed.
#include <unistd.h>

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
#include "app/RunJournal.h"
#include "app/TitleAutoplay.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/data/Assets.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/LogFile.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Resources.h"
#include "engine/platform/TextFile.h"
#include "engine/ui/Button.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/PointsTracker.h"
#include "game/localization/LanguageSetter.h"
#include "game/localization/LocalizationSystem.h"
#include "game/player/CharacterData.h"
#include "game/progression/Loadout.h"
#include "game/progression/SaveSystem.h"
#include "game/shared/Health.h"
#include "game/title/ContinueButton.h"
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

/// Writes `json` to the report file of --report (when there is one); false (logged) when it cannot.
bool WriteReport(const app::Options& options, const std::string& json) {
    if (options.report.empty()) return true;
    std::string error;
    if (rs::TextFile::WriteAtomic(options.report, json + "\n", &error)) return true;
    rs::Log::Error("The report could not be written: " + error);
    return false;
}

/// --replay: plays a journal back headless, in a scratch data folder of its own unless --data-dir names one (a
/// replay writes what the battle writes: its end saves the points). Exit 0 when it ended in the state it
/// recorded, 1 when a state differed (the error names the frame), 2 when the journal was refused.
int RunReplay(const app::Options& options) {
    std::string error;
    const std::optional<rs::JournalContents> contents = rs::JournalFile::Read(options.replay, &error);
    std::optional<app::JournalStart> start;
    if (contents) {
        start = app::JournalStart::FromJson(contents->header, &error);
        if (!start) error = options.replay + ": " + error;
    }
    if (!start) {
        std::fprintf(stderr, "runesiege: the journal cannot be replayed: %s\n", error.c_str());
        app::ReplayResult refused;
        refused.error = error;
        WriteReport(options, refused.ToJson());
        return 2;
    }
    if (start->build != app::GameBuild()) {
        rs::Log::Warning("Run journal: " + options.replay + " was recorded by " + start->build + ", this is " +
                         app::GameBuild() + "; the replay may differ");
    }
    std::filesystem::path scratch;
    if (options.dataDir.empty()) {
        std::error_code ec;
        scratch = std::filesystem::temp_directory_path(ec) / ("runesiege-replay-" + std::to_string(::getpid()));
        std::filesystem::create_directories(scratch, ec);
        rs::DataFolder::SetDataDir(scratch.string());
    }
    int code = 0;
    {
        const std::unique_ptr<rs::HostBridge> appHost = app::MakeHost(false);
        rs::HostBridge::SetCurrent(appHost.get());
        app::HostSettings settings;
        settings.headless = true;
        settings.simulateOnly = true;
        settings.width = static_cast<int>(start->screenWidth);
        settings.height = static_cast<int>(start->screenHeight);
        app::GameHost host(settings);
        host.LoadContent();
        corvid::SaveSystem::Load();
        app::JournalReplay replay(host);
        app::ReplayResult result;
        if (!replay.Open(options.replay, &error)) {
            result.error = error;
            code = 2;
        } else {
            result = replay.Run();
            code = result.ok ? 0 : 1;
        }
        const std::string json = result.ToJson();
        std::printf("%s\n", json.c_str());
        if (!WriteReport(options, json) && code == 0) code = 1;
        rs::HostBridge::SetCurrent(nullptr);
    }
    if (!scratch.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(scratch, ec);
    }
    return code;
}

/// The title's Continue was pressed: the journal is played to its end at full speed, without a picture, and
/// the battle is the player's again at the moment it was cut off; the journal goes on from there.
void ContinueBattle(app::GameHost& host, const app::Options& options) {
    app::JournalRecorder* recorder = host.recorder();
    if (!recorder) return;
    app::JournalReplay replay(host);
    std::string error;
    if (!replay.Open(recorder->file(), &error)) {
        rs::Log::Warning("Run journal: the battle cannot be continued: " + error);
        return;
    }
    host.render().SetDrawingHeld(true);
    const app::ReplayResult result = replay.Run();
    host.render().SetDrawingHeld(false);
    if (result.ok) {
        recorder->GoOn(result.wholeBytes, result.frames);
    } else {
        // The battle goes on as the replay left it, unrecorded; the journal is kept for a report.
        const std::filesystem::path aside = rs::TextFile::KeepAside(recorder->file());
        rs::Log::Warning("Run journal: the continued battle differs from the one recorded (" + result.error +
                         "); the journal is kept as " + aside.string());
    }
    WriteReport(options, result.ToJson());
}

/// --continue: taps the title's Continue button, as a player would, once the main menu shows it.
void PressContinueWhenOffered(app::GameHost& host) {
    rs::Scene* scene = host.runtime().activeScene();
    if (!scene || scene->name() != "TitleScreen" || rs::Time::frameCount() % 15 != 0) return;
    std::vector<corvid::TitleScreen::ContinueButton*> found;
    for (rs::Entity* root : scene->GetRootEntities()) root->GetComponentsInChildren(found);
    for (corvid::TitleScreen::ContinueButton* c : found) {
        const auto* rect = c->entity().GetComponent<rs::RectTransform>();
        if (!rect || !c->button || !c->button->IsInteractable() || !c->entity().activeInHierarchy()) continue;
        const rs::Vec2 at = rect->screenRect().center();
        host.Pointer(9, app::PointerPhase::Down, at);
        host.Pointer(9, app::PointerPhase::Up, at);
    }
}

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
    if (!options.replay.empty()) {
        if (!options.assets.empty()) {
            rs::Assets::SetRoot(options.assets);
            rs::Resources::SetRoot(options.assets);
        }
        if (!options.dataDir.empty()) rs::DataFolder::SetDataDir(options.dataDir);
        return RunReplay(options);
    }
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
            std::fprintf(stderr, "runesiege: the screenshot %s cannot be written (%s)\n", options.screenshot.c_str(),
                         why.c_str());
            return 1;
        }
    }

    Health::devKeyEnabled = options.dev;
    // The host goes after the game's services (declared first, destroyed last).
    const std::unique_ptr<rs::HostBridge> appHost = app::MakeHost(options.videos);
    rs::HostBridge::SetCurrent(appHost.get());
    std::unique_ptr<app::RecordingHost> recordedHost;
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
    // Every battle is recorded, so that one the phone cuts off can be continued.
    std::unique_ptr<app::JournalRecorder> recorder;
    // The recorded host is put away before the recorder it tells goes.
    struct HostBack {
        rs::HostBridge* host;
        ~HostBack() { rs::HostBridge::SetCurrent(host); }
    } hostBack{appHost.get()};
    const std::filesystem::path journal = !options.journal.empty() ? std::filesystem::path(options.journal)
                                          : rs::DataFolder::Path().empty()
                                              ? std::filesystem::path{}
                                              : rs::DataFolder::File(app::kJournalFileName);
    if (!options.noJournal && !journal.empty()) {
        recorder = std::make_unique<app::JournalRecorder>(host, journal);
        if (appHost) {
            recordedHost = std::make_unique<app::RecordingHost>(*appHost, *recorder);
            rs::HostBridge::SetCurrent(recordedHost.get());
        }
        // A battle the game was cut off in is offered on the title (a damaged journal is kept aside, and said).
        if (!options.autoplay && options.scene == "TitleScreen") {
            corvid::TitleScreen::ContinueOffer::available = app::JournalCanContinue(journal);
        }
    }
    if (!options.screenshot.empty()) host.render().ScheduleScreenshot(options.screenshot, options.screenshotAt);
    if (!options.character.empty()) {
        corvid::Loadout::CharacterSelection =
            rs::Assets::Load<corvid::Player::CharacterData>("characters/" + options.character);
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
    if (recorder) recorder->Close();
    if (options.screenshot.empty()) return result;
    if (host.render().screenshotPending()) {
        std::fprintf(stderr, "runesiege: the screenshot %s was not taken: the run ended after %.2f s, before --at %g\n",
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
        if (options.pressContinue) PressContinueWhenOffered(host);
        runtime.Tick(dt);
        ++frame;
        if (corvid::TitleScreen::ContinueOffer::requested) {
            corvid::TitleScreen::ContinueOffer::requested = false;
            ContinueBattle(host, options);
            last = Clock::now();  // the replay's time is not the player's
        }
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
