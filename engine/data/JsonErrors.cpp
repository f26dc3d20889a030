/*
 * Turns a problem found in JSON into one log line, with Expected going through Error so that
 * mismatches are counted too.
 */
#include "engine/data/JsonErrors.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace rs {

std::string JsonErrors::Line(std::string_view pointer, std::string_view message) const {
    std::string line = _source;
    line += ": ";
    line += pointer.empty() ? std::string_view("/") : pointer;
    line += ": ";
    line += message;
    return line;
}

void JsonErrors::Error(std::string_view pointer, std::string_view message) const {
    // Ranged fields in Reflect compare this count before and after a read to see whether it
    // failed.
    ++_errors;
    Log::Error(Line(pointer, message));
}

void JsonErrors::Warning(std::string_view pointer, std::string_view message) const {
    Log::Warning(Line(pointer, message));
}

void JsonErrors::Expected(std::string_view pointer, std::string_view what, const nlohmann::json& found) const {
    std::string shown = "nothing";
    if (!found.is_null()) {
        shown = found.dump();
        // A 61-byte value becomes 57 bytes plus "...", so at most 60 are shown.
        if (shown.size() > 60) shown = shown.substr(0, 57) + "...";
    }
    Error(pointer, "expected " + std::string(what) + ", found " + shown);
}

std::string JsonErrors::PointerKey(std::string_view key) {
    std::string out;
    for (char c : key) {
        // One pass over the input keeps the added "~" from being escaped again: "a~/b" gives
        // "a~0~1b".
        if (c == '~') out += "~0";
        else if (c == '/') out += "~1";
        else out += c;
    }
    return out;
}

}  // namespace rs
