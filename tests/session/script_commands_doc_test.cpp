// The command list of docs/session-scripts.md is the command table's, row for row.
#include <fstream>
#include <set>
#include <sstream>

#include <gtest/gtest.h>

#include "session/script.h"

namespace carsim {
namespace {

// A bar inside a table cell ends the cell unless it is escaped, also inside backticks.
std::string cell(std::string_view text) {
    std::string out;
    // "a|b" becomes "a\|b".
    for (const char c : text) {
        if (c == '|') out += '\\';
        out += c;
    }
    return out;
}

// Writes each section as a heading, an optional introduction and a table, closed by a blank line.
// The result is compared byte for byte, so a changed blank or line break here needs the same
// change in the document.
std::string commandList() {
    std::string out;
    for (const ScriptSection& section : scriptSections()) {
        out += "### " + std::string(section.title) + "\n\n";
        if (!section.intro.empty()) out += std::string(section.intro) + "\n\n";
        out += "| command | meaning |\n|---|---|\n";
        for (const ScriptCommandRow& command : section.commands)
            out += "| `" + cell(usageOf(command)) + "` | " + cell(command.doc) + " |\n";
        out += "\n";
    }
    return out;
}

std::string docsList() {
    std::ifstream file(std::string(CARSIM_SOURCE_DIR) + "/docs/session-scripts.md");
    std::stringstream text;
    text << file.rdbuf();
    const std::string docs = text.str();
    const std::string start = "## Commands\n\n";
    const size_t from = docs.find(start);
    const size_t to = docs.find("## Output and exit status");
    // A document that can't be opened reads as empty and ends up here too. The returned notice
    // equals no command list, so the test fails.
    if (from == std::string::npos || to == std::string::npos || to < from)
        return "(no section \"## Commands\")";
    // Leaves out the first heading with its blank line and stops right before the second, so the
    // blank line after the last table belongs to the text.
    return docs.substr(from + start.size(), to - from - start.size());
}

TEST(ScriptCommands, TheDocsListEveryRowOfTheTableAsItStands) {
    const std::string wanted = commandList();
    // Compared inside EXPECT_TRUE so that a failure prints the wanted text ready to paste, where
    // EXPECT_EQ would print both.
    EXPECT_TRUE(docsList() == wanted)
        << "docs/session-scripts.md's \"## Commands\" must be exactly the command table of "
           "session/script_runner.cpp; put this text between \"## Commands\" and \"## Output and exit "
           "status\":\n"
        << wanted;
}

TEST(ScriptCommands, EveryNameIsOneRowWithItsLine) {
    // Shared by all sections, so a name repeated in another section is found as well.
    std::set<std::string_view> names;
    for (const ScriptSection& section : scriptSections()) {
        for (const ScriptCommandRow& command : section.commands) {
            EXPECT_TRUE(names.insert(command.name).second) << command.name << " has two rows";
            EXPECT_FALSE(command.doc.empty()) << command.name << " has no line for the docs";
        }
    }
}

}  // namespace
}  // namespace carsim
