#include "game/localization/CSVLoader.h"

#include <regex>

#include "engine/platform/Resources.h"

namespace corvid::UI {
namespace {

// A comma followed, up to the end of the line, by pairs of double quotes and no lone quote after them.
const std::regex& CellSeparator() {
    static const std::regex separator(R"(,(?=(?:[^"]*"[^"]*")*(?![^"]*")))", std::regex::ECMAScript);
    return separator;
}

std::vector<std::string> SplitAt(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == separator) {
            parts.emplace_back(text, start, i - start);
            start = i + 1;
        }
    }
    return parts;
}

std::vector<std::string> SplitAt(const std::string& text, const std::string& separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        std::size_t at = separator.empty() ? std::string::npos : text.find(separator, start);
        if (at == std::string::npos) {
            parts.emplace_back(text, start);
            return parts;
        }
        parts.emplace_back(text, start, at - start);
        start = at + separator.size();
    }
}

}  // namespace

bool CSVLoader::LoadCSV() {
    std::optional<std::string> text = rs::Resources::LoadText(kResourceName);
    if (!text) return false;
    csvFile = std::move(*text);
    return true;
}

std::vector<std::string> CSVLoader::SplitLine(const std::string& line) {
    // Like a regular-expression split: the pieces between the matches, empty ones included, so "key," has two
    // cells and an empty line has one.
    std::vector<std::string> cells;
    std::size_t start = 0;
    for (auto it = std::sregex_iterator(line.begin(), line.end(), CellSeparator()); it != std::sregex_iterator();
         ++it) {
        std::size_t at = static_cast<std::size_t>(it->position(0));
        cells.emplace_back(line, start, at - start);
        start = at + static_cast<std::size_t>(it->length(0));
    }
    cells.emplace_back(line, start);
    return cells;
}

std::string CSVLoader::TrimCell(std::string_view cell) {
    std::size_t begin = 0;
    while (begin < cell.size() && (cell[begin] == ' ' || cell[begin] == '"')) ++begin;
    std::size_t end = cell.size();
    while (end > begin && cell[end - 1] == '"') --end;
    return std::string(cell.substr(begin, end - begin));
}

std::unordered_map<std::string, std::string> CSVLoader::GetDictionaryValues(std::string_view attributeID) const {
    std::unordered_map<std::string, std::string> values;
    std::vector<std::string> lines = SplitAt(csvFile, lineSeperator);
    if (lines.empty()) return values;

    std::vector<std::string> headers = SplitAt(lines[0], fieldSeperator.empty() ? std::string{} : fieldSeperator[0]);
    int column = -1;
    for (std::size_t i = 0; i < headers.size(); ++i) {
        if (headers[i].find(attributeID) != std::string::npos) {
            column = static_cast<int>(i);
            break;
        }
    }
    // A table without this language gives it no texts, rather than reading cells that are not its own.
    if (column < 0) return values;

    for (std::size_t i = 1; i < lines.size(); ++i) {
        std::vector<std::string> cells = SplitLine(lines[i]);
        if (cells.size() <= static_cast<std::size_t>(column)) continue;
        std::string key = TrimCell(cells[0]);
        if (values.count(key) == 0) values.emplace(std::move(key), TrimCell(cells[static_cast<std::size_t>(column)]));
    }
    return values;
}

}  // namespace corvid::UI
