/*
 * Copies the window's framebuffer into an SDL surface and writes such surfaces to disk. readScreen
 * reads into a buffer of its own first, then turns the rows over into the surface. Both functions
 * throw when SDL reports a failure.
 */
#include "desktop/screenshot.h"

#include <SDL_image.h>

#include <cstring>
#include <stdexcept>
#include <vector>

#include "desktop/gl.h"

namespace carsim {

SurfacePtr readScreen(int width, int height) {
    SurfacePtr picture(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ABGR8888));
    if (!picture) throw std::runtime_error(std::string("no memory for a picture: ") + SDL_GetError());
    std::vector<unsigned char> rows(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // Rows of four-byte pixels are multiples of 4, so this alignment adds no padding and the
    // buffer's size is exact.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    // OpenGL hands the bottom row first.
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    // With a height of 3, row 0 comes from row 2 of the buffer. The surface is stepped by its
    // pitch, which may be longer than the pixels of a row.
    for (int y = 0; y < height; ++y)
        std::memcpy(static_cast<unsigned char*>(picture->pixels) + static_cast<size_t>(y) * picture->pitch,
                    rows.data() + static_cast<size_t>(height - 1 - y) * rowBytes, rowBytes);
    // The window's alpha means nothing on screen: a saved picture is opaque, as it looked.
    for (int y = 0; y < height; ++y) {
        auto* row = static_cast<unsigned char*>(picture->pixels) + static_cast<size_t>(y) * picture->pitch;
        for (int x = 0; x < width; ++x) row[x * 4 + 3] = 255;
    }
    return picture;
}

void savePicture(SDL_Surface& picture, const std::filesystem::path& file) {
    // The comparison minds case: a name ending in .BMP is written as PNG.
    const bool bmp = file.extension() == ".bmp";
    if ((bmp ? SDL_SaveBMP(&picture, file.c_str()) : IMG_SavePNG(&picture, file.c_str())) != 0)
        throw std::runtime_error("cannot save the picture " + file.string() + ": " + SDL_GetError());
}

}  // namespace carsim
