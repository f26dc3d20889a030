// The command line: any list of arguments (the input split at line feeds) gives options or a message that
// says what is wrong, never an abort.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/CommandLine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> args;
    std::string current;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == '\n') {
            args.push_back(current);
            current.clear();
        } else {
            current += static_cast<char>(data[i]);
        }
    }
    if (!current.empty()) args.push_back(current);
    std::string error;
    const std::optional<app::Options> options = app::ParseCommandLine(args, error);
    if (!options && error.empty()) std::abort();  // a refusal always says why
    return 0;
}
