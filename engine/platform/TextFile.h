#pragma once
// Whole-file text read and write for the player's files (save file, preferences). Writing never leaves half a
// file: the text goes to a temporary file beside the target, is flushed to the disk, and then replaces the
// target in one rename, so a crash leaves either the old file or the new one.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace rs {

class TextFile {
public:
    /// The whole file, or nullopt when it does not exist or cannot be read (`error` then says why).
    static std::optional<std::string> Read(const std::filesystem::path& path, std::string* error = nullptr);
    /// Writes `text` atomically (temporary file, flush, rename). False (and `error`) when it failed; the old
    /// file is then untouched.
    static bool WriteAtomic(const std::filesystem::path& path, std::string_view text, std::string* error = nullptr);
    /// Moves an unreadable file out of the way as "<name>.corrupt-<timestamp>" (a number is added if that
    /// exists) and returns the new path; empty when it could not be moved.
    static std::filesystem::path KeepAside(const std::filesystem::path& path);
    /// Removes the temporary files that writes of `path` left behind when the game was killed in the middle of
    /// one ("<name>.tmp-<process>", of other processes than this one); returns how many were removed.
    static int RemoveStaleTemporaries(const std::filesystem::path& path);

    /// What a temporary file's name adds to its target's.
    static constexpr const char* kTemporaryMark = ".tmp-";
};

}  // namespace rs
