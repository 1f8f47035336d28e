#pragma once
// A file seam for tests: passes every call to another file system, records it, and fails the calls
// a test asks for (the nth of a kind) with the error text the test gives, without reaching the other
// file system; or makes the nth write a short one.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_system.h"

namespace carsim {

enum class FileCall {
    readFile,
    create,
    write,
    sync,
    close,
    replace,
    remove,
    syncFolder,
    makeFolders,
    listFolder
};

struct FileCallRecord {
    FileCall call;
    std::string path;  // for write, sync and close, the open file's path; for replace, the file put in place
    std::string to;    // for replace, the name it takes; else empty

    bool operator==(const FileCallRecord&) const = default;
};

class FailingFileSystem final : public FileSystem {
public:
    explicit FailingFileSystem(FileSystem& files) : files_(files) {}

    // The nth call of `call` from now on (1: the next one) fails with `error`, once.
    void failNth(FileCall call, int nth, std::string error);
    // The nth write from now on writes only the first half of its data, rounded up, and succeeds.
    void shortenNth(int nth);
    // Forgets every failure still to come.
    void heal() { rules_.clear(); }

    // Every call so far, failed ones included, in order.
    const std::vector<FileCallRecord>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }

    std::string readFile(const std::string& path, size_t limit, std::string& text, bool& missing) override;
    std::string create(const std::string& path, File& file, bool& taken) override;
    std::string write(File file, std::string_view data, size_t& written) override;
    std::string sync(File file) override;
    std::string close(File file) override;
    std::string replace(const std::string& from, const std::string& to) override;
    std::string remove(const std::string& path) override;
    std::string syncFolder(const std::string& folder) override;
    std::string makeFolders(const std::string& folder) override;
    std::string listFolder(const std::string& folder, std::vector<std::string>& names) override;

private:
    struct Rule {
        FileCall call;
        int countdown;    // calls until the rule fires
        bool shortWrite;  // else it fails with `error`
        std::string error;
    };

    // Records the call and gives the rule that it is to follow, if any.
    std::optional<Rule> intercept(FileCall call, const std::string& path, const std::string& to = {});
    std::string pathOf(File file) const;

    FileSystem& files_;
    std::vector<Rule> rules_;
    std::vector<FileCallRecord> calls_;
    std::map<File, std::string> openFiles_;
};

}  // namespace carsim
