#pragma once
// A glTF 2.0 model (docs/models.md) as the renderer draws it: its triangles grouped by node and
// material, already turned into the scene's axes (glTF's +X is the model's left, the scene's +X its
// right), with its node tree so that wheels can turn, and the bounds of its rest pose.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include "desktop/matrix.h"

namespace carsim {

struct ModelMaterial {
    std::array<float, 4> colour{1, 1, 1, 1};  // the base colour, times the texture's when it has one
    Vec3 emissive;                            // light of its own (lamps, windows at night)
    float shine = 0;                          // 0 (rough) … 1 (polished), from the roughness
    bool paint = false;                       // named "paint": takes the colour its box gives
    int image = -1;                           // its base colour texture, or −1
};

struct ModelImage {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;  // rows from the top, four bytes a pixel
};

struct ModelNode {
    std::string name;
    int parent = -1;     // −1 at the top of the tree
    Mat4 local;          // its transform in its parent's terms, in the scene's axes
    bool wheel = false;  // its name starts with "wheel" (any case): it rolls about its own X axis
};

// One primitive of one node's mesh: interleaved x y z, nx ny nz, u v per vertex.
struct ModelPart {
    size_t node = 0;
    size_t material = 0;
    std::vector<float> vertices;
    std::vector<std::uint32_t> indices;  // triangles wound as the renderer's unit cube is
};

inline constexpr int kModelVertexFloats = 8;

struct ModelData {
    std::vector<ModelNode> nodes;  // parents before their children
    std::vector<ModelPart> parts;
    std::vector<ModelMaterial> materials;  // the last is the default, for parts that name none
    std::vector<ModelImage> images;
    Vec3 low, high;  // the bounds of every part in the rest pose
};

// Reads a .gltf (with its buffers and pictures beside it or inside it) or a .glb file; the message
// says why when it cannot be drawn.
std::variant<ModelData, std::string> loadModel(const std::filesystem::path& file);

// The transforms of every node in the model's own terms (parent times local) into `global`, with
// `turn(node)` applied to each wheel node before its children: the wheel's own roll and steering.
template <typename Turn>
void nodeTransforms(const ModelData& model, Turn turn, std::vector<Mat4>& global) {
    global.resize(model.nodes.size());
    for (size_t i = 0; i < model.nodes.size(); ++i) {
        const ModelNode& node = model.nodes[i];
        const Mat4 local = node.wheel ? node.local * turn(i) : node.local;
        global[i] = node.parent < 0 ? local : global[static_cast<size_t>(node.parent)] * local;
    }
}

// The unit cube (−0.5 … 0.5 on each axis) as a model of one part: what a box is drawn as.
ModelData unitCube();

}  // namespace carsim
