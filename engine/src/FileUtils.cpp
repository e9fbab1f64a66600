#include "engine/FileUtils.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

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
    if (instance.assetDir_.empty())
        instance.assetDir_ = MORVALEN_ASSET_DIR;
    return instance;
}

void FileUtils::setAssetDirectory(const std::string& dir) {
    assetDir_ = dir.empty() ? std::string(MORVALEN_ASSET_DIR) : dir;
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

bool FileUtils::writeFileAtomically(const std::string& path, const void* data, size_t size) const {
    std::string temp = path + ".tmp";
    // The player's private data: readable by the owner only.
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    FILE* file = ::fdopen(fd, "wb");
    if (!file) {
        ::close(fd);
        ::unlink(temp.c_str());
        return false;
    }
    bool ok = std::fwrite(data, 1, size, file) == size;
    ok = std::fflush(file) == 0 && ok;
    // Without the sync the rename can reach the disk before the data does.
    ok = ::fsync(fd) == 0 && ok;
    ok = std::fclose(file) == 0 && ok;
    if (!ok || ::rename(temp.c_str(), path.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    // Makes the rename itself durable; the new contents are in place either way.
    size_t slash = path.rfind('/');
    std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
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
