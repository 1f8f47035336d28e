/*
 * Loads image files on first request and answers later requests from a map keyed by the name as
 * given. The entry is made before the file is tried, so a failure leaves an empty picture that is
 * found again without another read or log line. Textures live until the destructor, which needs
 * the OpenGL context.
 */
#include "desktop/pictures.h"

#include <SDL_image.h>

namespace carsim {

Pictures::~Pictures() {
    for (auto& [file, picture] : loaded_) glDeleteTextures(1, &picture.texture);
}

const Picture& Pictures::get(const std::string& file) {
    auto [at, added] = loaded_.try_emplace(file);
    if (!added) return at->second;
    // Only a file inside the content folder: a scene cannot show what lies elsewhere.
    const std::filesystem::path relative(file);
    if (relative.is_absolute() || file.find("..") != std::string::npos) {
        log_("image " + file + ": not a file of the content folder");
        return at->second;
    }
    SDL_Surface* read = IMG_Load((folder_ / relative).c_str());
    SDL_Surface* rgba = read ? SDL_ConvertSurfaceFormat(read, SDL_PIXELFORMAT_ABGR8888, 0) : nullptr;
    // SDL accepts null here, so a failed read and a failed conversion both reach the one check
    // below.
    SDL_FreeSurface(read);
    if (!rgba) {
        log_("image " + file + ": " + IMG_GetError());
        return at->second;
    }
    Picture& picture = at->second;
    picture.width = rgba->w;
    picture.height = rgba->h;
    picture.texture = textureFrom(*rgba);
    SDL_FreeSurface(rgba);
    return picture;
}

}  // namespace carsim
