// The language table: any text builds the four languages' maps without aborting, in one pass per line; the
// cells of a line joined with commas give the line back.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/localization/CSVLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    corvid::UI::CSVLoader loader;
    loader.LoadCSV(text);
    for (const char* code : {"en", "jp", "ch", "br"}) (void)loader.GetDictionaryValues(code);

    const std::string line = text.substr(0, text.find('\n'));
    const std::vector<std::string> cells = corvid::UI::CSVLoader::SplitLine(line);
    std::string joined = cells.front();
    for (std::size_t i = 1; i < cells.size(); ++i) joined += "," + cells[i];
    if (joined != line) std::abort();
    return 0;
}
