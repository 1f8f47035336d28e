#pragma once
// The pictures that scenes name (`image`), read from the content folder by SDL2_image (PNG, JPEG,
// BMP…) into textures, each once. A picture that cannot be read is logged once and shows nothing.
#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "desktop/gl.h"

namespace carsim {

struct Picture {
    GLuint texture = 0;  // 0: nothing to show
    int width = 0, height = 0;
};

class Pictures {
public:
    Pictures(std::filesystem::path contentFolder, std::function<void(const std::string&)> log)
        : folder_(std::move(contentFolder)), log_(std::move(log)) {}
    ~Pictures();
    Pictures(const Pictures&) = delete;
    Pictures& operator=(const Pictures&) = delete;

    const Picture& get(const std::string& file);

private:
    std::filesystem::path folder_;
    std::function<void(const std::string&)> log_;
    std::map<std::string, Picture, std::less<>> loaded_;
};

}  // namespace carsim
