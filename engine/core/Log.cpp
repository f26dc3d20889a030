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

void Log::Write(LogLevel level, std::string_view text) {
    LogState& s = State();
    if (s.consoleEnabled && level >= s.consoleLevel) {
        std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(text.size()), text.data());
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
