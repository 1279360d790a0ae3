/*
 * Holds an exclusive flock on a file in the data folder through one open descriptor, with -1
 * meaning no lock, and sorts a failed attempt into a folder in use or one that cannot be locked.
 */
#include "engine/platform/DataFolderLock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace engine {

DataFolderLock::~DataFolderLock() {
    Release();
}

DataFolderLock::Result DataFolderLock::Acquire(const std::filesystem::path& folder) {
    Release();
    _problem.clear();
    const std::filesystem::path file = folder / FileName;
    _fd = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (_fd < 0) {
        // An existing lock file that this user may only read still takes a lock.
        _fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    }
    if (_fd < 0) {
        _problem = "cannot create " + file.string() + ": " + std::strerror(errno);
        return Result::Unavailable;
    }
    if (flock(_fd, LOCK_EX | LOCK_NB) == 0) {
        return Result::Held;
    }
    // close may overwrite errno, so the flock error is kept first. EWOULDBLOCK is what LOCK_NB
    // gives when another open descriptor already has the lock.
    const int error = errno;
    close(_fd);
    _fd = -1;
    if (error == EWOULDBLOCK) {
        _problem = "the data folder " + folder.string() + " is in use by another copy of the game";
        return Result::InUse;
    }
    _problem = "cannot lock " + file.string() + ": " + std::strerror(error);
    return Result::Unavailable;
}

void DataFolderLock::Release() {
    if (_fd >= 0) {
        close(_fd);
        _fd = -1;
    }
}

} // namespace engine
