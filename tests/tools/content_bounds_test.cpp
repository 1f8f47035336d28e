// The content tools over no content, or over a file too large to hold content: each fails, naming
// the folder or the file, before it reads anything of it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/support/course_fixture.h"
#include "tests/support/scratch_folder.h"
#include "tools/commands.h"
#include "tools/courses/author.h"

namespace carsim {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// A sparse file: its size on the disk is nothing, and reading it whole would take `size` bytes.
void sparse(const fs::path& file, off_t size) {
    std::ofstream(file) << "{";
    ASSERT_EQ(::truncate(file.c_str(), size), 0);
}

TEST(ContentBounds, CheckAndAuthorOverNoContentFail) {
    const ScratchFolder folder;
    const fs::path root = folder.path();
    fs::create_directories(root / "empty" / "scenes");
    fs::create_directories(root / "empty" / "courses");
    const struct {
        fs::path content;
        std::string check, author;
    } cases[] = {
        {root / "missing", "/missing/scenes: cannot be listed: No such file or directory",
         "/missing/courses: cannot be listed: No such file or directory"},
        {root / "empty", "/empty/scenes: holds no scene (NAME.json)",
         "/empty/courses: holds no course description (NAME.json)"},
    };
    for (const auto& c : cases) {
        std::ostringstream checked, authored;
        EXPECT_EQ(checkContent(Registry(), c.content, checked), 1);
        EXPECT_EQ(checked.str(), root.string() + c.check + "\n");
        EXPECT_EQ(courses::authorCourses(c.content, root / "out", authored), 1);
        EXPECT_EQ(authored.str(), root.string() + c.author + "\n");
    }
}

TEST(ContentBounds, AFileAboveTheBoundIsRefusedByNameUnread) {
    const CourseFixture level;
    sparse(level.content() / "scenes" / "huge.json", off_t{2} << 30);
    sparse(level.content() / "courses" / "huge.json", (off_t{16} << 20) + 1);
    const std::string tooLarge = ": is larger than 16777216 bytes, the most a content file may hold\n";
    std::ostringstream checked, authored;
    EXPECT_EQ(checkContent(Registry(), level.content(), checked), 1);
    EXPECT_THAT(checked.str(), HasSubstr((level.content() / "scenes" / "huge.json").string() + tooLarge));
    EXPECT_EQ(courses::authorCourses(level.content(), level.out(), authored), 1);
    EXPECT_THAT(authored.str(), HasSubstr((level.content() / "courses" / "huge.json").string() + tooLarge));
}

}  // namespace
}  // namespace carsim
