#include "engine/json_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <utility>

namespace carsim {
namespace {

using nlohmann::json;

// Builds the tree as the library's own reader would, one event at a time, and refuses what that one
// lets through. A faulty value is skipped whole, so the rest of the document, the names that say
// where the fault lies included, is still read.
class CheckingReader {
public:
    explicit CheckingReader(json& document) : document_(document) {}
    const std::optional<JsonFault>& fault() const { return fault_; }

    bool null() { return add(nullptr); }
    bool boolean(bool value) { return add(value); }
    bool number_integer(json::number_integer_t value) { return add(value); }
    bool number_unsigned(json::number_unsigned_t value) { return add(value); }
    bool number_float(json::number_float_t value, const json::string_t&) { return add(value); }
    bool string(json::string_t& value) { return add(std::move(value)); }
    bool binary(json::binary_t& value) { return add(std::move(value)); }
    bool start_object(std::size_t) { return open(json::value_t::object); }
    bool start_array(std::size_t) { return open(json::value_t::array); }
    bool end_object() { return close(); }
    bool end_array() { return close(); }

    bool key(json::string_t& key) {
        if (skipping_ > 0) return true;
        Frame& frame = frames_.back();
        frame.child = key;
        if (frame.node->contains(key)) skip("the key appears twice");
        return true;
    }

    bool parse_error(std::size_t, const std::string& token, const nlohmann::detail::exception& error) {
        if (fault_) return false;
        // 406 is a number too large for a double: a fault of that value rather than of the syntax.
        if (error.id == 406) {
            begin();
            record("the number " + token + " is out of range");
        } else {
            fault_ = JsonFault{{}, std::string("not valid JSON: ") + error.what()};
        }
        return false;
    }

private:
    struct Frame {
        json* node;
        std::string child;  // the key, or the index, of the value being read inside it
        size_t count = 0;   // in an array, the values begun so far
    };

    template <typename Value>
    bool add(Value&& value) {
        if (skipping_ == 0 && begin()) place(json(std::forward<Value>(value)));
        return true;
    }

    bool open(json::value_t type) {
        if (skipping_ > 0) return ++skipping_, true;
        if (!begin()) return skipping_ = 1, true;
        if (frames_.size() == kJsonNestingLimit) {
            record("nested more than " + std::to_string(kJsonNestingLimit) + " arrays and objects deep");
            return skipping_ = 1, true;
        }
        frames_.push_back({place(json(type)), "", 0});
        return true;
    }

    bool close() {
        if (skipping_ > 0) return --skipping_, true;
        frames_.pop_back();
        return true;
    }

    // A value begins: false when it is the one to skip, else an array learns the value's index.
    bool begin() {
        if (std::exchange(skipNext_, false)) return false;
        if (!frames_.empty() && frames_.back().node->is_array())
            frames_.back().child = std::to_string(frames_.back().count++);
        return true;
    }

    json* place(json value) {
        if (frames_.empty()) return &(document_ = std::move(value));
        const Frame& frame = frames_.back();
        if (!frame.node->is_array()) return &((*frame.node)[frame.child] = std::move(value));
        frame.node->push_back(std::move(value));
        return &frame.node->back();
    }

    // Only the first fault is told: the later ones may follow from it.
    void record(std::string reason) {
        if (!fault_) fault_ = JsonFault{where(), std::move(reason)};
    }
    void skip(std::string reason) {
        record(std::move(reason));
        skipNext_ = true;
    }

    std::vector<std::string> where() const {
        std::vector<std::string> tokens;
        for (const Frame& frame : frames_) tokens.push_back(frame.child);
        return tokens;
    }

    json& document_;
    std::vector<Frame> frames_;  // the arrays and objects open now, outermost first
    size_t skipping_ = 0;        // arrays and objects open inside a skipped value
    bool skipNext_ = false;
    std::optional<JsonFault> fault_;
};

}  // namespace

JsonReading readJson(std::string_view text) {
    JsonReading reading;
    CheckingReader reader(reading.document);
    json::sax_parse(text.begin(), text.end(), &reader);
    reading.fault = reader.fault();
    return reading;
}

std::optional<std::string> readRegularFile(const std::filesystem::path& file, ReadProblem& problem) {
    // Without O_NONBLOCK, opening a pipe would wait for a writer.
    const int descriptor = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        const int error = errno;
        problem = {"cannot be opened: " + std::generic_category().message(error), error == ENOENT};
        return std::nullopt;
    }
    struct stat status {};
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        problem = {S_ISDIR(status.st_mode) ? "is a folder, not a file" : "is not a regular file", false};
        ::close(descriptor);
        return std::nullopt;
    }
    const auto tooLarge = [&problem] {
        problem = {"is larger than " + std::to_string(kLargestContentFile) +
                       " bytes, the most a content file may hold",
                   false};
    };
    if (static_cast<size_t>(status.st_size) > kLargestContentFile) {
        tooLarge();
        ::close(descriptor);
        return std::nullopt;
    }
    std::string text;
    char buffer[1 << 16];
    ssize_t count;
    while ((count = ::read(descriptor, buffer, sizeof buffer)) != 0) {
        if (count > 0)
            text.append(buffer, static_cast<size_t>(count));
        else if (errno != EINTR)
            break;
        if (text.size() > kLargestContentFile) break;  // it grew while being read
    }
    if (text.size() > kLargestContentFile) {
        tooLarge();
        ::close(descriptor);
        return std::nullopt;
    }
    const int readError = errno;
    ::close(descriptor);
    if (count < 0) {
        problem = {"cannot be read: " + std::generic_category().message(readError), false};
        return std::nullopt;
    }
    return text;
}

}  // namespace carsim
