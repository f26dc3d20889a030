#pragma once
// What a run of the real scenes logged beyond information: every warning and error, one per line, except the
// notice that a headless run is silent on purpose. Empty means a clean log.
#include <string>

#include "engine/testing/LogCapture.h"

namespace rs::testing {

inline std::string LogProblems(const LogCapture& log) {
    std::string out;
    for (const auto& line : log.lines()) {
        if (line.level == LogLevel::Info) continue;
        if (line.level == LogLevel::Warning && line.text.find("runs silent") != std::string::npos) continue;
        out += line.text + "\n";
    }
    return out;
}

}  // namespace rs::testing
