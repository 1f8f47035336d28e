/*
 * Turns a glTF file into the flat lists the renderer draws, or into a message that says why it
 * cannot. loadModel lets tinygltf parse the file, and convert then copies materials and images,
 * walks the scene's node tree and has addPart append each node's triangles as it goes. Node
 * transforms and vertices are mirrored in x separately, and the two must stay in step, or parts
 * would land in the wrong places. The bounds come last, since they need the finished nodes and
 * parts. unitCube builds the same structure by hand, with no file.
 */
#include "desktop/model.h"

#include <tiny_gltf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace carsim {
namespace {

using Gltf = tinygltf::Model;

// glTF's axes to the scene's: x → −x on both sides of a transform.
Mat4 mirrored(Mat4 m) {
    // Negating row 0 and then column 0 leaves their shared entry unchanged, so the loop starts at
    // 1. Since two mirrors cancel, a product of mirrored matrices equals the mirrored product,
    // which lets nodeTransforms chain them as usual. A translation of (2, 0, 0) becomes (−2, 0,
    // 0).
    for (int i = 1; i < 4; ++i) {
        m.at(0, i) = -m.at(0, i);
        m.at(i, 0) = -m.at(i, 0);
    }
    return m;
}

Mat4 localTransform(const tinygltf::Node& node) {
    Mat4 m;
    // A node gives either a whole matrix or separate translation, rotation and scale. glTF stores
    // the matrix by columns, as Mat4 does, so the entries copy across index by index.
    if (node.matrix.size() == 16) {
        for (size_t i = 0; i < 16; ++i) m.m[i] = static_cast<float>(node.matrix[i]);
        return mirrored(m);
    }
    // Absent properties take the value that changes nothing: translation 0, scale 1 and the
    // quaternion (0, 0, 0, 1).
    const auto value = [](const std::vector<double>& v, size_t i, double fallback) {
        return static_cast<float>(v.size() > i ? v[i] : fallback);
    };
    const float x = value(node.rotation, 0, 0), y = value(node.rotation, 1, 0),
                z = value(node.rotation, 2, 0), w = value(node.rotation, 3, 1);
    // The usual matrix of a unit quaternion; one of another length would bring in scale and skew.
    const float rotation[3][3] = {{1 - 2 * (y * y + z * z), 2 * (x * y - z * w), 2 * (x * z + y * w)},
                                  {2 * (x * y + z * w), 1 - 2 * (x * x + z * z), 2 * (y * z - x * w)},
                                  {2 * (x * z - y * w), 2 * (y * z + x * w), 1 - 2 * (x * x + y * y)}};
    // Scaling column by column applies the scale before the rotation, and the translation below
    // comes after both, which is glTF's order.
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            m.at(row, column) = rotation[row][column] * value(node.scale, static_cast<size_t>(column), 1);
    for (int row = 0; row < 3; ++row) m.at(row, 3) = value(node.translation, static_cast<size_t>(row), 0);
    return mirrored(m);
}

// The values of a float accessor, `width` of them per element; false when it is not floats.
bool readFloats(const Gltf& gltf, int index, int width, std::vector<float>& out) {
    // A missing attribute arrives here as −1 and is refused like any other index out of range.
    if (index < 0 || static_cast<size_t>(index) >= gltf.accessors.size()) return false;
    const tinygltf::Accessor& accessor = gltf.accessors[static_cast<size_t>(index)];
    if (accessor.componentType != TINYGLTF_COMPONENT_TYPE_FLOAT || accessor.bufferView < 0 ||
        tinygltf::GetNumComponentsInType(static_cast<uint32_t>(accessor.type)) != width)
        return false;
    const tinygltf::BufferView& view = gltf.bufferViews[static_cast<size_t>(accessor.bufferView)];
    const tinygltf::Buffer& buffer = gltf.buffers[static_cast<size_t>(view.buffer)];
    // A stride of 0 means that the elements are tightly packed.
    const size_t stride = view.byteStride ? view.byteStride : sizeof(float) * static_cast<size_t>(width);
    const size_t start = view.byteOffset + accessor.byteOffset;
    // The last element needs just its own bytes, not a full stride: three positions 32 bytes apart
    // take 64 + 12 = 76 bytes, not 96. Interleaved data would otherwise be refused at its end.
    // Testing the count first keeps count − 1 from wrapping round when it is zero.
    if (accessor.count && start + stride * (accessor.count - 1) + sizeof(float) * width > buffer.data.size())
        return false;
    out.resize(accessor.count * static_cast<size_t>(width));
    // Copied as bytes because the offset in the buffer need not be aligned for a float.
    for (size_t i = 0; i < accessor.count; ++i)
        std::memcpy(&out[i * static_cast<size_t>(width)], &buffer.data[start + i * stride],
                    sizeof(float) * static_cast<size_t>(width));
    return true;
}

// Widens indices of one, two or four bytes to 32 bits, with the same stride and end-of-buffer
// rules as readFloats. Whether an index points at an existing vertex is checked by addPart, which
// knows how many there are.
bool readIndices(const Gltf& gltf, int index, std::vector<std::uint32_t>& out) {
    const tinygltf::Accessor& accessor = gltf.accessors.at(static_cast<size_t>(index));
    if (accessor.bufferView < 0) return false;
    const tinygltf::BufferView& view = gltf.bufferViews[static_cast<size_t>(accessor.bufferView)];
    const tinygltf::Buffer& buffer = gltf.buffers[static_cast<size_t>(view.buffer)];
    const int size = tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(accessor.componentType));
    if (size != 1 && size != 2 && size != 4) return false;
    const size_t stride = view.byteStride ? view.byteStride : static_cast<size_t>(size);
    const size_t start = view.byteOffset + accessor.byteOffset;
    if (accessor.count &&
        start + stride * (accessor.count - 1) + static_cast<size_t>(size) > buffer.data.size())
        return false;
    out.resize(accessor.count);
    for (size_t i = 0; i < accessor.count; ++i) {
        const unsigned char* at = &buffer.data[start + i * stride];
        std::uint32_t value = 0;
        if (size == 1) value = at[0];
        // glTF is little-endian: the bytes 0x34, 0x12 make 0x1234.
        if (size == 2) value = static_cast<std::uint32_t>(at[0] | at[1] << 8);
        if (size == 4) std::memcpy(&value, at, 4);
        out[i] = value;
    }
    return true;
}

// Copies what the renderer uses of a material. The image index is taken over as the texture states
// it; convert clears it later if that image is absent or could not be read.
ModelMaterial material(const Gltf& gltf, const tinygltf::Material& source) {
    ModelMaterial out;
    const auto& pbr = source.pbrMetallicRoughness;
    for (size_t i = 0; i < 4 && i < pbr.baseColorFactor.size(); ++i)
        out.colour[i] = static_cast<float>(pbr.baseColorFactor[i]);
    if (source.emissiveFactor.size() == 3)
        out.emissive = {static_cast<float>(source.emissiveFactor[0]),
                        static_cast<float>(source.emissiveFactor[1]),
                        static_cast<float>(source.emissiveFactor[2])};
    // Shine is the reverse of roughness: 0.25 rough gives 0.75. The clamp holds it in 0 … 1 for
    // files that go beyond.
    out.shine = std::clamp(1 - static_cast<float>(pbr.roughnessFactor), 0.0f, 1.0f);
    out.paint = source.name == "paint";
    const int texture = pbr.baseColorTexture.index;
    // A material names a texture, and the texture in turn names its image, so the index passes
    // through two lists.
    if (texture >= 0 && static_cast<size_t>(texture) < gltf.textures.size())
        out.image = gltf.textures[static_cast<size_t>(texture)].source;
    return out;
}

// Expands a decoded picture of one to four channels to RGBA. What it cannot use comes back with
// empty `rgba`, the sign by which convert drops the picture from its materials without failing the
// model.
ModelImage image(const tinygltf::Image& source) {
    ModelImage out;
    if (source.bits != 8 || source.component < 1 || source.component > 4 || source.image.empty()) return out;
    out.width = source.width;
    out.height = source.height;
    const size_t pixels = static_cast<size_t>(source.width) * static_cast<size_t>(source.height);
    // Returns a fresh image so that the width and height already set do not go out without pixels.
    if (source.image.size() < pixels * static_cast<size_t>(source.component)) return {};
    out.rgba.resize(pixels * 4);
    for (size_t p = 0; p < pixels; ++p) {
        const unsigned char* in = &source.image[p * static_cast<size_t>(source.component)];
        const int c = source.component;
        unsigned char* px = &out.rgba[p * 4];
        px[0] = in[0];
        // One or two channels mean grey, with alpha as the second: (200, 128) becomes (200, 200,
        // 200, 128). Without an alpha channel the pixel is opaque.
        px[1] = c >= 3 ? in[1] : in[0];
        px[2] = c >= 3 ? in[2] : in[0];
        px[3] = c == 4 ? in[3] : c == 2 ? in[1] : 255;
    }
    return out;
}

// One triangle primitive into a part, in the scene's axes; false when its data cannot be drawn.
bool addPart(const Gltf& gltf, const tinygltf::Primitive& primitive, size_t node, size_t defaultMaterial,
             ModelData& out) {
    // Returning true skips the primitive and lets the rest of the model load; false makes convert
    // reject the whole file.
    if (primitive.mode != TINYGLTF_MODE_TRIANGLES) return true;  // points and lines: nothing to fill
    const auto attribute = [&](const char* name) {
        const auto it = primitive.attributes.find(name);
        return it == primitive.attributes.end() ? -1 : it->second;
    };
    std::vector<float> positions, normals, uvs;
    if (!readFloats(gltf, attribute("POSITION"), 3, positions)) return false;
    const size_t count = positions.size() / 3;
    ModelPart part;
    part.node = node;
    // `defaultMaterial` is the index of the last material, so a valid index from the file lies
    // below it; anything else, the −1 of an unnamed material included, falls back to it.
    part.material = primitive.material >= 0 && static_cast<size_t>(primitive.material) < defaultMaterial
                        ? static_cast<size_t>(primitive.material)
                        : defaultMaterial;
    if (primitive.indices >= 0) {
        if (!readIndices(gltf, primitive.indices, part.indices)) return false;
    } else {
        // Without indices the vertices are taken in order, three to a triangle.
        part.indices.resize(count);
        for (size_t i = 0; i < count; ++i) part.indices[i] = static_cast<std::uint32_t>(i);
    }
    // Drops an incomplete last triangle: 7 indices become 6.
    part.indices.resize(part.indices.size() / 3 * 3);
    // Must come before the flat-normal step, which reads positions and texture coordinates through
    // these indices unchecked.
    for (std::uint32_t i : part.indices)
        if (i >= count) return false;
    // Normals that do not match the positions one to one count as missing, and flat ones are made
    // instead.
    const bool hasNormals =
        readFloats(gltf, attribute("NORMAL"), 3, normals) && normals.size() == positions.size();
    const bool hasUvs = readFloats(gltf, attribute("TEXCOORD_0"), 2, uvs) && uvs.size() / 2 == count;
    if (!hasNormals) {
        // Flat faces: every triangle gets its own corners and its face's normal.
        std::vector<float> flat, flatNormals, flatUvs;
        for (size_t t = 0; t + 2 < part.indices.size(); t += 3) {
            const float* a = &positions[part.indices[t] * 3];
            const float* b = &positions[part.indices[t + 1] * 3];
            const float* c = &positions[part.indices[t + 2] * 3];
            // Worked out in glTF's axes, where counter-clockwise corners give an outward normal:
            // (0, 0, 0), (1, 0, 0), (0, 1, 0) yield (0, 0, 1). Its length is twice the triangle's
            // area, not 1.
            const Vec3 n =
                cross({b[0] - a[0], b[1] - a[1], b[2] - a[2]}, {c[0] - a[0], c[1] - a[1], c[2] - a[2]});
            for (size_t k = 0; k < 3; ++k) {
                const std::uint32_t i = part.indices[t + k];
                flat.insert(flat.end(), &positions[i * 3], &positions[i * 3] + 3);
                flatNormals.insert(flatNormals.end(), {n.x, n.y, n.z});
                if (hasUvs) flatUvs.insert(flatUvs.end(), &uvs[i * 2], &uvs[i * 2] + 2);
            }
        }
        positions = std::move(flat);
        normals = std::move(flatNormals);
        uvs = std::move(flatUvs);
        // Corners are no longer shared, so the indices simply count up.
        part.indices.resize(positions.size() / 3);
        for (size_t i = 0; i < part.indices.size(); ++i) part.indices[i] = static_cast<std::uint32_t>(i);
    }
    // Counted afresh, since flat shading changes the number: a quad of 4 vertices and 2 triangles
    // now has 6.
    const size_t vertices = positions.size() / 3;
    part.vertices.resize(vertices * kModelVertexFloats);
    for (size_t i = 0; i < vertices; ++i) {
        float* v = &part.vertices[i * kModelVertexFloats];
        // The same x mirror that localTransform gives the node matrices, here for the position
        // and, below, the normal.
        v[0] = -positions[i * 3];
        v[1] = positions[i * 3 + 1];
        v[2] = positions[i * 3 + 2];
        v[3] = -normals[i * 3];
        v[4] = normals[i * 3 + 1];
        v[5] = normals[i * 3 + 2];
        v[6] = hasUvs ? uvs[i * 2] : 0;
        v[7] = hasUvs ? uvs[i * 2 + 1] : 0;
    }
    // The mirror turns each triangle inside out: wind it the other way.
    for (size_t t = 0; t + 2 < part.indices.size(); t += 3)
        std::swap(part.indices[t + 1], part.indices[t + 2]);
    out.parts.push_back(std::move(part));
    return true;
}

Vec3 transformPoint(const Mat4& m, const float* p) {
    return {m.at(0, 0) * p[0] + m.at(0, 1) * p[1] + m.at(0, 2) * p[2] + m.at(0, 3),
            m.at(1, 0) * p[0] + m.at(1, 1) * p[1] + m.at(1, 2) * p[2] + m.at(1, 3),
            m.at(2, 0) * p[0] + m.at(2, 1) * p[1] + m.at(2, 2) * p[2] + m.at(2, 3)};
}

// Finds the box around the model at rest, in its own terms. The identity passed as the turn leaves
// the wheels as the file places them.
void findBounds(ModelData& model) {
    std::vector<Mat4> rest;
    nodeTransforms(
        model, [](size_t) { return Mat4{}; }, rest);
    constexpr float kHuge = std::numeric_limits<float>::max();
    // Starts inside out, so that the first point replaces both corners.
    Vec3 low{kHuge, kHuge, kHuge}, high{-kHuge, -kHuge, -kHuge};
    for (const ModelPart& part : model.parts)
        for (size_t i = 0; i < part.vertices.size(); i += kModelVertexFloats) {
            const Vec3 p = transformPoint(rest[part.node], &part.vertices[i]);
            low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
            high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
        }
    model.low = low;
    model.high = high;
}

std::variant<ModelData, std::string> convert(const Gltf& gltf) {
    ModelData out;
    for (const tinygltf::Material& m : gltf.materials) out.materials.push_back(material(gltf, m));
    out.materials.emplace_back();  // glTF's default material: plain white
    // A picture that failed still takes its place in the list, so the file's image indices stay
    // valid.
    for (const tinygltf::Image& i : gltf.images) out.images.push_back(image(i));
    for (ModelMaterial& m : out.materials)
        if (m.image >= static_cast<int>(out.images.size()) ||
            (m.image >= 0 && out.images[static_cast<size_t>(m.image)].rgba.empty()))
            m.image = -1;

    // A file that names no default scene uses its first.
    const int sceneIndex = gltf.defaultScene >= 0 ? gltf.defaultScene : 0;
    if (gltf.scenes.empty() || static_cast<size_t>(sceneIndex) >= gltf.scenes.size())
        return std::string("it has no scene");
    std::vector<bool> visited(gltf.nodes.size(), false);
    // Depth first from the scene's roots, so that a parent comes before its children.
    std::vector<std::pair<int, int>> pending;  // node, parent in `out.nodes`
    const auto& roots = gltf.scenes[static_cast<size_t>(sceneIndex)].nodes;
    // Pushed in reverse because the stack gives back the last entry first. With roots A, B and A's
    // children C, D the nodes come out as A, C, D, B.
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) pending.push_back({*it, -1});
    while (!pending.empty()) {
        // Copied, not referenced, since pop_back destroys the entry.
        const auto [index, parent] = pending.back();
        pending.pop_back();
        // Meeting a node twice means a loop or two parents. Refusing it also guarantees that the
        // walk ends.
        if (index < 0 || static_cast<size_t>(index) >= gltf.nodes.size() ||
            visited[static_cast<size_t>(index)])
            return std::string("its node tree is not a tree");
        visited[static_cast<size_t>(index)] = true;
        const tinygltf::Node& node = gltf.nodes[static_cast<size_t>(index)];
        ModelNode ours;
        ours.name = node.name;
        ours.parent = parent;
        ours.local = localTransform(node);
        // The first five letters in lower case are compared, so "Wheel_FL" counts as a wheel.
        std::string lower = node.name.substr(0, 5);
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        ours.wheel = lower == "wheel";
        // The node's place in our list, which can differ from its index in the file because nodes
        // are stored in the order visited. Parts and children refer to this one.
        const size_t at = out.nodes.size();
        out.nodes.push_back(std::move(ours));
        if (node.mesh >= 0 && static_cast<size_t>(node.mesh) < gltf.meshes.size())
            for (const tinygltf::Primitive& primitive :
                 gltf.meshes[static_cast<size_t>(node.mesh)].primitives)
                if (!addPart(gltf, primitive, at, out.materials.size() - 1, out))
                    return "the mesh of node \"" + node.name + "\" holds data the renderer cannot read";
        for (auto it = node.children.rbegin(); it != node.children.rend(); ++it)
            pending.push_back({*it, static_cast<int>(at)});
    }
    if (out.parts.empty()) return std::string("it has no triangles to draw");
    findBounds(out);
    return out;
}

}  // namespace

std::variant<ModelData, std::string> loadModel(const std::filesystem::path& file) {
    tinygltf::TinyGLTF loader;
    Gltf gltf;
    std::string error, warning;
    std::error_code code;
    // The error code overload reports a path that cannot be examined as false instead of throwing.
    if (!std::filesystem::is_regular_file(file, code)) return std::string("there is no such file");
    // Just the exact extension .glb selects the binary reader; any other file is parsed as JSON
    // text.
    const bool binary = file.extension() == ".glb";
    const bool read = binary ? loader.LoadBinaryFromFile(&gltf, &error, &warning, file.string())
                             : loader.LoadASCIIFromFile(&gltf, &error, &warning, file.string());
    if (!read) return error.empty() ? std::string("it is not glTF 2.0") : error;
    return convert(gltf);
}

// Each face has four vertices of its own, 24 in all, because a corner shared by three faces would
// need three normals.
ModelData unitCube() {
    ModelData cube;
    cube.nodes.push_back({});
    cube.materials.emplace_back();
    ModelPart part;
    for (int axis = 0; axis < 3; ++axis)
        for (float side : {-0.5f, 0.5f}) {
            // Taking the next two axes in cyclic order makes u × v point along +axis: for y they
            // are z and x.
            const int u = (axis + 1) % 3, v = (axis + 2) % 3;
            // Counter-clockwise seen from outside in a right-handed frame (u × v is the axis).
            const float outward[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
            // The number of vertices before this face, added to its indices below: 0 for the first
            // face, 4 for the second.
            const auto first = static_cast<std::uint32_t>(part.vertices.size() / kModelVertexFloats);
            for (const auto& c : outward) {
                float vertex[kModelVertexFloats] = {};
                vertex[axis] = side;
                vertex[u] = c[0] * 0.5f;
                vertex[v] = c[1] * 0.5f;
                // ±0.5 doubled is ±1, a unit normal pointing out of the face.
                vertex[3 + axis] = side * 2;
                vertex[6] = c[0] * 0.5f + 0.5f;
                vertex[7] = c[1] * 0.5f + 0.5f;
                part.vertices.insert(part.vertices.end(), vertex, vertex + kModelVertexFloats);
            }
            // The corner order faces +axis, so the negative side swaps the last two corners of
            // each triangle to face outwards too. Loaded models end up wound the same way, after
            // the mirror and the swap in addPart.
            const std::uint32_t out[6] = {0, 1, 2, 0, 2, 3}, in[6] = {0, 2, 1, 0, 3, 2};
            for (std::uint32_t i : side > 0 ? out : in) part.indices.push_back(first + i);
        }
    cube.parts.push_back(std::move(part));
    cube.low = {-0.5f, -0.5f, -0.5f};
    cube.high = {0.5f, 0.5f, 0.5f};
    return cube;
}

}  // namespace carsim
