#pragma once
// The game's log: three levels, written to standard error and to any listening sink (the test harness captures
// it through a sink). Texts are passed as they stand; the game's own lines are quoted exactly where it logs them.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace rs {

enum class LogLevel : std::uint8_t { Info, Warning, Error };

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, std::string_view text);
    /// A line as standard error and the log file show it: "[warning] text" and the line's end.
    static std::string Line(LogLevel level, std::string_view text);
    /// The same line written into `line` (its room is reused, so a kept buffer takes nothing from the heap once
    /// it is long enough).
    static void LineInto(std::string& line, LogLevel level, std::string_view text);

    /// Adds a sink that receives every line from now on; returns a key for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int key);
    /// Lines below this level are not written to standard error (sinks still get them). Default: Info.
    static void SetConsoleLevel(LogLevel level);
    /// Turns writing to standard error on or off (tests turn it off while they capture).
    static void SetConsoleEnabled(bool enabled);
};

}  // namespace rs
