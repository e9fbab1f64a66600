/*
 * Picks between atomic replacement and writing into what is already there, by the kind of file at
 * the path, and turns errno into the error text.
 */
#include "host/runner/OutputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/FileUtils.h"

namespace {

bool writeThrough(const std::string& path, std::string_view text) {
    // O_NOCTTY: a terminal named here must not become the run's controlling one.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY, 0600);
    if (fd < 0)
        return false;
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        // A signal that interrupts the write is no failure; a short write just moves `done` on,
        // and the loop sends the rest.
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += static_cast<size_t>(n);
    }
    // Saved first because close may overwrite errno.
    const int reason = errno;
    const bool closed = ::close(fd) == 0;
    if (done < text.size()) {
        errno = reason;
        return false;
    }
    return closed;
}

}  // namespace

bool writeOutputFile(const std::string& path, std::string_view text, std::string& error) {
    struct stat info;
    // lstat does not follow links, so a symbolic link is not a regular file here and is written
    // through.
    const bool replace =
        ::lstat(path.c_str(), &info) == 0 ? S_ISREG(info.st_mode) : errno == ENOENT;
    // Clears what lstat left, such as ENOENT for a new file, so the message reports only the
    // write.
    errno = 0;
    const bool written =
        replace ? engine::FileUtils::shared().writeFileAtomically(path, text.data(), text.size())
                : writeThrough(path, text);
    if (!written)
        error = errno != 0 ? std::strerror(errno) : "not all of it was written";
    return written;
}
