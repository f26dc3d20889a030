#pragma once
// The options of the runesiege program.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
    bool help = false;
    bool headless = false;
    std::optional<long> frames;         ///< stop after this many frames
    std::optional<double> seconds;      ///< stop after this much game time
    std::string scene = "TitleScreen";  ///< the first scene
    std::optional<std::uint64_t> seed;  ///< fixed seed of the random generator
    std::string assets;                 ///< the assets folder; empty: the built-in default
    std::string dataDir;                ///< the persistent-data folder; empty: the platform's
    std::string screenshot;             ///< write the picture to this PNG...
    double screenshotAt = 0;            ///< ...at this many seconds of game time
    bool dev = false;                   ///< development keys (debug builds only)
    bool autoplay = false;              ///< the bot plays the battle (implies --headless and the Battle scene)
    std::string report;                 ///< where the autoplay run's summary is written (JSON)
    std::optional<int> runs;            ///< with --autoplay: this many runs in a row from the title
    std::string character;              ///< the character for this run ("wick": assets/data/characters/wick)
    std::string gun;                    ///< the gun for this run ("pistol": assets/data/guns/pistol)
    std::string language;        ///< the language's column in the table ("en", "jp", "ch", "br"); empty: the stored one
    bool videos = false;         ///< the desktop's stand-in host plays rewarded videos and advertisements
    std::string replay;          ///< play this run journal back headless and check it
    std::string journal;         ///< where battles are recorded; empty: the data folder's run.journal
    bool noJournal = false;      ///< record no journal
    bool pressContinue = false;  ///< press the title's Continue as soon as it is offered
};

/// Parses argv; on a bad option returns nothing and fills `error`.
std::optional<Options> ParseCommandLine(const std::vector<std::string>& args, std::string& error);
/// The text of --help.
std::string HelpText();

}  // namespace app
