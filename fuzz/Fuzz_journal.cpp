// The run journal: any bytes are read (or refused) without aborting, and so is the start of the battle its
// header describes and every window or input event it holds; the records of a journal that reads are written
// again and read back unchanged.
#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "FuzzScratch.h"
#include "app/JournalFormat.h"
#include "engine/core/Log.h"
#include "engine/platform/JournalFile.h"

namespace {
const std::filesystem::path& Folder() { return fuzz::ScratchFolder("journal"); }
}  // namespace

// The scratch folder is made before the first input: a temporary folder that refuses it stops the run there,
// not as a "crash" of whichever input first needs it.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    (void)Folder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto contents = rs::JournalFile::Parse(bytes, &error);
    if (!contents) return 0;
    if (contents->wholeBytes > size) std::abort();
    std::string why;
    (void)app::JournalStart::FromJson(contents->header, &why);
    for (const rs::JournalRecord& r : contents->records) {
        SDL_Event e;
        if (r.type == static_cast<std::uint8_t>(app::JournalKind::Sdl)) (void)app::DecodeSdlEvent(r.payload, e);
    }
    // Written again, the same records read back, none torn.
    const std::filesystem::path file = Folder() / "run.journal";
    rs::JournalWriter writer;
    if (!writer.Create(file, contents->header, &error)) return 0;
    for (const rs::JournalRecord& r : contents->records) writer.Add(r.type, r.payload);
    writer.Close();
    const auto again = rs::JournalFile::Read(file, &error);
    if (!again || again->tornTail || again->header != contents->header ||
        again->records.size() != contents->records.size()) {
        std::abort();
    }
    for (std::size_t i = 0; i < again->records.size(); ++i) {
        if (again->records[i].type != contents->records[i].type ||
            again->records[i].payload != contents->records[i].payload) {
            std::abort();
        }
    }
    return 0;
}
