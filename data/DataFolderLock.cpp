#include "data/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

DataFolderLock::DataFolderLock(const std::string& folder) {
    const std::string path = folder + fileName;
    // O_NOFOLLOW: a planted symlink is never followed; the file holds nothing, only the lock.
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd_ < 0)
        return;
    int result;
    do {
        result = ::flock(fd_, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        takenByAnother_ = errno == EWOULDBLOCK;
        ::close(fd_);
        fd_ = -1;
    }
}

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0)
        ::close(fd_);
}
