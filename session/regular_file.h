#pragma once
// Reading a file that a script names, without ever waiting: the path of a script or of a key may
// name a folder, a FIFO or a device, which are refused instead of read.
#include <filesystem>
#include <string>

namespace carsim {

struct RegularFile {
    bool missing = false;  // nothing at the path
    std::string problem;   // why there is no text although something is there: "it is a folder", ...
    std::string text;      // the whole content, when neither of the above

    bool read() const { return !missing && problem.empty(); }
};

RegularFile readRegularFile(const std::filesystem::path& path);

}  // namespace carsim
