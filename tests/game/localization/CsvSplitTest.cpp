// The language table's line splitter: one pass over the line, splitting at each comma followed by an even
// number of double quotes. It gives the cells the regular expression of the table's format gives, on every
// line of the shipped table and on lines made to be awkward, and a cell of a megabyte or a line of a hundred
// thousand commas is split in one pass.
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <regex>
#include <sstream>

#include "game/localization/CSVLoader.h"

using corvid::UI::CSVLoader;

namespace {

// The table format's own definition of a separator, as a regular-expression split.
std::vector<std::string> SplitByRegex(const std::string& line) {
    static const std::regex separator(R"(,(?=(?:[^"]*"[^"]*")*(?![^"]*")))", std::regex::ECMAScript);
    std::vector<std::string> cells;
    std::size_t start = 0;
    for (auto it = std::sregex_iterator(line.begin(), line.end(), separator); it != std::sregex_iterator(); ++it) {
        const auto at = static_cast<std::size_t>(it->position(0));
        cells.emplace_back(line, start, at - start);
        start = at + static_cast<std::size_t>(it->length(0));
    }
    cells.emplace_back(line, start);
    return cells;
}

TEST(CsvSplit, EveryLineOfTheShippedTableSplitsAsTheFormatSays) {
    std::ifstream in(std::string(RUNESIEGE_SOURCE_DIR) + "/assets/localization.csv", std::ios::binary);
    ASSERT_TRUE(in);
    std::stringstream text;
    text << in.rdbuf();
    std::string line;
    int lines = 0;
    while (std::getline(text, line, '\n')) {
        EXPECT_EQ(CSVLoader::SplitLine(line), SplitByRegex(line)) << "line " << lines + 1 << ": " << line;
        ++lines;
    }
    EXPECT_GT(lines, 100);
}

TEST(CsvSplit, AwkwardLinesSplitAsTheFormatSays) {
    const std::string cases[] = {
        "",
        ",",
        "key,",
        R"("key","a, b","c")",
        R"("key","say ""hi"", then go",x)",
        R"(k,"unclosed, cell,x)",
        R"(k,""",""",",",")",
        "k,\"a\",\"b\"\r",
        R"(""""""",,,,")",
    };
    for (const std::string& line : cases) EXPECT_EQ(CSVLoader::SplitLine(line), SplitByRegex(line)) << line;

    // Random lines of commas, quotes and letters.
    std::mt19937 random(17);
    const char alphabet[] = {',', '"', 'a', ' '};
    for (int n = 0; n < 2000; ++n) {
        std::string line;
        const int length = static_cast<int>(random() % 24);
        for (int i = 0; i < length; ++i) line += alphabet[random() % 4];
        EXPECT_EQ(CSVLoader::SplitLine(line), SplitByRegex(line)) << line;
    }
}

TEST(CsvSplit, AMegabyteCellAndAHundredThousandCommasSplitInOnePass) {
    const std::string longCell = "\"key\",\"" + std::string(1 << 20, 'x') + "\"";
    const std::vector<std::string> cells = CSVLoader::SplitLine(longCell);
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_EQ(cells[1].size(), (1u << 20) + 2);

    std::string commas = "key";
    for (int i = 0; i < 100000; ++i) commas += ",\"\"";
    EXPECT_EQ(CSVLoader::SplitLine(commas).size(), 100001u);
}

}  // namespace
