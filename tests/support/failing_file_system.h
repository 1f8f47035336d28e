#pragma once
// A file seam for tests: passes every call to another file system, records it, and fails the calls
// a test asks for (the nth of an operation, or all of them) with the error text the test gives,
// without reaching the other file system.
#include <optional>
#include <string>
#include <vector>

#include "platform/file_system.h"

namespace carsim {

enum class FileCall { readFile, writeFile, rename, remove, syncFolder, makeFolders, listFolder, exists };

struct FileCallRecord {
    FileCall call;
    std::string path;   // for rename, the file renamed
    std::string to;     // for rename, the name it takes; else empty
    bool sync = false;  // for writeFile, whether the data was to be synced
};

class FailingFileSystem final : public FileSystem {
public:
    explicit FailingFileSystem(FileSystem& files) : files_(files) {}

    // The nth call of `call` from now on (1: the next one) fails with `error`, once.
    void failNth(FileCall call, int nth, std::string error);
    // Every call of `call` fails with `error` until heal(). A failing exists() gives false.
    void failEvery(FileCall call, std::string error);
    void heal() { rules_.clear(); }

    // Every call so far, failed ones included, in order.
    const std::vector<FileCallRecord>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }

    std::string readFile(const std::string& path, std::string& text, bool& missing) override;
    std::string writeFile(const std::string& path, const std::string& text, bool sync) override;
    std::string rename(const std::string& from, const std::string& to) override;
    std::string remove(const std::string& path) override;
    std::string syncFolder(const std::string& folder) override;
    std::string makeFolders(const std::string& folder) override;
    std::string listFolder(const std::string& folder, std::vector<std::string>& names) override;
    bool exists(const std::string& path) override;

private:
    struct Rule {
        FileCall call;
        bool every;     // fires on every call, else once
        int countdown;  // calls until a once-rule fires
        std::string error;
    };

    // Records the call and gives the error it is to fail with, if any.
    std::optional<std::string> intercept(FileCall call, const std::string& path, const std::string& to = {},
                                         bool sync = false);

    FileSystem& files_;
    std::vector<Rule> rules_;
    std::vector<FileCallRecord> calls_;
};

}  // namespace carsim
