#pragma once
// Reports what is wrong in one JSON file, one log line per problem: "<source>: <JSON pointer>: <message>", so
// that every load error names the file and the field. The loaders of data assets, templates and scenes, of
// atlas indexes and of input actions all report through one of these and then go on with the field's default.
#include <cstddef>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace rs {

class JsonErrors {
public:
    /// `source` names the file as the lines show it: a path, or a path with the kind of file it is
    /// ("Atlas index \"art/atlas.json\"").
    explicit JsonErrors(std::string source) : _source(std::move(source)) {}

    const std::string& source() const { return _source; }

    /// Logs "<source>: <pointer>: <message>" as an error; the whole file (an empty pointer) shows as "/".
    void Error(std::string_view pointer, std::string_view message) const;
    /// The same line as a warning (not counted as an error).
    void Warning(std::string_view pointer, std::string_view message) const;
    /// Logs "expected <what>, found <value>" at `pointer`; a long value is cut short, null reads "nothing".
    void Expected(std::string_view pointer, std::string_view what, const nlohmann::json& found) const;

    /// Errors logged so far.
    std::size_t errorCount() const { return _errors; }

    /// `key` as one step of a JSON pointer: "~" becomes "~0" and "/" becomes "~1" ("enemies/bat" reads
    /// "enemies~1bat").
    static std::string PointerKey(std::string_view key);

private:
    std::string Line(std::string_view pointer, std::string_view message) const;

    std::string _source;
    mutable std::size_t _errors = 0;
};

}  // namespace rs
