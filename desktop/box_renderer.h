#pragma once
// Draws coloured boxes, all of a view in one instanced call: the level geometry, the cars, the zones.
#include <vector>

#include "desktop/gl.h"
#include "desktop/matrix.h"

namespace carsim {

struct DrawnBox {
    OrientedBox box;
    Vec3 colour;  // red, green, blue, each 0..1
};

class BoxRenderer {
public:
    BoxRenderer();
    ~BoxRenderer();
    BoxRenderer(const BoxRenderer&) = delete;
    BoxRenderer& operator=(const BoxRenderer&) = delete;

    // Draws `boxes` lit by a fixed sun into the current framebuffer and viewport.
    void draw(const std::vector<DrawnBox>& boxes, const Mat4& viewProjection);

private:
    GLuint program_ = 0;
    GLint viewProjection_ = -1;
    GLuint vertexArray_ = 0;
    GLuint cube_ = 0;       // the unit cube's corners and normals
    GLuint instances_ = 0;  // each box's matrix and colour
    std::vector<float> instanceData_;
};

}  // namespace carsim
