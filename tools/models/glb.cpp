/*
 * Writes a model as a binary glTF file held in a string. Walking the meshes fills two things side
 * by side: a byte buffer of positions and normals, and a JSON document whose views and accessors
 * point into that buffer by offset. Nodes follow, then the buffer's final length, and last the
 * header and the two chunks are put together. Elements refer to each other by index, so each index
 * is taken from an array's size just before its element is appended.
 */
#include "tools/models/glb.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <map>

#include <nlohmann/json.hpp>

namespace carsim::models {
namespace {

using Json = nlohmann::ordered_json;

constexpr int kFloat = 5126, kArrayBuffer = 34962;

Json vector3(float a, float b, float c) {
    return Json::array({a, b, c});
}

// The floats are copied as they lie in memory; glTF wants them little-endian, so this relies on a
// machine of that order.
void appendFloats(std::string& buffer, const std::vector<float>& values) {
    const size_t at = buffer.size();
    buffer.resize(at + values.size() * sizeof(float));
    std::memcpy(buffer.data() + at, values.data(), values.size() * sizeof(float));
}

void appendChunk(std::string& out, std::uint32_t type, std::string data, char pad) {
    // Chunks must end on a multiple of 4: 10 bytes become 12, and 12 stay 12. The length written
    // below includes the padding.
    data.resize((data.size() + 3) / 4 * 4, pad);
    const std::uint32_t length = static_cast<std::uint32_t>(data.size());
    out.append(reinterpret_cast<const char*>(&length), 4);
    out.append(reinterpret_cast<const char*>(&type), 4);
    out += data;
}

// An accessor of three floats per element over `values`, which were just appended to the buffer.
Json accessorOf(Json& document, const std::vector<float>& values, size_t offset, bool bounds) {
    const size_t view = document["bufferViews"].size();
    document["bufferViews"].push_back(Json{{"buffer", 0},
                                           {"byteOffset", offset},
                                           {"byteLength", values.size() * sizeof(float)},
                                           {"target", kArrayBuffer}});
    Json accessor{
        {"bufferView", view}, {"componentType", kFloat}, {"count", values.size() / 3}, {"type", "VEC3"}};
    // glTF requires the bounds for positions; normals go without them.
    if (bounds) {
        float low[3], high[3];
        std::fill(low, low + 3, std::numeric_limits<float>::max());
        // The negated max is needed because the min() of a float type is its smallest positive
        // value, not its lowest.
        std::fill(high, high + 3, -std::numeric_limits<float>::max());
        // Values lie as x, y, z in turn, so i % 3 picks the axis.
        for (size_t i = 0; i < values.size(); ++i) {
            low[i % 3] = std::min(low[i % 3], values[i]);
            high[i % 3] = std::max(high[i % 3], values[i]);
        }
        accessor["min"] = vector3(low[0], low[1], low[2]);
        accessor["max"] = vector3(high[0], high[1], high[2]);
    }
    const size_t index = document["accessors"].size();
    document["accessors"].push_back(std::move(accessor));
    return index;
}

Json materialJson(const Material& m) {
    Json pbr{{"baseColorFactor", Json::array({m.colour[0], m.colour[1], m.colour[2], m.colour[3]})},
             {"metallicFactor", m.metallic},
             {"roughnessFactor", m.roughness}};
    Json out{{"name", m.name}, {"pbrMetallicRoughness", std::move(pbr)}};
    // Black is glTF's default, so a material that does not glow leaves the factor out.
    if (m.emissive.x > 0 || m.emissive.y > 0 || m.emissive.z > 0)
        out["emissiveFactor"] = vector3(m.emissive.x, m.emissive.y, m.emissive.z);
    return out;
}

}  // namespace

std::string writeGlb(const Model& model) {
    Json document{{"asset", Json{{"version", "2.0"}, {"generator", "carsim model tool"}}},
                  {"scene", 0},
                  {"scenes", Json::array({Json{{"nodes", Json::array({0})}}})}};
    document["nodes"] = Json::array();
    document["meshes"] = Json::array();
    document["materials"] = Json::array();
    document["accessors"] = Json::array();
    document["bufferViews"] = Json::array();
    std::string buffer;
    std::map<size_t, size_t> materialIndex;  // ours → the file's, in order of first use
    for (const Mesh& mesh : model.meshes) {
        Json primitives = Json::array();
        for (const auto& [material, primitive] : mesh.primitives()) {
            // A material is written when a primitive first uses it, so unused ones never reach the
            // file and its numbering can differ from the model's. If the first primitive uses
            // material 3, that becomes 0 in the file. A number beyond the model's list throws from
            // at().
            if (!materialIndex.contains(material)) {
                materialIndex[material] = document["materials"].size();
                document["materials"].push_back(materialJson(model.materials.at(material)));
            }
            // The offset has to be read before the append, which moves the buffer's end.
            const size_t positionsAt = buffer.size();
            appendFloats(buffer, primitive.positions);
            const Json positions = accessorOf(document, primitive.positions, positionsAt, true);
            const size_t normalsAt = buffer.size();
            appendFloats(buffer, primitive.normals);
            const Json normals = accessorOf(document, primitive.normals, normalsAt, false);
            primitives.push_back(Json{{"attributes", Json{{"POSITION", positions}, {"NORMAL", normals}}},
                                      {"material", materialIndex[material]}});
        }
        document["meshes"].push_back(Json{{"primitives", std::move(primitives)}});
    }
    // Nodes keep their order, so the child and mesh indices of the model stay valid in the file.
    // The scene names node 0 alone, so the model's first node must be the root of all that should
    // appear.
    for (const Node& node : model.nodes) {
        Json out{{"name", node.name}};
        if (node.mesh >= 0) out["mesh"] = node.mesh;
        if (node.translation.x != 0 || node.translation.y != 0 || node.translation.z != 0)
            out["translation"] = vector3(node.translation.x, node.translation.y, node.translation.z);
        if (!node.children.empty()) out["children"] = node.children;
        document["nodes"].push_back(std::move(out));
    }
    // The length is known only once every mesh has been appended.
    document["buffers"] = Json::array({Json{{"byteLength", buffer.size()}}});

    std::string body;
    // The JSON chunk must come first, and it is padded with spaces so that it still parses; the
    // binary one takes zeros.
    appendChunk(body, 0x4E4F534A, document.dump(), ' ');  // "JSON"
    appendChunk(body, 0x004E4942, buffer, '\0');          // "BIN"
    std::string out = "glTF";
    // The total counts the 12 bytes of the header itself: the four letters, the version and this
    // length.
    const std::uint32_t header[2] = {2, static_cast<std::uint32_t>(12 + body.size())};
    out.append(reinterpret_cast<const char*>(header), sizeof header);
    return out + body;
}

}  // namespace carsim::models
