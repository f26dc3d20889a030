#include "engine/data/JsonErrors.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace rs {
namespace {
// At most `budget` characters of `v`, going no deeper than a few levels: a value nested thousands deep is
// shown by its start, without walking all of it.
void ShowInto(const nlohmann::json& v, std::string& out, std::size_t budget, int depth) {
    if (out.size() >= budget) return;
    if (!v.is_structured()) {
        out += v.dump();
        return;
    }
    const bool array = v.is_array();
    out += array ? '[' : '{';
    if (depth >= 4 && !v.empty()) {
        out += "...";
    } else {
        bool first = true;
        for (auto it = v.begin(); it != v.end() && out.size() < budget; ++it) {
            if (!first) out += ',';
            first = false;
            if (!array) out += nlohmann::json(it.key()).dump() + ':';
            ShowInto(it.value(), out, budget, depth + 1);
        }
    }
    out += array ? ']' : '}';
}
}  // namespace

std::string JsonErrors::Line(std::string_view pointer, std::string_view message) const {
    std::string line = _source;
    line += ": ";
    line += pointer.empty() ? std::string_view("/") : pointer;
    line += ": ";
    line += message;
    return line;
}

void JsonErrors::Error(std::string_view pointer, std::string_view message) const {
    ++_errors;
    Log::Error(Line(pointer, message));
}

void JsonErrors::Warning(std::string_view pointer, std::string_view message) const {
    Log::Warning(Line(pointer, message));
}

void JsonErrors::Expected(std::string_view pointer, std::string_view what, const nlohmann::json& found) const {
    std::string shown = "nothing";
    if (!found.is_null()) {
        shown.clear();
        ShowInto(found, shown, 61, 0);
        if (shown.size() > 60) shown = shown.substr(0, 57) + "...";
    }
    Error(pointer, "expected " + std::string(what) + ", found " + shown);
}

std::string JsonErrors::PointerKey(std::string_view key) {
    std::string out;
    for (char c : key) {
        if (c == '~') out += "~0";
        else if (c == '/') out += "~1";
        else out += c;
    }
    return out;
}

}  // namespace rs
