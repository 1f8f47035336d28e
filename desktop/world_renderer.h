#pragma once
// The 3D picture of a view: a sky with a gradient, boxes and glTF models lit per pixel by the sun and
// the sky, the boxes' generated surfaces (road markings and kerbs, grass, moving water, concrete,
// windows), distance fog, and a soft shadow under every car. Boxes are one instanced draw; each part
// of each model one instanced draw for all its copies in the view.
#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "desktop/gl.h"
#include "desktop/matrix.h"
#include "desktop/model.h"
#include "engine/physics_parts.h"

namespace carsim {

struct DrawnBox {
    OrientedBox box;
    Vec3 colour;  // red, green, blue, each 0..1
    Surface surface = Surface::plain;
};

// A model drawn to fill `box` (its rest pose's bounds stretched to the box), its paint in `colour`;
// the wheels of a model on a car turn as the car's do.
struct DrawnModel {
    const std::string* file = nullptr;  // in content/
    DrawnBox box;                       // drawn instead when the model cannot be
    float wheelRoll = 0, steer = 0;     // radians
};

struct DrawList {
    std::vector<DrawnBox> boxes;
    std::vector<DrawnModel> models;
    std::vector<OrientedBox> shadows;  // the cars' footprints on the ground
    void clear() {
        boxes.clear();
        models.clear();
        shadows.clear();
    }
};

class WorldRenderer {
public:
    // Models are read from `content`; a model that cannot be read is logged once and drawn as its box.
    WorldRenderer(std::filesystem::path content, std::function<void(const std::string&)> log);
    ~WorldRenderer();
    WorldRenderer(const WorldRenderer&) = delete;
    WorldRenderer& operator=(const WorldRenderer&) = delete;

    // Draws `list`, then the sky, into the current framebuffer and viewport; `time` moves the water.
    // Without `fog`, far things keep their colours (a plan seen from above).
    void draw(const DrawList& list, const Mat4& viewProjection, Vec3 eye, float time, bool fog = true);

private:
    struct Part {
        GLuint vertexArray = 0, vertices = 0, indices = 0;
        GLsizei count = 0;
        size_t node = 0, material = 0;
        std::vector<float> instances;  // gathered for this frame's draw
    };
    struct Gpu {
        ModelData data;
        std::vector<Part> parts;
        std::vector<GLuint> textures;  // one for each image
        std::vector<Mat4> rest;        // each node's transform in the rest pose
        std::vector<bool> front;       // each node lies ahead of the model's middle (it steers)
        Mat4 fit;                      // the bounds onto the unit cube
    };
    struct Uniforms {
        GLint viewProjection, eye, time, colour, emissive, shine, paint, textured, picture, fogDensity;
    };
    struct Shader {
        GLuint id = 0;
        Uniforms at{};
    };
    // The models' program, or the boxes' of one surface, or the shadows'.
    static Shader shader(bool boxes, Surface surface, bool shadow);
    void use(const Shader& shader, const Mat4& viewProjection, Vec3 eye, float time, bool fog);
    std::unique_ptr<Gpu> upload(ModelData data);
    Gpu* model(const std::string& file);
    void gather(Gpu& gpu, const Mat4& place, Vec3 colour, Surface surface, Vec3 size,
                const std::vector<Mat4>& nodes);
    void flush(Gpu& gpu);
    void drawSky(const Mat4& viewProjection, Vec3 eye);
    void drawShadows(const std::vector<OrientedBox>& shadows);

    std::filesystem::path content_;
    std::function<void(const std::string&)> log_;
    Shader modelShader_, shadowShader_;
    std::array<Shader, 6> boxShaders_{};  // one for each surface
    const Uniforms* at_ = nullptr;        // of the program in use
    GLuint sky_ = 0, skyArray_ = 0, skyCorners_ = 0, instanceBuffer_ = 0;
    GLint skyViewProjection_ = -1, skyEye_ = -1;
    GLsizei skyCount_ = 0;
    std::unique_ptr<Gpu> cube_;
    std::map<std::string, std::unique_ptr<Gpu>, std::less<>> models_;  // null: it could not be read
    std::vector<Gpu*> used_;                                           // models with copies this frame
    std::vector<Mat4> nodes_;                                          // scratch: one copy's node transforms
    std::vector<DrawnBox> fallbacks_;                                  // scratch: models drawn as boxes
    const std::vector<Mat4> still_{Mat4{}};                            // a box's one node, unturned
};

}  // namespace carsim
