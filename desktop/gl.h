#pragma once
// OpenGL ES 3.0, the renderer's one graphics interface: what SDL's context gives on the desktop (Mesa's
// software renderer where there is no graphics card) and what a phone gives.
#include <GLES3/gl3.h>
#include <SDL.h>

namespace carsim {

// Compiles and links a program from its two shaders' sources; throws std::runtime_error with the
// compiler's log, since a shader that does not build is a fault of the program itself.
GLuint buildProgram(const char* vertexSource, const char* fragmentSource);

// A new texture holding the pixels of `rgba` (SDL_PIXELFORMAT_ABGR8888: bytes R, G, B, A), smoothly
// scaled and clamped at its edges.
GLuint textureFrom(const SDL_Surface& rgba);

}  // namespace carsim
