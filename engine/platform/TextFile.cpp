/*
 * Loads and saves whole text files and deals with what interrupted saves and unreadable files
 * leave on disk. The writer and the clean-up share one naming scheme, the target's name plus a
 * mark and the process id, so a later run can tell an earlier run's leftovers by name alone.
 * Reading and writing report failure through the return value, with a message for callers that
 * pass a string.
 */
#include "engine/platform/TextFile.h"

#include "engine/platform/FileCalls.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>
#include <system_error>

namespace rs {
namespace {
void SetError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}
}  // namespace

std::optional<std::string> TextFile::Read(const std::filesystem::path& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        SetError(error, std::string("cannot open: ") + std::strerror(errno));
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        SetError(error, "read failed");
        return std::nullopt;
    }
    // An empty file gives an empty string, not nullopt: inserting no characters sets the fail bit
    // of `text`, which nothing here checks.
    return text.str();
}

bool TextFile::WriteAtomic(const std::filesystem::path& path, std::string_view text, std::string* error) {
    const FileCalls& sys = FileCalls::Current();
    std::filesystem::path temp = path;
    // The process id keeps two running processes out of each other's temporary. It sits beside the
    // target because a rename cannot cross file systems.
    temp += kTemporaryMark + std::to_string(::getpid());
    int fd = sys.open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        SetError(error, "cannot create " + temp.string() + ": " + std::strerror(errno));
        return false;
    }
    // Every failure below closes the descriptor and removes the temporary: a save that fails again and again
    // must not use up the descriptors the game has.
    auto fail = [&](const std::string& what) {
        // Taken first, since close and unlink may overwrite errno before the message is built.
        const int cause = errno;
        if (fd >= 0) sys.close(fd);
        ::unlink(temp.c_str());
        SetError(error, what + ": " + std::strerror(cause));
        return false;
    };
    const char* data = text.data();
    std::size_t left = text.size();
    // A write may take fewer bytes than asked: if 60 of 100 go out, the next call offers the last
    // 40. Empty text skips the loop and leaves an empty file.
    while (left > 0) {
        ssize_t n = sys.write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail("cannot write " + temp.string());
        }
        if (n == 0) {
            // Writing zero bytes sets no errno, so the message needs one supplied.
            errno = EIO;
            return fail("cannot write " + temp.string());
        }
        data += n;
        left -= static_cast<std::size_t>(n);
    }
    // The data must be on the disk before the rename, or a crash could leave the target's name on
    // a partial file.
    if (sys.fsync(fd) != 0) return fail("cannot flush " + temp.string());
    const int closing = fd;
    // Cleared before the call so that `fail` does not close the same number twice.
    fd = -1;
    if (sys.close(closing) != 0) return fail("cannot flush " + temp.string());
    if (sys.rename(temp.c_str(), path.c_str()) != 0) return fail("cannot replace " + path.string());
    // Make the rename itself durable: flush the folder entry too.
    std::filesystem::path dir = path.parent_path();
    // The new file is already in place, so a folder that cannot be opened does not make the save a
    // failure.
    int dirFd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

int TextFile::RemoveStaleTemporaries(const std::filesystem::path& path) {
    const std::string prefix = path.filename().string() + kTemporaryMark;
    const std::string mine = prefix + std::to_string(::getpid());
    std::error_code ec;
    std::filesystem::directory_iterator it(path.parent_path().empty() ? "." : path.parent_path(), ec);
    int removed = 0;
    for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!name.starts_with(prefix) || name == mine || name.size() == prefix.size()) continue;
        // Only digits may follow the mark: "save.json.tmp-123" is removed, "save.json.tmp-old"
        // stays.
        if (name.find_first_not_of("0123456789", prefix.size()) != std::string::npos) continue;
        std::error_code removeError;
        if (std::filesystem::remove(it->path(), removeError)) ++removed;
    }
    return removed;
}

std::filesystem::path TextFile::KeepAside(const std::filesystem::path& path) {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    ::localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::filesystem::path target = path;
    target += std::string(".corrupt-") + stamp;
    std::error_code ec;
    // Files set aside within the same second share a stamp, so the second gets "-2" and the third
    // "-3"; a rename would silently replace an existing one.
    for (int n = 2; std::filesystem::exists(target, ec); ++n) {
        target = path;
        target += std::string(".corrupt-") + stamp + "-" + std::to_string(n);
    }
    std::filesystem::rename(path, target, ec);
    return ec ? std::filesystem::path{} : target;
}

}  // namespace rs
