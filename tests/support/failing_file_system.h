#pragma once
// A file seam for tests: passes every call to another file system, records it, and fails the calls
// a test asks for (the nth of a kind) with the error text the test gives, without reaching the other
// file system; or makes the nth write a short one.
#include <optional>
#include <string>
#include <vector>

#include "engine/file_system_filter.h"

namespace carsim {

struct FileCallRecord {
    FileCall call;
    std::string path;  // for write, sync and close, the open file's path; for replace, the file put in place
    std::string to;    // for replace, the name it takes; else empty

    bool operator==(const FileCallRecord&) const = default;
};

class FailingFileSystem final : public FileSystemFilter {
public:
    explicit FailingFileSystem(FileSystem& files) : FileSystemFilter(files) {}

    // The nth call of `call` from now on (1: the next one) fails with `error`, once.
    void failNth(FileCall call, int nth, std::string error);
    // The nth write from now on writes only the first half of its data, rounded up, and succeeds.
    void shortenNth(int nth);
    // Forgets every failure still to come.
    void heal() { rules_.clear(); }

    // Every call so far, failed ones included, in order.
    const std::vector<FileCallRecord>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }

private:
    struct Rule {
        FileCall call;
        int countdown;    // calls until the rule fires
        bool shortWrite;  // else it fails with `error`
        std::string error;
    };

    // Records the call and follows the rule that fires for it, if any.
    Verdict intercept(FileCall call, const std::string& path, const std::string& to) override;

    std::vector<Rule> rules_;
    std::vector<FileCallRecord> calls_;
};

}  // namespace carsim
