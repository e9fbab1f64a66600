#include "engine/FileUtils.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "engine/Log.h"

namespace engine {
namespace {

// Asset names come from code and data files; a name must stay inside the asset folder, so
// only plain components are allowed: no leading '/', no empty, "." or ".." parts.
bool isPlainRelativeName(const std::string& name) {
    if (name.empty())
        return false;
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string::npos)
            end = name.size();
        std::string_view part(name.data() + start, end - start);
        if (part.empty() || part == "." || part == "..")
            return false;
        start = end + 1;
    }
    return true;
}

bool isRegularFile(const std::string& path) {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool isDirectory(const std::string& path) {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// mkdir -p; true when the folder exists afterwards.
bool makeDirectories(const std::string& dir) {
    for (size_t slash = dir.find('/', 1); slash != std::string::npos;
         slash = dir.find('/', slash + 1)) {
        std::string prefix = dir.substr(0, slash);
        if (::mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
    }
    if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST)
        return false;
    return isDirectory(dir);
}

std::string withTrailingSlash(std::string dir) {
    if (dir.empty() || dir.back() != '/')
        dir += '/';
    return dir;
}

std::string homeDirectory() {
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/')
        return home;
    if (const passwd* entry = ::getpwuid(::getuid())) {
        if (entry->pw_dir && entry->pw_dir[0] == '/')
            return entry->pw_dir;
    }
    return ".";
}

// XDG only allows absolute paths here; a relative value is ignored as if unset.
std::string defaultWritableDirectory() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    std::string base =
        (xdg && xdg[0] == '/') ? std::string(xdg) : homeDirectory() + "/.local/share";
    return withTrailingSlash(base) + "morvalen/";
}

}  // namespace

FileUtils& FileUtils::shared() {
    static FileUtils instance;
    return instance;
}

void FileUtils::setAssetDirectory(const std::string& dir) {
    assetDir_ = dir.empty() ? defaultAssetDir_ : dir;
}

void FileUtils::setDefaultAssetDirectory(const std::string& dir) {
    defaultAssetDir_ = dir.empty() ? std::string(".") : dir;
    assetDir_ = defaultAssetDir_;
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (!isPlainRelativeName(name)) {
        log("refusing asset name %s", name.c_str());
        return {};
    }
    std::string path = withTrailingSlash(assetDir_) + name;
    return isRegularFile(path) ? path : std::string();
}

bool FileUtils::readFile(const std::string& path, std::vector<unsigned char>& out) const {
    out.clear();
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return false;
    unsigned char chunk[4096];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
        out.insert(out.end(), chunk, chunk + got);
    }
    bool ok = !std::ferror(file);
    std::fclose(file);
    if (!ok)
        out.clear();
    return ok;
}

namespace {

/// Opens `path` for reading when it names a regular file: the descriptor and the file's size,
/// or -1 with `result` saying why not.
int openRegularFile(const std::string& path, RegularFileRead& result, size_t& fileSize) {
    // Without O_NONBLOCK a FIFO would hold the open until some writer came along.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        result.error = errno;
        return -1;
    }
    struct stat info;
    if (::fstat(fd, &info) != 0) {
        result.error = errno;
    } else if (!S_ISREG(info.st_mode)) {
        result.notRegular = true;
    } else {
        fileSize = static_cast<size_t>(std::max<off_t>(info.st_size, 0));
        return fd;
    }
    ::close(fd);
    return -1;
}

/// Reads up to `capacity` bytes of the open file of `fileSize` bytes, then closes it.
void readOpenFile(int fd, size_t fileSize, unsigned char* buffer, size_t capacity,
                  RegularFileRead& result) {
    while (result.size < capacity) {
        ssize_t got = ::read(fd, buffer + result.size, capacity - result.size);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            result.error = errno;
            break;
        }
        if (got == 0)
            break;
        result.size += static_cast<size_t>(got);
    }
    result.shortRead = result.error == 0 && result.size < std::min(capacity, fileSize);
    ::close(fd);
}

}  // namespace

RegularFileRead FileUtils::readRegularFile(const std::string& path, unsigned char* buffer,
                                           size_t capacity) {
    RegularFileRead result;
    size_t fileSize = 0;
    const int fd = openRegularFile(path, result, fileSize);
    if (fd >= 0)
        readOpenFile(fd, fileSize, buffer, capacity, result);
    return result;
}

RegularFileRead FileUtils::readRegularFile(const std::string& path, std::vector<unsigned char>& out,
                                           size_t limit) {
    out.clear();
    RegularFileRead result;
    size_t fileSize = 0;
    const int fd = openRegularFile(path, result, fileSize);
    if (fd < 0)
        return result;
    // As large as the file, not as the limit: a buffer of the limit would cost its whole size
    // in memory for a file of a few kilobytes.
    out.resize(std::min(fileSize, limit));
    readOpenFile(fd, fileSize, out.data(), out.size(), result);
    out.resize(result.size);
    return result;
}

namespace {

std::atomic<FileUtils::SyncFunction> syncFunction{nullptr};

int syncFile(int fd) {
    FileUtils::SyncFunction sync = syncFunction.load();
    return sync ? sync(fd) : ::fsync(fd);
}

constexpr const char* temporaryInfix = ".tmp";
constexpr size_t temporarySuffixLength = 6;
constexpr const char* temporaryAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
// A write takes well under a second even on slow storage; older temporaries are leftovers.
constexpr time_t staleTemporarySeconds = 60;

std::string folderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : path.substr(0, slash + 1);
}

std::string baseNameOf(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A fresh name per write: two copies of the game on one folder must never share (and so
// truncate or publish) each other's temporary file.
void fillRandomSuffix(char* suffix) {
    unsigned char random[temporarySuffixLength];
    if (::getrandom(random, sizeof random, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof random)) {
        static std::atomic<unsigned> counter{0};
        unsigned mix = static_cast<unsigned>(::getpid()) * 2654435761u ^
                       static_cast<unsigned>(::time(nullptr)) ^ (counter++ * 40503u);
        for (unsigned char& byte : random) {
            byte = static_cast<unsigned char>(mix);
            mix = mix * 1103515245u + 12345u;
        }
    }
    for (size_t i = 0; i < temporarySuffixLength; ++i)
        suffix[i] = temporaryAlphabet[random[i] % 62];
}

/// Creates the temporary file for `path`; -1 with errno set when that fails.
int createTemporary(const std::string& path, std::string& temp) {
    temp = path + temporaryInfix + "." + std::string(temporarySuffixLength, 'X');
    char* suffix = temp.data() + temp.size() - temporarySuffixLength;
    for (int attempt = 0; attempt < 100; ++attempt) {
        fillRandomSuffix(suffix);
        // O_EXCL|O_NOFOLLOW: a name planted in the folder (a symlink above all) is never
        // followed or reused. The player's private data: readable by the owner only.
        int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

bool isTemporaryName(const std::string& name, const std::string& base) {
    std::string prefix = base + temporaryInfix;
    if (name.compare(0, prefix.size(), prefix) != 0)
        return false;
    // The fixed name earlier versions used, or ours.
    if (name.size() == prefix.size())
        return true;
    if (name.size() != prefix.size() + 1 + temporarySuffixLength || name[prefix.size()] != '.')
        return false;
    for (size_t i = prefix.size() + 1; i < name.size(); ++i) {
        if (std::strchr(temporaryAlphabet, name[i]) == nullptr)
            return false;
    }
    return true;
}

}  // namespace

bool FileUtils::writeFileAtomically(const std::string& path, const void* data, size_t size) {
    std::string temp;
    int fd = createTemporary(path, temp);
    if (fd < 0)
        return false;
    // A player who opened up the file's mode keeps it.
    struct stat old;
    if (::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode))
        ::fchmod(fd, old.st_mode & 07777);
    const char* bytes = static_cast<const char*>(data);
    size_t written = 0;
    bool ok = true;
    while (ok && written < size) {
        ssize_t put = ::write(fd, bytes + written, size - written);
        if (put < 0 && errno == EINTR)
            continue;
        ok = put > 0;
        if (put > 0)
            written += static_cast<size_t>(put);
        else if (put == 0)
            errno = EIO;
    }
    // Without the sync the rename can reach the disk before the data does.
    ok = ok && syncFile(fd) == 0;
    int failure = ok ? 0 : errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        failure = errno;
    }
    if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
        ok = false;
        failure = errno;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        errno = failure;
        return false;
    }
    // Makes the rename itself durable; the new contents are in place either way.
    int dirFd = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        syncFile(dirFd);
        ::close(dirFd);
    }
    return true;
}

namespace {

/// True for a name `writeFileAtomically` gives its temporary files, whatever file they were
/// for: "NAME.tmp.XXXXXX".
bool isAnyTemporaryName(const std::string& name) {
    const size_t tail = std::strlen(temporaryInfix) + 1 + temporarySuffixLength;
    if (name.size() <= tail)
        return false;
    return isTemporaryName(name, name.substr(0, name.size() - tail));
}

/// Removes the entries of `folder` that `isTemporary` names and that are stale.
template <class Predicate>
void removeStaleEntries(const std::string& folder, Predicate isTemporary) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return;
    const time_t now = ::time(nullptr);
    while (const dirent* entry = ::readdir(dir)) {
        std::string name = entry->d_name;
        if (!isTemporary(name))
            continue;
        std::string full = folder + name;
        struct stat info;
        // lstat: a planted symlink is removed itself, its target is never touched.
        if (::lstat(full.c_str(), &info) != 0 || S_ISDIR(info.st_mode))
            continue;
        if (now - info.st_mtime >= staleTemporarySeconds)
            ::unlink(full.c_str());
    }
    ::closedir(dir);
}

}  // namespace

void FileUtils::removeStaleTemporaries(const std::string& path) {
    const std::string base = baseNameOf(path);
    removeStaleEntries(folderOf(path),
                       [&base](const std::string& name) { return isTemporaryName(name, base); });
}

void FileUtils::removeStaleTemporariesIn(const std::string& folder) {
    removeStaleEntries(withTrailingSlash(folder), &isAnyTemporaryName);
}

void FileUtils::setSyncFunction(SyncFunction sync) {
    syncFunction.store(sync);
}

bool FileUtils::createFolders(const std::string& dir) {
    return makeDirectories(dir);
}

std::string FileUtils::writablePath() {
    std::string dir = writableDir_.empty() ? defaultWritableDirectory() : writableDir_;
    // Checked on every call so a folder removed while running comes back before the next save.
    if (!makeDirectories(dir))
        log("can not create folder %s: %s", dir.c_str(), std::strerror(errno));
    return dir;
}

void FileUtils::setWritablePath(const std::string& dir) {
    writableDir_ = dir.empty() ? std::string() : withTrailingSlash(dir);
}

}  // namespace engine
