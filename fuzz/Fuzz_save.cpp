// The save file: any text either gives a record or says why it is not one, never aborts; a record read
// writes a file that reads back as the same record, and writing that again gives the same bytes.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/progression/SaveData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    std::vector<std::string> warnings;
    const std::optional<corvid::SaveData> record = corvid::SaveData::FromJson(text, error, &warnings);
    if (!record) {
        if (error.empty()) std::abort();  // an unreadable file is always explained
        return 0;
    }
    if (record->points < 0) std::abort();  // a balance is never negative
    const std::string written = record->ToJson();
    std::string again;
    const std::optional<corvid::SaveData> reread = corvid::SaveData::FromJson(written, again);
    if (!reread || !(*reread == *record) || reread->ToJson() != written) std::abort();
    return 0;
}
