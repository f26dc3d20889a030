#pragma once
// The key of a text the player reads. Data assets and widgets hold keys; the text of the current language is
// looked up when it is shown.
#include <string>

namespace corvid::UI {

struct LocalizedString {
    std::string key;

    LocalizedString() = default;
    LocalizedString(std::string k) : key(std::move(k)) {}
    LocalizedString(const char* k) : key(k ? k : "") {}

    /// The text of `key` in the current language (empty when the table has none).
    const std::string& value() const;
    bool operator==(const LocalizedString&) const = default;
};

}  // namespace corvid::UI
