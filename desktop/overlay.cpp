/*
 * Draws plain or textured rectangles with one small shader program and no vertex buffers. begin
 * stores the framebuffer's size in the program and sets up blending; after that fill and texture
 * both end in quad, which sets the remaining uniforms and draws four corners. Nothing is batched,
 * so later rectangles cover earlier ones.
 */
#include "desktop/overlay.h"

namespace carsim {
namespace {

// gl_VertexID 0 to 3 gives the corners (0,0), (1,0), (0,1), (1,1), a strip of two triangles.
// Pixels become clip coordinates with y turned over: on an 800 × 600 screen, pixel (200, 0) lands
// at (−0.5, 1), on the top edge. The corner is also the texture coordinate, so a texture's first
// row is at the top.
constexpr const char* kVertexShader = R"(#version 300 es
uniform vec2 screen;
uniform vec4 place;  // x, y, width, height in pixels from the top left
out vec2 at;
void main() {
    vec2 corner = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1));
    at = corner;
    vec2 pixel = place.xy + corner * place.zw;
    gl_Position = vec4(pixel.x / screen.x * 2.0 - 1.0, 1.0 - pixel.y / screen.y * 2.0, 0.0, 1.0);
}
)";

constexpr const char* kFragmentShader = R"(#version 300 es
precision mediump float;
uniform vec4 colour;
uniform bool textured;
uniform sampler2D picture;
in vec2 at;
out vec4 pixel;
void main() { pixel = textured ? texture(picture, at) * colour : colour; }
)";

}  // namespace

Overlay::Overlay() : program_(buildProgram(kVertexShader, kFragmentShader)) {
    screen_ = glGetUniformLocation(program_, "screen");
    place_ = glGetUniformLocation(program_, "place");
    colour_ = glGetUniformLocation(program_, "colour");
    textured_ = glGetUniformLocation(program_, "textured");
    glGenVertexArrays(1, &vertexArray_);  // the corners come from gl_VertexID alone
}

Overlay::~Overlay() {
    glDeleteVertexArrays(1, &vertexArray_);
    glDeleteProgram(program_);
}

void Overlay::begin(int width, int height) {
    width_ = width;
    height_ = height;
    glUseProgram(program_);
    glUniform2f(screen_, static_cast<float>(width), static_cast<float>(height));
    glBindVertexArray(vertexArray_);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

void Overlay::fill(const Rect& rect, Colour colour) {
    quad(rect, colour, false);
}

void Overlay::texture(GLuint texture, const Rect& rect, Colour tint, bool rowsFromBottom) {
    // The sampler uniform is never set and so keeps its initial 0, which means texture unit 0; the
    // texture has to be bound there.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Upside down: the quad runs from its bottom edge up, so its first row lands at the bottom.
    quad(rowsFromBottom ? Rect{rect.x, rect.y + rect.height, rect.width, -rect.height} : rect, tint, true);
}

void Overlay::quad(const Rect& rect, Colour colour, bool textured) {
    // Program and vertex array are bound again for each rectangle, so other drawing may come in
    // between. Blending and the screen size are not: they stay as begin or the caller left them.
    glUseProgram(program_);
    glBindVertexArray(vertexArray_);
    glUniform4f(place_, static_cast<float>(rect.x), static_cast<float>(rect.y),
                static_cast<float>(rect.width), static_cast<float>(rect.height));
    glUniform4f(colour_, colour.red, colour.green, colour.blue, colour.alpha);
    glUniform1i(textured_, textured ? 1 : 0);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

}  // namespace carsim
