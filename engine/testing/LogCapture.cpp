/*
 * Copies log lines into a list while the object lives and answers searches over them. The
 * constructor adds a sink to the log, and the destructor removes it by the key kept in between.
 */
#include "engine/testing/LogCapture.h"

namespace rs::testing {

LogCapture::LogCapture(bool quiet) : _quiet(quiet) {
    // The sink captures this object's address, so the object must stay in place until the
    // destructor has removed it.
    _key = Log::AddSink([this](LogLevel level, std::string_view text) {
        _lines.push_back({level, std::string(text)});
    });
    if (_quiet) Log::SetConsoleEnabled(false);
}

LogCapture::~LogCapture() {
    Log::RemoveSink(_key);
    if (_quiet) Log::SetConsoleEnabled(true);
}

bool LogCapture::Contains(std::string_view text) const {
    for (const auto& l : _lines) {
        if (l.text.find(text) != std::string::npos) return true;
    }
    return false;
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    for (const auto& l : _lines) {
        if (l.level == level && l.text.find(text) != std::string::npos) return true;
    }
    return false;
}

std::size_t LogCapture::Count(LogLevel level) const {
    std::size_t n = 0;
    for (const auto& l : _lines) n += l.level == level ? 1 : 0;
    return n;
}

std::size_t LogCapture::CountOf(std::string_view text) const {
    std::size_t n = 0;
    // Compares whole lines: for "abc", a line "abcd" satisfies Contains but is not counted here.
    for (const auto& l : _lines) n += l.text == text ? 1 : 0;
    return n;
}

std::string LogCapture::Text() const {
    std::string all;
    for (const auto& l : _lines) {
        all += l.level == LogLevel::Error ? "[error] " : l.level == LogLevel::Warning ? "[warning] " : "[info] ";
        all += l.text;
        all += '\n';
    }
    return all;
}

}  // namespace rs::testing
