#pragma once
// Reads the localization table: a comma-separated text whose first line names the languages and whose first
// column holds the keys. The splitting rules are exact, because the table's authors rely on them:
//  - lines are split at line feeds only; a carriage return before a line feed stays at the end of its line;
//  - the header is split at each quote-comma-quote, and a language's column is the first header cell that
//    contains its code (so the outer quotes of the first and last cells do not matter);
//  - a data line is split at each comma followed by an even number of double quotes up to the end of the line
//    (a comma inside a quoted cell does not split it);
//  - each cell loses its leading spaces and double quotes, then its trailing double quotes; nothing else is
//    removed and no escape is read;
//  - a line with no cell for the column is skipped, and the first line of a key wins.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace corvid::UI {

class CSVLoader {
public:
    /// The name of the text resource holding the table.
    static constexpr const char* kResourceName = "localization";

    /// The table's text (the text resource "localization").
    std::string csvFile;
    char lineSeperator = '\n';
    char surround = '"';
    std::vector<std::string> fieldSeperator{"\",\""};

    /// Loads the text resource "localization" into csvFile; false (logged by the resource loader) when absent.
    bool LoadCSV();
    /// Uses `text` as the table (tests and tools).
    void LoadCSV(std::string text) { csvFile = std::move(text); }

    /// key → text for the column whose header cell contains `attributeID`; empty when no cell does.
    std::unordered_map<std::string, std::string> GetDictionaryValues(std::string_view attributeID) const;

    /// The cells of one data line, split at the commas that are followed by an even number of double quotes.
    static std::vector<std::string> SplitLine(const std::string& line);
    /// A cell without its leading spaces and double quotes and its trailing double quotes.
    static std::string TrimCell(std::string_view cell);
};

}  // namespace corvid::UI
