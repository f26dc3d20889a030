/*
 * Copies log lines to a file through a sink registered with Log, keeping one older file when the
 * limit is reached. Open registers WriteLine only once the file is open, and Close removes the
 * sink before closing the file. WriteLine and the helpers it calls work on the one FileState that
 * State returns.
 */
#include "engine/platform/LogFile.h"

#include <SDL_log.h>

#include <cstdio>
#include <memory>
#include <string>

#include "engine/core/Log.h"

namespace rs {
namespace {

struct FileState {
    std::filesystem::path path;
    std::size_t limit = LogFile::kDefaultLimit;
    std::size_t written = 0;
    std::FILE* file = nullptr;
    int sink = 0;
    bool writing = false;  // a failure while writing logs a line too: never re-enter
    std::string line;      // kept between lines: logging in play takes nothing from the heap
    FileState() { line.reserve(512); }
};

FileState& State() {
    static FileState state;
    return state;
}

void CloseFile(FileState& s) {
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
}

bool OpenFile(FileState& s) {
    s.file = std::fopen(s.path.string().c_str(), "ab");
    if (!s.file) return false;
    std::error_code ec;
    const auto size = std::filesystem::file_size(s.path, ec);
    // Appending continues an existing file, so its present size counts towards the limit.
    s.written = ec ? 0 : static_cast<std::size_t>(size);
    return true;
}

void Rotate(FileState& s) {
    CloseFile(s);
    std::error_code ec;
    std::filesystem::path older = s.path;
    older += ".1";
    std::filesystem::rename(s.path, older, ec);  // replaces the one before
    // Reopening appends, so a file that could not be renamed is deleted; otherwise the new lines
    // would follow the full log.
    if (ec) std::filesystem::remove(s.path, ec);
    OpenFile(s);
}

void WriteLine(LogLevel level, std::string_view text) {
    FileState& s = State();
    if (!s.file || s.writing) return;
    s.writing = true;
    std::string& line = s.line;
    Log::LineInto(line, level, text);
    // With a limit of 262144 and 262100 bytes written, a 60-byte line rotates first. An empty file
    // is never rotated, so a line longer than the limit is still written whole.
    if (s.written > 0 && s.written + line.size() > s.limit) Rotate(s);
    // Tested again because Rotate may have failed to reopen the file.
    if (s.file && std::fwrite(line.data(), 1, line.size(), s.file) == line.size()) {
        std::fflush(s.file);
        s.written += line.size();
    }
    s.writing = false;
}

}  // namespace

bool LogFile::Open(const std::filesystem::path& path, std::size_t limit) {
    Close();
    FileState& s = State();
    s.path = path;
    s.limit = limit;
    if (!OpenFile(s)) {
        Log::Warning("The log file " + path.string() + " cannot be written; the log goes on without it");
        return false;
    }
    s.sink = Log::AddSink(&WriteLine);
    return true;
}

void LogFile::Close() {
    FileState& s = State();
    if (s.sink) Log::RemoveSink(s.sink);
    s.sink = 0;
    CloseFile(s);
}

void LogFile::RouteToSystemLog() {
#ifdef __ANDROID__
    Log::SetConsoleEnabled(false);
    Log::AddSink([](LogLevel level, std::string_view text) {
        const SDL_LogPriority priority = level == LogLevel::Error     ? SDL_LOG_PRIORITY_ERROR
                                         : level == LogLevel::Warning ? SDL_LOG_PRIORITY_WARN
                                                                      : SDL_LOG_PRIORITY_INFO;
        // The explicit length is needed because a string_view need not end in a zero byte.
        SDL_LogMessage(SDL_LOG_CATEGORY_APPLICATION, priority, "%.*s", static_cast<int>(text.size()), text.data());
    });
#endif
}

}  // namespace rs
