/*
 * Keeps the file calls in use behind one pointer, which starts at the system's table and goes back
 * there when Replace gets nullptr.
 */
#include "engine/platform/FileCalls.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace rs {
namespace {
// open is variadic, so a plain function with three fixed parameters stands in the table.
int SystemOpen(const char* path, int flags, unsigned mode) { return ::open(path, flags, static_cast<mode_t>(mode)); }
ssize_t SystemWrite(int fd, const void* data, std::size_t size) { return ::write(fd, data, size); }
int SystemFsync(int fd) { return ::fsync(fd); }
int SystemClose(int fd) { return ::close(fd); }
int SystemRename(const char* from, const char* to) { return std::rename(from, to); }

const FileCalls kSystem{&SystemOpen, &SystemWrite, &SystemFsync, &SystemClose, &SystemRename};
const FileCalls* gCurrent = &kSystem;
}  // namespace

const FileCalls& FileCalls::System() { return kSystem; }
const FileCalls& FileCalls::Current() { return *gCurrent; }
// Only the pointer is kept: the table must live as long as it is in use.
void FileCalls::Replace(const FileCalls* calls) { gCurrent = calls ? calls : &kSystem; }

}  // namespace rs
