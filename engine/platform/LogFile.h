#pragma once
// Where the log goes besides standard error: a small rotating file beside the settings (the player can send
// it with a report; it never grows past twice its limit), and on a phone the system's log (SDL_Log, which is
// logcat on Android), since a phone app has no standard error anyone reads.
#include <cstddef>
#include <filesystem>

namespace rs {

class LogFile {
public:
    /// Bytes a log file may hold before it is set aside as "<name>.1" (replacing the one before) and a new one
    /// is started.
    static constexpr std::size_t kDefaultLimit = 256 * 1024;

    /// Writes every log line from now on to `path` as well, "[level] text", flushed line by line. False (with a
    /// warning) when the file cannot be opened; the game goes on without it. Opening again moves to the new file.
    static bool Open(const std::filesystem::path& path, std::size_t limit = kDefaultLimit);
    /// Stops writing the file.
    static void Close();
    /// On Android, sends the log to the system's log instead of standard error; elsewhere does nothing.
    static void RouteToSystemLog();
};

}  // namespace rs
