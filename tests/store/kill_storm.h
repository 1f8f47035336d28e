#pragma once
// What the kill tests share: how many kills to make, a child process killed at a chosen moment, a
// file seam that journals each text before it replaces a key's file, and the check that after a
// kill every key holds its old or its new whole text.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/file_system.h"

namespace carsim {

// The kills a storm makes: `quick` in the test suite, CARSIM_KILLS for the long form.
inline int killCount(int quick) {
    const char* count = std::getenv("CARSIM_KILLS");
    return count != nullptr && std::atoi(count) > 0 ? std::atoi(count) : quick;
}

inline int temporaryFiles(const std::string& folder) {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".tmp") ++count;
    return count;
}

// A child session: writes 'b' to `report` when the part to be killed begins and may write 'd' when
// its work is done; it never returns, and dies by the parent's kill.
using Session = void (*)(int report, const void* context);

struct KillResult {
    bool killed = false;     // died of the kill, not on its own
    bool finished = false;   // had reported its work done before the kill
    double beganToKill = 0;  // seconds from its 'b' to the kill
};

// Runs `session` in a child and kills it `delay` microseconds after it reports 'b'; a negative
// delay waits for its 'd' instead.
inline KillResult killDuring(Session session, const void* context, long delay) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return {};
    const pid_t child = ::fork();
    if (child < 0) return {};
    if (child == 0) {
        ::close(pipeEnds[0]);
        ::alarm(30);  // never outlive a parent that failed to kill it
        try {
            session(pipeEnds[1], context);
        } catch (...) {
        }
        ::_exit(1);
    }
    ::close(pipeEnds[1]);
    KillResult result;
    char mark = 0;
    const bool began = ::read(pipeEnds[0], &mark, 1) == 1 && mark == 'b';
    const auto start = std::chrono::steady_clock::now();
    if (began && delay >= 0) ::usleep(static_cast<useconds_t>(delay));
    if (began && delay < 0) result.finished = ::read(pipeEnds[0], &mark, 1) == 1 && mark == 'd';
    ::kill(child, SIGKILL);
    result.beganToKill = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    int status = 0;
    ::waitpid(child, &status, 0);
    result.killed = began && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    if (delay >= 0) result.finished = ::read(pipeEnds[0], &mark, 1) == 1 && mark == 'd';
    ::close(pipeEnds[0]);
    return result;
}

// Passes every call to the real seam, and journals each write of a key as it goes: when the store
// first touches a file under the key's temporary name (it creates one, or rewrites the one it kept:
// the key's write has begun) and, just before the replace, the text that file got (the key may hold
// it from now on). Each entry is one write to the journal, so a kill leaves whole entries and at most
// a torn last one. Its writes of file data are slow, as a worn flash card's are: a run key's write
// takes a few system calls only, and without the wait a kill would seldom land inside one once
// something (a sanitizer) slows the rest of the program down. `onWriteBegins` hears of each write of
// a key as it begins, before anything of it reaches the disk.
class JournalingFileSystem final : public FileSystem {
public:
    JournalingFileSystem(FileSystem& files, const std::string& journal)
        : files_(files), journal_(::open(journal.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND, 0600)) {}

    std::function<void()> onWriteBegins;
    // No sync reaches the disk: what a kill leaves is the same without them (a power cut's is not),
    // and a storm of many whole set-ups would otherwise wait on the disk for most of its time.
    bool skipSyncs = false;

    std::string readFile(const std::string& path, size_t limit, std::string& text, bool& missing) override {
        return files_.readFile(path, limit, text, missing);
    }
    std::string create(const std::string& path, File& file, bool& taken) override {
        touch(path).clear();
        auto error = files_.create(path, file, taken);
        if (error.empty()) open_[file] = path;
        return error;
    }
    std::string write(File file, size_t offset, std::string_view data, size_t& written) override {
        std::string& text = touch(open_[file]);
        ::usleep(100);
        auto error = files_.write(file, offset, data, written);
        if (error.empty()) {
            text.resize(offset);
            text.append(data.substr(0, written));
        }
        return error;
    }
    std::string truncate(File file, size_t size) override {
        std::string& text = touch(open_[file]);
        auto error = files_.truncate(file, size);
        if (error.empty()) text.resize(size);
        return error;
    }
    std::string sync(File file) override { return skipSyncs ? "" : files_.sync(file); }
    std::string close(File file) override {
        open_.erase(file);
        return files_.close(file);
    }
    std::string replace(const std::string& from, const std::string& to, bool& exchanged) override {
        Temporary& temporary = temporaries_[from];
        temporary.touched = false;  // the next touch begins the key's next write
        append(to + '\n' + std::to_string(temporary.text.size()) + '\n' + temporary.text);
        return files_.replace(from, to, exchanged);
    }
    std::string remove(const std::string& path) override { return files_.remove(path); }
    std::string syncFolder(const std::string& folder) override {
        return skipSyncs ? "" : files_.syncFolder(folder);
    }
    std::string makeFolders(const std::string& folder) override { return files_.makeFolders(folder); }
    std::string listFolder(const std::string& folder, std::vector<std::string>& names) override {
        return files_.listFolder(folder, names);
    }

private:
    // What the file under a temporary name holds, as far as this write of its key has given it.
    struct Temporary {
        std::string text;
        bool touched = false;
    };

    // The text of the file under `temp`; journals the begin of its key's write at the first touch.
    std::string& touch(const std::string& temp) {
        Temporary& temporary = temporaries_[temp];
        if (!std::exchange(temporary.touched, true)) {
            append(temp.substr(0, temp.size() - std::string_view(".tmp").size()) + "\n-\n");
            if (onWriteBegins) onWriteBegins();
        }
        return temporary.text;
    }
    void append(const std::string& entry) {
        if (::write(journal_, entry.data(), entry.size()) != static_cast<ssize_t>(entry.size())) ::_exit(1);
    }

    FileSystem& files_;
    int journal_;
    std::map<File, std::string> open_;  // each open file's path when it was created: its temporary name
    std::map<std::string, Temporary> temporaries_;
};

struct JournalEntry {
    std::string path;                 // the key's file
    std::optional<std::string> text;  // none: the write began; else the text it is about to put in place
};

// The journal's whole entries, in order; a torn last one is dropped, as what it tells never began.
inline std::vector<JournalEntry> readJournal(const std::string& journal) {
    std::ifstream in(journal, std::ios::binary);
    std::vector<JournalEntry> entries;
    for (;;) {
        JournalEntry entry;
        std::string size;
        if (!std::getline(in, entry.path) || !std::getline(in, size) || size.empty()) break;
        if (size != "-") {
            entry.text.emplace(std::stoul(size), '\0');
            if (!in.read(entry.text->data(), static_cast<std::streamsize>(entry.text->size()))) break;
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

// Every key file (".txt") in the folders, by path, with its text.
using Snapshot = std::map<std::string, std::string>;

inline Snapshot snapshot(const std::vector<std::string>& folders) {
    Snapshot files;
    for (const auto& folder : folders) {
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            if (entry.path().extension() != ".txt") continue;
            std::ifstream in(entry.path(), std::ios::binary);
            std::ostringstream text;
            text << in.rdbuf();
            files[entry.path().string()] = text.str();
        }
    }
    return files;
}

// A short account of a text, instead of thousands of digits.
inline std::string describe(const std::optional<std::string>& text) {
    if (!text) return "no file";
    if (text->size() <= 24) return "\"" + *text + "\"";
    return std::to_string(text->size()) + " bytes \"" + text->substr(0, 12) + "...\"";
}

struct StormTally {
    int keysWritten = 0;  // keys the killed sessions wrote
    int keysCaught =
        0;  // keys whose last write the kill stopped before its replace: they held their old text
};

// Every key holds the text it had before the session (`before`) or one the session gave it. A write
// that began after another of its key knows that one done; so a key holds the last text it is known
// to hold, or the text of a write that had reached its replace. A key the session never wrote is
// unchanged. A torn, empty or mixed text passes for none of them.
inline ::testing::AssertionResult everyKeyOldOrNew(const Snapshot& before,
                                                   const std::vector<JournalEntry>& journal,
                                                   const Snapshot& after, StormTally& tally) {
    const auto textIn = [](const Snapshot& files, const std::string& path) {
        const auto found = files.find(path);
        return found == files.end() ? std::nullopt : std::optional<std::string>(found->second);
    };
    struct Key {
        std::optional<std::string> held;  // what the file is known to hold, or did at the last write's start
        std::optional<std::string> pending;  // the last write's text, once it reached its replace
    };
    std::map<std::string, Key> written;
    for (const auto& entry : journal) {
        Key& key =
            written.try_emplace(entry.path, Key{textIn(before, entry.path), std::nullopt}).first->second;
        if (entry.text) {
            key.pending = entry.text;
        } else if (key.pending) {  // the earlier write is done, since a new one began
            key.held = std::exchange(key.pending, std::nullopt);
        }
    }
    std::map<std::string, bool> paths;
    for (const auto* files : {&before, &after})
        for (const auto& [path, text] : *files) paths[path] = true;
    for (const auto& [path, key] : written) paths[path] = true;

    for (const auto& [path, unused] : paths) {
        const auto actual = textIn(after, path);
        const auto key = written.find(path);
        if (key == written.end()) {
            if (actual != textIn(before, path))
                return ::testing::AssertionFailure() << path << " changed unwritten: " << describe(actual);
            continue;
        }
        ++tally.keysWritten;
        const Key& k = key->second;
        if (k.pending && actual == k.pending) continue;
        if (actual != k.held) {
            return ::testing::AssertionFailure()
                   << path << " holds " << describe(actual) << ", neither the old " << describe(k.held)
                   << " nor the new " << describe(k.pending);
        }
        ++tally.keysCaught;
    }
    return ::testing::AssertionSuccess();
}

}  // namespace carsim
