/*
 * Picks the folder for the player's files and finds out whether it takes writes. Path prefers the
 * override and otherwise asks SDL, keeping the folder once it has one; Writable calls Path first
 * and then probes that folder. Both work on one shared Check record, tied to a folder by its dir
 * and started afresh when the folder changes, so a probe runs once and its failure is logged once
 * per record.
 */
#include "engine/platform/DataFolder.h"

#include <SDL.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

#include "engine/core/Log.h"

namespace rs {
namespace {
std::filesystem::path& Override() {
    static std::filesystem::path dir;
    return dir;
}
std::filesystem::path& PlatformFolder() {
    static std::filesystem::path dir;
    return dir;
}
std::string& ApplicationName() {
    static std::string name;
    return name;
}
// What is known of the folder in use: whether it was made and whether files can be written in it.
struct Check {
    std::filesystem::path dir;
    bool made = false;
    std::string problem;  // why it cannot be made; empty when it could
    bool probed = false;
    bool writable = false;
    bool reported = false;
};
Check& Checked() {
    static Check check;
    return check;
}
void Report(const std::filesystem::path& dir, const std::string& why) {
    Check& c = Checked();
    if (c.reported) return;
    c.reported = true;
    Log::Error("Data folder: " + dir.string() + " cannot be written (" + why +
               "); settings and progress of this run are not kept.");
}
}  // namespace

void DataFolder::SetApplicationName(const std::string& name) {
    if (name == ApplicationName()) return;
    ApplicationName() = name;
    // The kept folder belongs to the old name. With an override in force the check stays, because
    // it describes the override's folder.
    PlatformFolder().clear();
    if (Override().empty()) Checked() = Check{};
}

void DataFolder::SetDataDir(const std::filesystem::path& dir) {
    Override() = dir;
    Checked() = Check{};
}

std::filesystem::path DataFolder::Path() {
    if (!Override().empty()) {
        Check& c = Checked();
        // The folder is made once per override. A failure is only remembered here; Writable later
        // uses it as the logged reason and skips the probe.
        if (!c.made || c.dir != Override()) {
            c = Check{};
            c.dir = Override();
            c.made = true;
            std::error_code ec;
            std::filesystem::create_directories(Override(), ec);
            if (ec) c.problem = ec.message();
        }
        return Override();
    }
    if (PlatformFolder().empty()) {
        const std::string& name = ApplicationName();
        char* path = name.empty() ? nullptr : SDL_GetPrefPath(name.c_str(), name.c_str());
        if (path) {
            // The path is SDL's allocation and is copied before SDL_free releases it.
            std::string text = path;
            SDL_free(path);
            while (!text.empty() && (text.back() == '/' || text.back() == '\\')) text.pop_back();
            PlatformFolder() = text;
        } else {
            // The folder stays empty after a failure, so each later call asks again, but only the
            // first one is logged.
            static bool reported = false;
            if (!reported) {
                Log::Error(std::string("Data folder: no persistent-data folder: ") +
                           (name.empty() ? "the application has no name" : SDL_GetError()));
            }
            reported = true;
        }
    }
    return PlatformFolder();
}

bool DataFolder::Writable() {
    const std::filesystem::path dir = Path();
    Check& c = Checked();
    if (dir.empty()) return false;  // already reported by Path
    if (c.dir != dir) {
        c = Check{};
        c.dir = dir;
        c.made = true;
    }
    if (c.probed) return c.writable;
    // Set before the probe, so that a failed probe is not repeated either.
    c.probed = true;
    std::string why = c.problem;
    if (why.empty()) {
        const std::filesystem::path probe = dir / ".write-test";
        std::error_code ec;
        {
            // A stream need not set errno, and a value left from an earlier call would give a
            // false reason.
            errno = 0;
            std::ofstream out(probe, std::ios::binary | std::ios::trunc);
            if (!out.is_open()) {
                why = errno ? std::strerror(errno) : "cannot create a file there";
            } else if (!(out << "ok").flush()) {
                why = "cannot write a file there";
            }
        }
        // The stream is closed by the end of its block, since some systems refuse to remove an
        // open file.
        std::filesystem::remove(probe, ec);
    }
    c.writable = why.empty();
    if (!c.writable) Report(dir, why);
    return c.writable;
}

}  // namespace rs
