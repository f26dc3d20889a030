#pragma once
// Captures the log while it exists, for tests: every line with its level, and the console kept quiet.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

namespace rs::testing {

class LogCapture {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };

    /// `quiet`: keep the lines off standard error while capturing.
    explicit LogCapture(bool quiet = true);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& lines() const { return _lines; }
    /// Whether some line of the level (any level when omitted) contains the text.
    bool Contains(std::string_view text) const;
    bool Contains(LogLevel level, std::string_view text) const;
    std::size_t Count(LogLevel level) const;
    /// Lines that contain the text exactly as given, counted.
    std::size_t CountOf(std::string_view text) const;
    /// All lines, one per row, for failure messages.
    std::string Text() const;
    void Clear() { _lines.clear(); }

private:
    std::vector<Line> _lines;
    int _key;
    bool _quiet;
};

}  // namespace rs::testing
