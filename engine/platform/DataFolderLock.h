#pragma once

#include <filesystem>
#include <string>

namespace engine {

// An advisory lock on a lock file in the data folder, held for as long as this object lives, so that two
// copies of the game never write over each other's progress. The operating system drops it when the
// process ends, however it ends.
class DataFolderLock {
public:
    enum class Result {
        Held,
        InUse,      // another process holds it
        Unavailable // no lock file can be made (a read-only folder): nothing there can be written anyway
    };

    static constexpr const char* FileName = "spearfight.lock";

    DataFolderLock() = default;
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    Result Acquire(const std::filesystem::path& folder);
    void Release();
    // Why the last Acquire did not get the lock.
    const std::string& Problem() const { return _problem; }

private:
    int _fd = -1;
    std::string _problem;
};

} // namespace engine
