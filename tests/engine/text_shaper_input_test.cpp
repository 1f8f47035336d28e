// The shaper takes whatever text a component hands it, so it must stay inside texts that are not
// whole UTF-8.
#include <sys/mman.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <string_view>

#include "engine/bidi_text_shaper.h"

namespace carsim {
namespace {

// The bytes end right where an unreadable page starts, so reading one byte past them stops the test.
class GuardedText {
public:
    explicit GuardedText(std::string_view bytes)
        : page_(static_cast<std::size_t>(sysconf(_SC_PAGESIZE))),
          pages_(static_cast<char*>(
              mmap(nullptr, 2 * page_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0))),
          size_(bytes.size()) {
        if (pages_ == MAP_FAILED) throw std::runtime_error("no pages for a guarded text");
        mprotect(pages_ + page_, page_, PROT_NONE);
        std::memcpy(pages_ + page_ - size_, bytes.data(), size_);
    }
    ~GuardedText() { munmap(pages_, 2 * page_); }
    GuardedText(const GuardedText&) = delete;
    GuardedText& operator=(const GuardedText&) = delete;

    std::string_view text() const { return {pages_ + page_ - size_, size_}; }

private:
    std::size_t page_;
    char* pages_;
    std::size_t size_;
};

// Found by fuzz/text_shaper_fuzz.cpp: a last character cut short (a first byte without the bytes it
// promises) made the shaper read past the text. Only a guard page shows that reliably: the read is a
// byte or three, and memory checkers see nothing inside a library they did not build.
TEST(TextShaperInput, ReadsNoFurtherThanALastCharacterCutShort) {
    for (const std::string_view cut : {"\xD8", "\xD9\x85\xD8", "Mission \xE2\x80", "\xF0\x9F\x98"}) {
        const GuardedText guarded(cut);
        BidiTextShaper().shape(guarded.text(), {});
    }
}

}  // namespace
}  // namespace carsim
