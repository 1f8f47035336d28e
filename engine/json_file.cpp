#include "engine/json_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <iterator>
#include <system_error>
#include <utility>

namespace carsim {
namespace {

using nlohmann::json;

// The text's characters as the library's reader takes them, one at a time, noting how far it has
// read: each event of the reader comes right after the characters of its token (and, after a number,
// one more that ends it).
class TrackedChars {
public:
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    TrackedChars(const char* at, const char** reached) : at_(at), reached_(reached) {}
    reference operator*() const {
        *reached_ = at_ + 1;
        return *at_;
    }
    TrackedChars& operator++() {
        ++at_;
        return *this;
    }
    TrackedChars operator++(int) {
        TrackedChars before = *this;
        ++at_;
        return before;
    }
    friend bool operator==(const TrackedChars& a, const TrackedChars& b) { return a.at_ == b.at_; }

private:
    const char* at_;
    const char** reached_;
};

// Builds the tree as the library's own reader would, one event at a time, and refuses what that one
// lets through. A faulty value is skipped whole, so the rest of the document, the names that say
// where the fault lies included, is still read.
class CheckingReader {
public:
    CheckingReader(JsonReading& reading, std::string_view text)
        : reading_(reading),
          lines_(*reading.lines),
          text_(text),
          reached_(text.data()),
          lastEnd_(text.data()) {}
    const char** reached() { return &reached_; }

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
        const size_t start = tokenStart();
        if (skipping_ > 0) return true;
        Frame& frame = frames_.back();
        frame.child = key;
        keyStart_ = start;
        if (frame.node->contains(key)) skip("the key appears twice", start);
        return true;
    }

    bool parse_error(std::size_t position, const std::string& token,
                     const nlohmann::detail::exception& error) {
        // 406 is a number too large for a double: a fault of that value rather than of the syntax.
        if (error.id == 406) {
            const size_t start = tokenStart();
            begin(start);
            record("the number " + token + " is out of range", start);
        } else {
            reading_.faults.push_back({{},
                                       std::string("not valid JSON: ") + error.what(),
                                       lines_.at(position > 0 ? position - 1 : 0)});
        }
        return false;
    }

private:
    struct Frame {
        json* node;
        std::string child;                  // the key, or the index, of the value being read inside it
        size_t count = 0;                   // in an array, the values begun so far
        std::vector<size_t> elementStarts;  // in an array, where each element placed begins
    };

    // Where the token of the event just met begins: after the last one's end, past the blanks and
    // the separators between them.
    size_t tokenStart() {
        const char* at = lastEnd_;
        while (at < reached_ &&
               (*at == ' ' || *at == '\t' || *at == '\n' || *at == '\r' || *at == ':' || *at == ','))
            ++at;
        lastEnd_ = reached_;
        return static_cast<size_t>(at - text_.data());
    }

    template <typename Value>
    bool add(Value&& value) {
        const size_t start = tokenStart();
        if (skipping_ == 0 && begin(start)) place(json(std::forward<Value>(value)));
        return true;
    }

    bool open(json::value_t type) {
        const size_t start = tokenStart();
        if (skipping_ > 0) return ++skipping_, true;
        if (!begin(start)) return skipping_ = 1, true;
        if (frames_.size() == kJsonNestingLimit) {
            record("nested more than " + std::to_string(kJsonNestingLimit) + " arrays and objects deep",
                   start);
            return skipping_ = 1, true;
        }
        json* node = place(json(type));
        frames_.push_back({node, "", 0, {}});
        return true;
    }

    bool close() {
        tokenStart();
        if (skipping_ > 0) return --skipping_, true;
        const Frame& frame = frames_.back();
        for (size_t i = 0; i < frame.elementStarts.size(); ++i)
            reading_.offsets[&(*frame.node)[i]] = frame.elementStarts[i];
        frames_.pop_back();
        return true;
    }

    // A value begins: false when it is the one to skip, else an array learns the value's index.
    bool begin(size_t start) {
        if (std::exchange(skipNext_, false)) return false;
        valueStart_ = start;
        if (!frames_.empty() && frames_.back().node->is_array())
            frames_.back().child = std::to_string(frames_.back().count++);
        return true;
    }

    // A member lies where its key does. A map's entries stay where they are made, so a member's
    // address holds; an array's elements may move while it grows, so they are placed once it is whole.
    json* place(json value) {
        if (frames_.empty()) return &(reading_.document = std::move(value));
        Frame& frame = frames_.back();
        if (!frame.node->is_array()) {
            json* member = &((*frame.node)[frame.child] = std::move(value));
            reading_.offsets[member] = keyStart_;
            return member;
        }
        frame.node->push_back(std::move(value));
        frame.elementStarts.push_back(valueStart_);
        return &frame.node->back();
    }

    // Every fault of a value is told, up to the limit; the reading goes on past it.
    void record(std::string reason, size_t start) {
        if (reading_.faults.size() < kJsonFaultLimit)
            reading_.faults.push_back({where(), std::move(reason), lines_.at(start)});
    }
    void skip(std::string reason, size_t start) {
        record(std::move(reason), start);
        skipNext_ = true;
    }

    std::vector<std::string> where() const {
        std::vector<std::string> tokens;
        for (const Frame& frame : frames_) tokens.push_back(frame.child);
        return tokens;
    }

    JsonReading& reading_;
    const TextLines& lines_;
    std::string_view text_;
    const char* reached_;        // how far the library's reader has read
    const char* lastEnd_;        // where the last event's characters ended
    size_t keyStart_ = 0;        // where the key of the member being read begins
    size_t valueStart_ = 0;      // where the value being placed begins
    std::vector<Frame> frames_;  // the arrays and objects open now, outermost first
    size_t skipping_ = 0;        // arrays and objects open inside a skipped value
    bool skipNext_ = false;
};

}  // namespace

std::string toString(const JsonPlace& place) {
    return std::to_string(place.line) + ":" + std::to_string(place.column);
}

TextLines::TextLines(std::string_view text) : text_(text) {
    for (size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\n') starts_.push_back(i + 1);
}

JsonPlace TextLines::at(size_t offset) const {
    offset = std::min(offset, text_.size());
    const auto line = std::upper_bound(starts_.begin(), starts_.end(), offset) - 1;
    int column = 1;
    for (size_t i = *line; i < offset; ++i)
        if ((static_cast<unsigned char>(text_[i]) & 0xC0) != 0x80) ++column;
    return {static_cast<int>(line - starts_.begin()) + 1, column};
}

JsonPlace JsonReading::placeOf(const json& value) const {
    if (!lines) return {};
    const auto found = offsets.find(&value);
    return lines->at(found != offsets.end() ? found->second : 0);
}

JsonReading readJson(std::string_view text) {
    JsonReading reading;
    reading.lines.emplace(text);
    reading.offsets.reserve(text.size() / 24);  // about one value in every 24 characters of a scene
    CheckingReader reader(reading, text);
    json::sax_parse(TrackedChars(text.data(), reader.reached()),
                    TrackedChars(text.data() + text.size(), reader.reached()), &reader);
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
