/*
 * Lists a folder's .json entries by extension alone, without opening them or checking that they
 * are files.
 */
#include "tools/content_folder.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <system_error>

namespace carsim {

std::vector<std::filesystem::path> contentEntries(const std::filesystem::path& folder, const char* what) {
    std::vector<std::filesystem::path> entries;
    std::error_code error;
    std::filesystem::directory_iterator it(folder, error), end;
    // A failure on opening or midway ends the loop and is thrown below, so a partial list is never
    // returned.
    for (; !error && it != end; it.increment(error))
        if (it->path().extension() == ".json") entries.push_back(it->path());
    if (error) throw std::runtime_error(folder.string() + ": cannot be listed: " + error.message());
    if (entries.empty())
        throw std::runtime_error(folder.string() + ": holds no " + std::string(what) + " (NAME.json)");
    std::sort(entries.begin(), entries.end());
    return entries;
}

}  // namespace carsim
