#include "engine/core/Log.h"

#include <cstdio>
#include <utility>
#include <vector>

namespace rs {
namespace {
struct LogState {
    std::vector<std::pair<int, Log::Sink>> sinks;
    int nextKey = 1;
    LogLevel consoleLevel = LogLevel::Info;
    bool consoleEnabled = true;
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
    line.reserve(text.size() + 12);
    line.append("[").append(LevelName(level)).append("] ").append(text).append("\n");
    return line;
}

void Log::Write(LogLevel level, std::string_view text) {
    LogState& s = State();
    if (s.consoleEnabled && level >= s.consoleLevel) {
        const std::string line = Line(level, text);
        std::fwrite(line.data(), 1, line.size(), stderr);
    }
    // A sink may add or remove sinks; iterate over a stable count.
    for (std::size_t i = 0; i < s.sinks.size(); ++i) {
        auto sink = s.sinks[i].second;
        sink(level, text);
    }
}

int Log::AddSink(Sink sink) {
    LogState& s = State();
    s.sinks.emplace_back(s.nextKey, std::move(sink));
    return s.nextKey++;
}

void Log::RemoveSink(int key) {
    auto& sinks = State().sinks;
    std::erase_if(sinks, [key](const auto& entry) { return entry.first == key; });
}

void Log::SetConsoleLevel(LogLevel level) { State().consoleLevel = level; }
void Log::SetConsoleEnabled(bool enabled) { State().consoleEnabled = enabled; }

}  // namespace rs
