#pragma once
// One game per data folder: an exclusive lock on the folder itself (flock), held while the lock lives.
// A second copy of the game on the same folder is refused at once instead of tearing the first one's
// keys. The lock is the folder's own open file, so no file appears among the keys, and the system
// releases it when the program ends in any way, so a killed game's lock never blocks the next start.
#include <string>

namespace carsim {

class FolderLock {
public:
    // Takes the lock on the folder, which must exist; throws std::runtime_error, naming the folder,
    // when another program holds it or the folder cannot be opened.
    explicit FolderLock(const std::string& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    int fd_;
};

}  // namespace carsim
