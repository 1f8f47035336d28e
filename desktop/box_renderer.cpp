/*
 * Draws any number of boxes with one instanced OpenGL call. The constructor uploads a single unit
 * cube and records in a vertex array how its corners and the per-box data are read; draw() then
 * refills only the per-box buffer and draws the cube once for each box. The shader's attribute
 * locations, the pointers set in the constructor and the order in which draw() appends floats
 * describe one layout and must change together. An OpenGL context has to be current from
 * construction to destruction.
 */
#include "desktop/box_renderer.h"

#include <array>

namespace carsim {
namespace {

// The model matrix comes in as four columns because one attribute holds at most four floats. A
// face turned away from the sun keeps 0.45 of its colour, and one facing it squarely gets 0.45 +
// 0.55 = 1.
constexpr const char* kVertexShader = R"(#version 300 es
layout(location = 0) in vec3 corner;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec4 model0;
layout(location = 3) in vec4 model1;
layout(location = 4) in vec4 model2;
layout(location = 5) in vec4 model3;
layout(location = 6) in vec3 colour;
uniform mat4 viewProjection;
out vec3 shaded;
void main() {
    mat4 model = mat4(model0, model1, model2, model3);
    // A box's normals lie along its own axes, so scaling leaves their direction as it is.
    vec3 n = normalize(mat3(model) * normal);
    float light = 0.45 + 0.55 * max(dot(n, normalize(vec3(0.4, 1.0, -0.3))), 0.0);
    shaded = colour * light;
    gl_Position = viewProjection * model * vec4(corner, 1.0);
}
)";

constexpr const char* kFragmentShader = R"(#version 300 es
precision mediump float;
in vec3 shaded;
out vec4 pixel;
void main() { pixel = vec4(shaded, 1.0); }
)";

// The unit cube: six faces of two triangles, each corner with its face's normal.
std::array<float, 216> unitCube() {
    // 3 axes × 2 sides × 6 corners × 6 floats (position, then normal) = 216.
    std::array<float, 216> data{};
    size_t at = 0;
    for (int axis = 0; axis < 3; ++axis)
        for (float side : {-0.5f, 0.5f}) {
            // The other two axes follow in cyclic order, so axis 1 gives u = 2 and v = 0; this
            // order is what makes u × v point along the axis.
            const int u = (axis + 1) % 3, v = (axis + 2) % 3;
            // Counter-clockwise seen from outside in a right-handed frame (u × v is the axis).
            const float outward[6][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}};
            // The same triangles with their last two corners swapped, because the face on the
            // negative side is seen from the opposite direction.
            const float inward[6][2] = {{-1, -1}, {1, 1}, {1, -1}, {-1, -1}, {-1, 1}, {1, 1}};
            for (const auto& c : side > 0 ? outward : inward) {
                float position[3], normal[3] = {0, 0, 0};
                position[axis] = side;
                position[u] = c[0] * 0.5f;
                position[v] = c[1] * 0.5f;
                // A side of ±0.5 gives a normal of length 1.
                normal[axis] = side * 2;
                for (float p : position) data[at++] = p;
                for (float n : normal) data[at++] = n;
            }
        }
    return data;
}

constexpr int kInstanceFloats = 19;  // a 4 × 4 matrix and a colour

}  // namespace

BoxRenderer::BoxRenderer() : program_(buildProgram(kVertexShader, kFragmentShader)) {
    viewProjection_ = glGetUniformLocation(program_, "viewProjection");
    glGenVertexArrays(1, &vertexArray_);
    glBindVertexArray(vertexArray_);

    const auto cube = unitCube();
    glGenBuffers(1, &cube_);
    glBindBuffer(GL_ARRAY_BUFFER, cube_);
    glBufferData(GL_ARRAY_BUFFER, sizeof(cube), cube.data(), GL_STATIC_DRAW);
    for (GLuint attribute : {0u, 1u}) {
        glEnableVertexAttribArray(attribute);
        // The pointer call remembers the buffer bound at that moment, so cube_ must be bound here
        // and instances_ before the next loop. Normals start three floats into each corner.
        glVertexAttribPointer(attribute, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                              reinterpret_cast<const void*>(attribute * 3 * sizeof(float)));
    }

    glGenBuffers(1, &instances_);
    glBindBuffer(GL_ARRAY_BUFFER, instances_);
    for (GLuint i = 0; i < 5; ++i) {
        const GLuint attribute = 2 + i;
        glEnableVertexAttribArray(attribute);
        // Locations 2 to 5 take the matrix columns at floats 0, 4, 8 and 12, and location 6 takes
        // the three colour floats at 16.
        glVertexAttribPointer(attribute, i < 4 ? 4 : 3, GL_FLOAT, GL_FALSE, kInstanceFloats * sizeof(float),
                              reinterpret_cast<const void*>(i * 4 * sizeof(float)));
        // Advances once per box instead of once per corner.
        glVertexAttribDivisor(attribute, 1);
    }
    glBindVertexArray(0);
}

BoxRenderer::~BoxRenderer() {
    glDeleteBuffers(1, &instances_);
    glDeleteBuffers(1, &cube_);
    glDeleteVertexArrays(1, &vertexArray_);
    glDeleteProgram(program_);
}

void BoxRenderer::draw(const std::vector<DrawnBox>& boxes, const Mat4& viewProjection) {
    if (boxes.empty()) return;
    instanceData_.clear();
    for (const DrawnBox& drawn : boxes) {
        const Mat4 model = boxMatrix(drawn.box);
        instanceData_.insert(instanceData_.end(), model.m.begin(), model.m.end());
        instanceData_.insert(instanceData_.end(), {drawn.colour.x, drawn.colour.y, drawn.colour.z});
    }
    glUseProgram(program_);
    glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, viewProjection.m.data());
    glBindVertexArray(vertexArray_);
    // The vertex array does not restore this binding, and glBufferData writes to whatever buffer
    // is bound here.
    glBindBuffer(GL_ARRAY_BUFFER, instances_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceData_.size() * sizeof(float)),
                 instanceData_.data(), GL_STREAM_DRAW);
    glEnable(GL_DEPTH_TEST);
    // Only the faces towards the viewer. The scene's axes are left-handed and OpenGL's right-handed,
    // so a face wound counter-clockwise in the scene shows clockwise on screen.
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    // 36 corners are the cube's 6 faces of 2 triangles.
    glDrawArraysInstanced(GL_TRIANGLES, 0, 36, static_cast<GLsizei>(boxes.size()));
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glBindVertexArray(0);
}

}  // namespace carsim
