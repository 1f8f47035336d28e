#pragma once
// A model as a binary glTF 2.0 file (.glb): the same bytes for the same model every time, so the
// generated files can be checked in and compared.
#include <string>
#include <vector>

#include "tools/models/mesh.h"

namespace carsim::models {

struct Node {
    std::string name;
    int mesh = -1;  // into Model::meshes, or −1
    Vec3 translation;
    std::vector<int> children;
};

struct Model {
    std::vector<Material> materials;
    std::vector<Mesh> meshes;
    std::vector<Node> nodes;  // the first is the scene's one root
};

// The .glb bytes: one buffer of positions and normals, one accessor pair per primitive, only the
// materials some primitive uses.
std::string writeGlb(const Model& model);

}  // namespace carsim::models
