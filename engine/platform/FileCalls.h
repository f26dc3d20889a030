#pragma once
// The system calls through which the player's files (save file, preferences) are written: open, write, fsync,
// close and rename. The game uses the system's own; the reliability tests put failing ones in their place to
// show that every failure leaves the old file or the new one, byte for byte, and no descriptor open.
#include <sys/types.h>

#include <cstddef>

namespace rs {

struct FileCalls {
    int (*open)(const char* path, int flags, unsigned mode);
    ssize_t (*write)(int fd, const void* data, std::size_t size);
    int (*fsync)(int fd);
    int (*close)(int fd);
    int (*rename)(const char* from, const char* to);

    /// The system's calls.
    static const FileCalls& System();
    /// The calls in use now (the system's unless a test replaced them).
    static const FileCalls& Current();
    /// Uses `calls` from now on (a test seam); nullptr goes back to the system's.
    static void Replace(const FileCalls* calls);
};

}  // namespace rs
