#pragma once
// Pictures of the screen: what the window's framebuffer holds now, saved as PNG (or BMP by its name).
#include <SDL.h>

#include <filesystem>
#include <memory>

namespace carsim {

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// The window's framebuffer (width × height pixels), top row first, as RGBA bytes.
SurfacePtr readScreen(int width, int height);

// Saves as PNG, or as BMP when the name ends in .bmp; throws std::runtime_error naming the file.
void savePicture(SDL_Surface& picture, const std::filesystem::path& file);

}  // namespace carsim
