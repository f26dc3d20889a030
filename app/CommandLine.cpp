/*
 * Turns the program's arguments into an Options value, or into nothing plus an error text for the
 * user. One pass over the arguments fills the fields in the order given, so a repeated option
 * keeps its last value, and the first bad option ends the parse. Checks that involve several
 * options wait until the pass is over, which makes them independent of the order typed. The help
 * text is a separate literal that the parser never reads, so a new option has to be added in both
 * places.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace app {
namespace {
// Reads a number only if it takes up the whole text, so "12x" and "" both fail. A failed
// floating-point read may still have written to `out`; callers must go by the result.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    if constexpr (std::is_floating_point_v<T>) {
        char* stop = nullptr;
        out = static_cast<T>(std::strtod(text.c_str(), &stop));
        // strtod stops at the first character it can't use, hence the comparison with `end`. Empty
        // text needs its own test because there `stop` equals `end` without any digits read. The
        // finite test turns away "nan", "inf" and overflows such as "1e999", which strtod accepts.
        return !text.empty() && stop == end && std::isfinite(out);
    } else {
        // from_chars reports a value too large for T as an error instead of wrapping it, takes no
        // leading spaces or plus sign, and refuses a minus sign when T is unsigned.
        auto [ptr, ec] = std::from_chars(text.data(), end, out);
        return ec == std::errc() && ptr == end;
    }
}
// Formats seconds for an error message; %g drops trailing zeros, so 90.0 reads "90" and 2.5 reads
// "2.5".
std::string Seconds(double s) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", s);
    return text;
}
}  // namespace

std::optional<Options> ParseCommandLine(const std::vector<std::string>& args, std::string& error) {
    Options o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as the current option's value. It advances the loop's own `i`,
        // so the value isn't then read as an option. Whatever follows is taken, even text that
        // begins with dashes.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            // Parsing goes on after this, so a bad option later on the line still gives an error.
            o.help = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--dev") {
            o.dev = true;
        } else if (a == "--videos") {
            o.videos = true;
        } else if (a == "--replay") {
            if (!value(o.replay)) return std::nullopt;
            o.headless = true;
        } else if (a == "--journal") {
            if (!value(o.journal)) return std::nullopt;
        } else if (a == "--no-journal") {
            o.noJournal = true;
        } else if (a == "--continue") {
            o.pressContinue = true;
        } else if (a == "--autoplay") {
            o.autoplay = true;
            o.headless = true;
            // Replaces a scene named earlier on the line; a --scene that comes later replaces this
            // one in turn.
            o.scene = "Battle";
        } else if (a == "--runs") {
            int n = 0;
            if (!value(v)) return std::nullopt;
            // "0" fails the range test, and "2.5" fails to parse because the integer read stops at
            // the point.
            if (!ParseNumber(v, n) || n < 1) {
                error = "--runs needs a whole number of runs (1 or more), not \"" + v + "\"";
                return std::nullopt;
            }
            o.runs = n;
        } else if (a == "--report") {
            if (!value(o.report)) return std::nullopt;
        } else if (a == "--character") {
            if (!value(o.character)) return std::nullopt;
        } else if (a == "--gun") {
            if (!value(o.gun)) return std::nullopt;
        } else if (a == "--language") {
            if (!value(v)) return std::nullopt;
            if (v != "en" && v != "jp" && v != "ch" && v != "br") {
                error = "--language needs one of en, jp, ch, br, not \"" + v + "\"";
                return std::nullopt;
            }
            o.language = v;
        } else if (a == "--frames") {
            long n = 0;
            if (!value(v)) return std::nullopt;
            // Zero is accepted, and since the field is optional it stays distinct from no limit
            // given.
            if (!ParseNumber(v, n) || n < 0) {
                error = "--frames needs a whole number of frames, not \"" + v + "\"";
                return std::nullopt;
            }
            o.frames = n;
        } else if (a == "--seconds") {
            double s = 0;
            if (!value(v)) return std::nullopt;
            if (!ParseNumber(v, s) || s < 0) {
                error = "--seconds needs a number of seconds (0 or more), not \"" + v + "\"";
                return std::nullopt;
            }
            o.seconds = s;
        } else if (a == "--seed") {
            std::uint64_t s = 0;
            if (!value(v)) return std::nullopt;
            // No range test is needed: the type is unsigned, so "-1" already fails to parse.
            if (!ParseNumber(v, s)) {
                error = "--seed needs a whole number, not \"" + v + "\"";
                return std::nullopt;
            }
            o.seed = s;
        } else if (a == "--scene") {
            if (!value(o.scene)) return std::nullopt;
        } else if (a == "--assets") {
            if (!value(o.assets)) return std::nullopt;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return std::nullopt;
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return std::nullopt;
        } else if (a == "--at") {
            if (!value(v)) return std::nullopt;
            // Parsed straight into the options, which is harmless on failure because they are then
            // discarded.
            if (!ParseNumber(v, o.screenshotAt) || o.screenshotAt < 0) {
                error = "--at needs a number of seconds (0 or more), not \"" + v + "\"";
                return std::nullopt;
            }
        } else {
            error = "unknown option \"" + a + "\" (see --help)";
            return std::nullopt;
        }
    }
    // Tested after the loop so that "--runs 3 --autoplay" works as well as the reverse order.
    if (o.runs && !o.autoplay) {
        error = "--runs plays a series with the bot: it needs --autoplay";
        return std::nullopt;
    }
    // Set here rather than in the loop, where a later --autoplay would put "Battle" back.
    if (o.runs) o.scene = "TitleScreen";  // a series starts where every run starts
    if (!o.replay.empty() && (o.autoplay || o.pressContinue)) {
        error = "--replay plays a recorded battle by itself: it takes neither --autoplay nor --continue";
        return std::nullopt;
    }
    // Only checked when both a picture and a time limit are asked for. With --seconds 60, --at 60
    // passes and --at 90 is refused.
    if (!o.screenshot.empty() && o.seconds && o.screenshotAt > *o.seconds) {
        error = "--at " + Seconds(o.screenshotAt) + " is after the end of the run (--seconds " + Seconds(*o.seconds) +
                "): the screenshot would never be taken";
        return std::nullopt;
    }
    return o;
}

// A raw string, printed with its line breaks and spacing as typed. It begins right after the
// opening parenthesis, so there is no blank first line, and a closing parenthesis directly
// followed by a double quote would end it early.
std::string HelpText() {
    return R"(runesiege: a top-down survival shooter.

Usage: runesiege [options]

  --help               this text
  --headless           run without a window or sound, as fast as the machine allows
  --frames N           stop after N frames
  --seconds S          stop after S seconds of game time
  --scene NAME         start in the scene NAME (default: TitleScreen)
  --seed S             seed the random generator with S, for a run that can be repeated
  --assets DIR         read the game's assets from DIR
  --data-dir DIR       keep the save file and settings in DIR
  --screenshot FILE    write the picture to FILE (PNG)...
  --at SECONDS         ...after this many seconds of game time (default 0)
  --dev                development keys (debug builds only)
  --videos             the rewarded videos and advertisements of the phone's app, played by a stand-in on
                       the desktop (a few seconds each; closing one early earns nothing)
  --autoplay           the bot plays the Battle scene headless (with --seconds, --seed, --report)
  --runs N             with --autoplay: N runs in a row from the title, buying runes and unlocks between
                       them (the report lists each run)
  --report FILE        write the autoplay run's summary (JSON) to FILE
  --character ID       play as this character (assets/data/characters/ID)
  --gun ID             play with this gun (assets/data/guns/ID)
  --language CODE      play in English (en), Japanese (jp), Chinese (ch) or Brazilian Portuguese (br);
                       kept in the settings, as a choice on the title screen would be
  --replay FILE        play the run journal FILE back headless as fast as the machine goes and check that
                       it ends in the state it recorded (exit 1 names the first frame that differs)
  --journal FILE       record each battle into FILE (default: run.journal in the data folder)
  --no-journal         record no battle
  --continue           press the title's Continue as soon as it is offered (the battle the game was cut
                       off in goes on); with --report, the moment it went on is written there
)";
}

}  // namespace app
