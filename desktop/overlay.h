#pragma once
// Flat rectangles over the picture, in pixels from the top left of the framebuffer: panels, buttons,
// and textures (texts, images), blended by their alpha.
#include "desktop/gl.h"

namespace carsim {

struct Rect {
    int x = 0, y = 0, width = 0, height = 0;
    bool contains(int px, int py) const { return px >= x && py >= y && px < x + width && py < y + height; }
};

struct Colour {
    float red = 1, green = 1, blue = 1, alpha = 1;
};

class Overlay {
public:
    Overlay();
    ~Overlay();
    Overlay(const Overlay&) = delete;
    Overlay& operator=(const Overlay&) = delete;

    // Starts drawing over a framebuffer of this size.
    void begin(int width, int height);
    void fill(const Rect& rect, Colour colour);
    // The texture's pixels times `tint`; its first row at the top, or at the bottom (an OpenGL picture).
    void texture(GLuint texture, const Rect& rect, Colour tint = {}, bool rowsFromBottom = false);

private:
    void quad(const Rect& rect, Colour colour, bool textured);

    GLuint program_ = 0;
    GLint screen_ = -1, place_ = -1, colour_ = -1, textured_ = -1;
    GLuint vertexArray_ = 0;
    int width_ = 1, height_ = 1;
};

}  // namespace carsim
