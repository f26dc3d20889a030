#include "engine/core/Log.h"

#include <cstdio>
#include <memory>
#include <utility>
#include <vector>

namespace rs {
namespace {
// Room for a long line on the console before its buffer grows.
constexpr std::size_t kLineRoom = 512;

struct LogState {
    /// Shared so that a line keeps the sink it is calling alive while that sink adds or removes sinks; handing
    /// a line to a sink copies no function.
    std::vector<std::pair<int, std::shared_ptr<const Log::Sink>>> sinks;
    int nextKey = 1;
    LogLevel consoleLevel = LogLevel::Info;
    bool consoleEnabled = true;
    /// The console's line, kept between lines so that logging in play takes nothing from the heap.
    std::string line;
    LogState() { line.reserve(kLineRoom); }
};
LogState& State() {
    static LogState state;
    return state;
}
constexpr const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}
}  // namespace

std::string Log::Line(LogLevel level, std::string_view text) {
    std::string line;
    LineInto(line, level, text);
    return line;
}

void Log::LineInto(std::string& line, LogLevel level, std::string_view text) {
    line.clear();
    line.append("[").append(LevelName(level)).append("] ").append(text).append("\n");
}

void Log::Write(LogLevel level, std::string_view text) {
    LogState& s = State();
    if (s.consoleEnabled && level >= s.consoleLevel) {
        LineInto(s.line, level, text);
        std::fwrite(s.line.data(), 1, s.line.size(), stderr);
    }
    // A sink may add or remove sinks; the count is read afresh and the called sink is held.
    for (std::size_t i = 0; i < s.sinks.size(); ++i) {
        const std::shared_ptr<const Sink> sink = s.sinks[i].second;
        (*sink)(level, text);
    }
}

int Log::AddSink(Sink sink) {
    LogState& s = State();
    s.sinks.emplace_back(s.nextKey, std::make_shared<const Sink>(std::move(sink)));
    return s.nextKey++;
}

void Log::RemoveSink(int key) {
    auto& sinks = State().sinks;
    std::erase_if(sinks, [key](const auto& entry) { return entry.first == key; });
}

void Log::SetConsoleLevel(LogLevel level) { State().consoleLevel = level; }
void Log::SetConsoleEnabled(bool enabled) { State().consoleEnabled = enabled; }

}  // namespace rs
