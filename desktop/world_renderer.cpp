#include "desktop/world_renderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace carsim {
namespace {

constexpr float kFogDensity = 0.0022f;  // per metre: half the colour is the haze's some 315 m away

// What a program needs besides its kind: the box's own coordinates (for the surfaces drawn by the
// box's faces and for the shadow), the sun's highlight (for what can shine), the light at a flat
// face's corners, and fog worked out at each pixel on the ground and the water, whose boxes reach so
// far that fog carried between their corners would haze all of them.
constexpr const char* kDerivedDefines = R"(
#define LOCAL (SHADOW == 1 || SURFACE == 1 || SURFACE == 4 || SURFACE == 5)
#define GLOSSY (BOXES == 0 || SURFACE == 3 || SURFACE == 5)
#define FACELIGHT (BOXES == 1 && SURFACE != 3)
#define PIXELFOG (BOXES == 1 && SHADOW == 0 && (SURFACE == 0 || SURFACE == 2 || SURFACE == 3))
)";

// The light: a sun, the sky's light from above and the ground's from below. A box's face is flat, so
// its vertices light it (the same at every pixel of it, and paid three times, not at every pixel);
// a model's curved parts and the moving water are lit pixel by pixel.
constexpr const char* kLight = R"(
precision highp float;
const vec3 sun = normalize(vec3(-0.4, 0.85, -0.35));
const vec3 sunColour = vec3(1.0, 0.95, 0.85);
vec3 skyAndSun(vec3 n) {
    float diffuse = max(dot(n, sun), 0.0);
    vec3 ambient = mix(vec3(0.32, 0.3, 0.26), vec3(0.55, 0.65, 0.8), 0.5 + 0.5 * n.y) * 0.6;
    return ambient + sunColour * diffuse * 0.85;
}
)";

// The boxes' surfaces in the order they are drawn: the ground, the water and the plain boxes (among
// them the ground beyond the level, out to the horizon) after what stands on them, so that a software
// renderer's depth test spares it the pixels they would shade only to be covered.
constexpr std::array<Surface, 6> kDrawOrder = {Surface::building, Surface::concrete, Surface::road,
                                               Surface::ground,   Surface::water,    Surface::plain};

// One copy of a part: its matrix, its normals' matrix, its colour with its surface, its box's size.
constexpr int kInstanceFloats = 16 + 9 + 4 + 3;

// One source for every program: BOXES 1 for the boxes, one program for each SURFACE (SHADOW 1 for the
// cars' shadows), BOXES 0 for the models with their pictures. A software renderer runs both sides of a
// branch on what a vertex carries at every pixel (it skips only a branch on a uniform), so each program
// holds only its own surface's code; and each carries only what it needs from vertex to pixel, since
// every value carried costs at every pixel.
constexpr const char* kVertexShader = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec2 uv;
layout(location = 3) in vec4 model0;
layout(location = 4) in vec4 model1;
layout(location = 5) in vec4 model2;
layout(location = 6) in vec4 model3;
layout(location = 7) in vec3 normal0;
layout(location = 8) in vec3 normal1;
layout(location = 9) in vec3 normal2;
layout(location = 10) in vec4 colour;
layout(location = 11) in vec3 size;
uniform mat4 viewProjection;
uniform vec3 eye;
uniform float fogDensity;
out vec3 world;
#if BOXES
flat out vec3 worldNormal;  // a box's faces are flat: nothing to carry across them
#else
out vec3 worldNormal;
#endif
#if !PIXELFOG
out float fog;
#endif
flat out vec4 tint;
#if FACELIGHT
flat out vec3 faceLight;
#endif
#if LOCAL
out vec3 local;
flat out vec3 boxSize;
flat out vec3 localNormal;  // the box's face, in the box's own axes
#elif !BOXES
out vec2 picturePlace;
#endif
void main() {
    vec4 w = mat4(model0, model1, model2, model3) * vec4(position, 1.0);
    world = w.xyz;
    worldNormal = normalize(mat3(normal0, normal1, normal2) * normal);
    tint = colour;
#if FACELIGHT
    faceLight = skyAndSun(worldNormal);
#endif
#if LOCAL
    local = position * size;
    boxSize = size;
    localNormal = normal;
#elif !BOXES
    picturePlace = uv;
#endif
#if !PIXELFOG
    fog = 1.0 - exp(-length(world - eye) * fogDensity);
#endif
    gl_Position = viewProjection * w;
}
)";

// A highlight on what shines, then fog towards the horizon's colour. The boxes' surfaces are patterns in
// metres on the box, so they keep their scale on boxes of any size.
constexpr const char* kFragmentShader = R"(
precision highp float;
in vec3 world;
#if BOXES
flat in vec3 worldNormal;
#else
in vec3 worldNormal;
#endif
#if PIXELFOG
uniform float fogDensity;
#else
in float fog;
#endif
flat in vec4 tint;
#if FACELIGHT
flat in vec3 faceLight;
#endif
#if LOCAL
in vec3 local;
flat in vec3 boxSize;
flat in vec3 localNormal;
#elif !BOXES
in vec2 picturePlace;
#endif
uniform vec3 eye;
uniform float time;
uniform vec4 materialColour;
uniform vec3 emissive;
uniform float shine;
uniform int paint;
uniform int textured;
uniform sampler2D picture;
out vec4 pixel;

const vec3 fogColour = vec3(0.78, 0.85, 0.92);

// A hash without sines, which a software renderer makes dear.
float hash(vec2 p) {
    vec3 q = fract(vec3(p.xyx) * 0.1031);
    q += dot(q, q.yzx + 33.33);
    return fract((q.x + q.y) * q.z);
}
float noise(vec2 p) {
    vec2 i = floor(p), f = fract(p);
    f = f * f * (3.0 - 2.0 * f);
    return mix(mix(hash(i), hash(i + vec2(1, 0)), f.x), mix(hash(i + vec2(0, 1)), hash(i + vec2(1, 1)), f.x), f.y);
}

#if SURFACE == 1
// Asphalt with a dashed middle line, edge lines and red and white kerbs; concrete on its sides.
vec3 road(vec3 base) {
    if (localNormal.y < 0.5) return base * 0.8;
    vec3 c = base * (0.85 + 0.3 * noise(world.xz * 4.0));
    float across = abs(local.x), edge = boxSize.x * 0.5;
    if (across > edge - 0.35) {
        return mod(floor((local.z + boxSize.z * 0.5) / 1.2), 2.0) < 1.0 ? vec3(0.8, 0.12, 0.1) : vec3(0.92);
    }
    if (abs(across - (edge - 0.7)) < 0.09) return vec3(0.9);
    if (across < 0.09 && fract((local.z + boxSize.z * 0.5) / 6.0) < 0.5) return vec3(0.95, 0.85, 0.3);
    return c;
}
#elif SURFACE == 2

vec3 ground(vec3 base) {
    float large = noise(world.xz * 0.04);
    return base * (0.8 + 0.35 * large) + vec3(0.06, 0.04, 0.0) * (1.0 - large);
}

#elif SURFACE == 3
// Tinted water whose surface moves: its normal leans with two travelling waves.
vec3 water(vec3 base, inout vec3 n, inout float gloss) {
    float a = sin(world.x * 0.7 + time * 1.3) + sin(world.z * 0.9 - time * 1.7) * 0.7;
    float b = sin(world.x * 1.9 - world.z * 1.3 + time * 2.3);
    n = normalize(vec3(0.06 * a + 0.03 * b, 1.0, 0.05 * b - 0.04 * a));
    gloss = 0.9;
    return mix(base, vec3(0.1, 0.3, 0.45), 0.4) * (0.9 + 0.1 * b);
}

#elif SURFACE == 4
vec3 concrete(vec3 base) {
    float seam = abs(localNormal.y) < 0.5 && fract(local.y / 1.5) < 0.04 ? 0.8 : 1.0;
    return base * seam * (0.9 + 0.15 * noise(world.xz * 2.0 + world.y));
}

#elif SURFACE == 5
// Walls of floors with windows, some lit; a plain roof.
vec3 building(vec3 base, inout float gloss) {
    if (abs(localNormal.y) > 0.5) return base * 0.7;
    float along = abs(localNormal.x) > 0.5 ? local.z : local.x;
    float height = local.y + boxSize.y * 0.5;
    vec2 cell = vec2(along / 2.6, height / 3.3);
    vec2 inCell = fract(cell);
    if (inCell.x > 0.2 && inCell.x < 0.8 && inCell.y > 0.3 && inCell.y < 0.85 && height > 1.0) {
        gloss = 0.8;
        float lit = hash(floor(cell) + floor(world.xz / 7.0));
        return lit > 0.8 ? vec3(0.95, 0.85, 0.55) : vec3(0.15, 0.22, 0.3);
    }
    return base;
}
#endif

void main() {
#if SHADOW
    // A soft dark patch: darkest in the middle of the footprint, gone at its edge.
    vec2 d = abs(local.xz) / (boxSize.xz * 0.5);
    float edge = max(d.x, d.y);
    pixel = vec4(0.0, 0.0, 0.0, 0.5 * (1.0 - smoothstep(0.55, 1.0, edge)));
#else
#if FACELIGHT
    vec3 n = worldNormal;
#else
    vec3 n = normalize(worldNormal);
#endif
    vec4 base = paint == 1 ? vec4(tint.rgb, 1.0) : materialColour;
    float gloss = shine;
    vec3 c = base.rgb;
#if SURFACE == 1
    c = road(c);
#elif SURFACE == 2
    c = ground(c);
#elif SURFACE == 3
    c = water(c, n, gloss);
#elif SURFACE == 4
    c = concrete(c);
#elif SURFACE == 5
    c = building(c, gloss);
#elif !BOXES
    if (textured == 1) c *= texture(picture, picturePlace).rgb;
#endif

#if FACELIGHT
    vec3 lit = c * faceLight + emissive;
#else
    vec3 lit = c * skyAndSun(n) + emissive;
#endif
#if GLOSSY
    if (gloss > 0.02) {
        vec3 toEye = normalize(eye - world);
        lit += sunColour * pow(max(dot(n, normalize(sun + toEye)), 0.0), 8.0 + 120.0 * gloss) * gloss;
    }
#endif
#if PIXELFOG
    float fog = 1.0 - exp(-length(world - eye) * fogDensity);
#endif
    pixel = vec4(mix(lit, fogColour, fog), 1.0);
#endif
}
)";

// The sky: a dome round the eye, on the far plane, drawn last so that only the pixels it shows are
// shaded. Its gradient is worked out at the dome's corners, many of them near the horizon where it
// changes fastest; each pixel adds only the sun's glow.
constexpr const char* kSkyVertexShader = R"(#version 300 es
layout(location = 0) in vec3 direction;
uniform mat4 viewProjection;
uniform vec3 eye;
out vec3 colour;
out vec3 toward;
void main() {
    float up = max(direction.y, 0.0);
    colour = mix(vec3(0.78, 0.85, 0.92), vec3(0.3, 0.52, 0.85), pow(up, 0.6));
    if (direction.y < 0.0) colour = mix(vec3(0.78, 0.85, 0.92), vec3(0.5, 0.55, 0.5), min(-direction.y * 4.0, 1.0));
    toward = direction;
    gl_Position = viewProjection * vec4(eye + direction * 10000.0, 1.0);
    gl_Position.z = gl_Position.w;
}
)";

constexpr const char* kSkyFragmentShader = R"(#version 300 es
precision highp float;
in vec3 colour;
in vec3 toward;
out vec4 pixel;
const vec3 sun = normalize(vec3(-0.4, 0.85, -0.35));
void main() {
    // The glow t^300 as (1 - 75 (1 - t))^4, which is as near as the eye tells and costs no pow.
    float glow = max(1.0 - 75.0 * (1.0 - dot(normalize(toward), sun)), 0.0);
    glow *= glow;
    pixel = vec4(colour + vec3(1.0, 0.9, 0.7) * (glow * glow), 1.0);
}
)";

// The dome's triangles as directions from the eye: rings of elevation (degrees), close round the
// horizon, each of kSkySides sides.
constexpr std::array<float, 13> kSkyRings = {-90, -30, -14, -6, -2, 0, 2, 5, 10, 18, 30, 50, 90};
constexpr int kSkySides = 32;
constexpr float kPi = std::numbers::pi_v<float>;

std::vector<float> skyDome() {
    std::vector<float> out;
    const auto corner = [&](size_t ring, int side) {
        const float up = kSkyRings[ring] * kPi / 180, round = static_cast<float>(side) * 2 * kPi / kSkySides;
        out.insert(out.end(), {std::cos(up) * std::cos(round), std::sin(up), std::cos(up) * std::sin(round)});
    };
    for (size_t ring = 0; ring + 1 < kSkyRings.size(); ++ring)
        for (int side = 0; side < kSkySides; ++side) {
            for (const auto& [r, s] : {std::pair{ring, side}, {ring + 1, side}, {ring, side + 1}})
                corner(r, s);
            for (const auto& [r, s] : {std::pair{ring, side + 1}, {ring + 1, side}, {ring + 1, side + 1}})
                corner(r, s);
        }
    return out;
}

GLuint textureOf(const ModelImage& image) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.rgba.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    return texture;
}

// The matrix that puts the model's rest bounds onto the unit cube; a flat side keeps the scale of
// the others.
Mat4 fitting(const ModelData& model) {
    const Vec3 extent = model.high - model.low;
    const float largest = std::max({extent.x, extent.y, extent.z, 1e-6f});
    const float sides[3] = {extent.x, extent.y, extent.z};
    const float middle[3] = {(model.low.x + model.high.x) / 2, (model.low.y + model.high.y) / 2,
                             (model.low.z + model.high.z) / 2};
    Mat4 fit;
    for (int axis = 0; axis < 3; ++axis) {
        const float scale = 1 / (sides[axis] > largest * 1e-3f ? sides[axis] : largest);
        fit.at(axis, axis) = scale;
        fit.at(axis, 3) = -middle[axis] * scale;
    }
    return fit;
}

void append(std::vector<float>& out, const Mat4& m, const Mat3& n, Vec3 colour, Surface surface, Vec3 size) {
    out.insert(out.end(), m.m.begin(), m.m.end());
    for (int column = 0; column < 3; ++column)
        for (int row = 0; row < 3; ++row)
            out.push_back(n.m[static_cast<size_t>(row)][static_cast<size_t>(column)]);
    out.insert(out.end(),
               {colour.x, colour.y, colour.z, static_cast<float>(surface), size.x, size.y, size.z});
}

}  // namespace

WorldRenderer::Shader WorldRenderer::shader(bool boxes, Surface surface, bool shadow) {
    const std::string head = "#version 300 es\n#define BOXES " + std::to_string(boxes ? 1 : 0) +
                             "\n#define SURFACE " + std::to_string(static_cast<int>(surface)) +
                             "\n#define SHADOW " + std::to_string(shadow ? 1 : 0) + "\n" + kDerivedDefines +
                             kLight;
    Shader out;
    out.id = buildProgram((head + kVertexShader).c_str(), (head + kFragmentShader).c_str());
    const auto uniform = [&](const char* name) { return glGetUniformLocation(out.id, name); };
    out.at = {uniform("viewProjection"), uniform("eye"),       uniform("time"),  uniform("materialColour"),
              uniform("emissive"),       uniform("shine"),     uniform("paint"), uniform("textured"),
              uniform("picture"),        uniform("fogDensity")};
    return out;
}

void WorldRenderer::use(const Shader& shader, const Mat4& viewProjection, Vec3 eye, float time, bool fog) {
    glUseProgram(shader.id);
    glUniform1f(shader.at.fogDensity, fog ? kFogDensity : 0.0f);
    glUniformMatrix4fv(shader.at.viewProjection, 1, GL_FALSE, viewProjection.m.data());
    glUniform3f(shader.at.eye, eye.x, eye.y, eye.z);
    glUniform1f(shader.at.time, time);
    glUniform1i(shader.at.picture, 0);
    at_ = &shader.at;
}

WorldRenderer::WorldRenderer(std::filesystem::path content, std::function<void(const std::string&)> log)
    : content_(std::move(content)),
      log_(std::move(log)),
      modelShader_(shader(false, Surface::plain, false)),
      shadowShader_(shader(true, Surface::plain, true)),
      sky_(buildProgram(kSkyVertexShader, kSkyFragmentShader)) {
    skyViewProjection_ = glGetUniformLocation(sky_, "viewProjection");
    skyEye_ = glGetUniformLocation(sky_, "eye");
    for (const Surface surface : kDrawOrder)
        boxShaders_[static_cast<size_t>(surface)] = shader(true, surface, false);
    glGenVertexArrays(1, &skyArray_);
    glBindVertexArray(skyArray_);
    glGenBuffers(1, &skyCorners_);
    glBindBuffer(GL_ARRAY_BUFFER, skyCorners_);
    const std::vector<float> dome = skyDome();
    skyCount_ = static_cast<GLsizei>(dome.size() / 3);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(dome.size() * sizeof(float)), dome.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 3 * sizeof(float), nullptr);
    glBindVertexArray(0);
    glGenBuffers(1, &instanceBuffer_);
    cube_ = upload(unitCube());
}

WorldRenderer::~WorldRenderer() {
    const auto release = [](const Gpu& gpu) {
        for (const Part& part : gpu.parts) {
            glDeleteBuffers(1, &part.vertices);
            glDeleteBuffers(1, &part.indices);
            glDeleteVertexArrays(1, &part.vertexArray);
        }
        glDeleteTextures(static_cast<GLsizei>(gpu.textures.size()), gpu.textures.data());
    };
    for (const auto& [file, gpu] : models_)
        if (gpu) release(*gpu);
    release(*cube_);
    glDeleteBuffers(1, &instanceBuffer_);
    glDeleteBuffers(1, &skyCorners_);
    glDeleteVertexArrays(1, &skyArray_);
    glDeleteProgram(sky_);
    for (const Shader& box : boxShaders_) glDeleteProgram(box.id);
    glDeleteProgram(shadowShader_.id);
    glDeleteProgram(modelShader_.id);
}

std::unique_ptr<WorldRenderer::Gpu> WorldRenderer::upload(ModelData data) {
    auto gpu = std::make_unique<Gpu>();
    for (const ModelPart& source : data.parts) {
        Part part;
        part.node = source.node;
        part.material = source.material;
        part.count = static_cast<GLsizei>(source.indices.size());
        glGenVertexArrays(1, &part.vertexArray);
        glBindVertexArray(part.vertexArray);
        glGenBuffers(1, &part.vertices);
        glBindBuffer(GL_ARRAY_BUFFER, part.vertices);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(source.vertices.size() * sizeof(float)),
                     source.vertices.data(), GL_STATIC_DRAW);
        const GLint widths[3] = {3, 3, 2};
        for (GLuint a = 0, offset = 0; a < 3; offset += static_cast<GLuint>(widths[a]), ++a) {
            glEnableVertexAttribArray(a);
            glVertexAttribPointer(a, widths[a], GL_FLOAT, GL_FALSE, kModelVertexFloats * sizeof(float),
                                  reinterpret_cast<const void*>(offset * sizeof(float)));
        }
        glGenBuffers(1, &part.indices);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, part.indices);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(source.indices.size() * sizeof(std::uint32_t)),
                     source.indices.data(), GL_STATIC_DRAW);
        // The copies' attributes come from the one instance buffer, refilled for each draw.
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        const GLint instanceWidths[9] = {4, 4, 4, 4, 3, 3, 3, 4, 3};
        for (GLuint i = 0, offset = 0; i < 9; offset += static_cast<GLuint>(instanceWidths[i]), ++i) {
            glEnableVertexAttribArray(3 + i);
            glVertexAttribPointer(3 + i, instanceWidths[i], GL_FLOAT, GL_FALSE,
                                  kInstanceFloats * sizeof(float),
                                  reinterpret_cast<const void*>(offset * sizeof(float)));
            glVertexAttribDivisor(3 + i, 1);
        }
        glBindVertexArray(0);
        gpu->parts.push_back(std::move(part));
    }
    for (const ModelImage& image : data.images)
        gpu->textures.push_back(image.rgba.empty() ? 0 : textureOf(image));
    nodeTransforms(
        data, [](size_t) { return Mat4{}; }, gpu->rest);
    const float middle = (data.low.z + data.high.z) / 2;
    for (const Mat4& node : gpu->rest) gpu->front.push_back(node.at(2, 3) > middle);
    gpu->fit = fitting(data);
    for (ModelPart& part : data.parts) {  // the buffers hold them now
        part.vertices = {};
        part.indices = {};
    }
    gpu->data = std::move(data);
    return gpu;
}

WorldRenderer::Gpu* WorldRenderer::model(const std::string& file) {
    const auto found = models_.find(file);
    if (found != models_.end()) return found->second.get();
    auto loaded = loadModel(content_ / file);
    std::unique_ptr<Gpu> gpu;
    if (auto* data = std::get_if<ModelData>(&loaded))
        gpu = upload(std::move(*data));
    else
        log_("model " + file + " is drawn as its box: " + std::get<std::string>(loaded));
    return models_.emplace(file, std::move(gpu)).first->second.get();
}

void WorldRenderer::gather(Gpu& gpu, const Mat4& place, Vec3 colour, Surface surface, Vec3 size,
                           const std::vector<Mat4>& nodes) {
    if (gpu.parts.empty()) return;
    if (gpu.parts[0].instances.empty()) used_.push_back(&gpu);
    for (Part& part : gpu.parts) {
        const Mat4 m = place * nodes[part.node];
        append(part.instances, m, normalMatrix(m), colour, surface, size);
    }
}

void WorldRenderer::flush(Gpu& gpu) {
    for (Part& part : gpu.parts) {
        if (part.instances.empty()) continue;
        const ModelMaterial& material = gpu.data.materials[part.material];
        glUniform4fv(at_->colour, 1, material.colour.data());
        glUniform3f(at_->emissive, material.emissive.x, material.emissive.y, material.emissive.z);
        glUniform1f(at_->shine, material.shine);
        glUniform1i(at_->paint, material.paint || &gpu == cube_.get() ? 1 : 0);
        const bool textured = material.image >= 0 && gpu.textures[static_cast<size_t>(material.image)];
        glUniform1i(at_->textured, textured ? 1 : 0);
        if (textured) glBindTexture(GL_TEXTURE_2D, gpu.textures[static_cast<size_t>(material.image)]);
        glBindVertexArray(part.vertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(part.instances.size() * sizeof(float)),
                     part.instances.data(), GL_STREAM_DRAW);
        glDrawElementsInstanced(GL_TRIANGLES, part.count, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(part.instances.size() / kInstanceFloats));
        part.instances.clear();
    }
}

void WorldRenderer::drawSky(const Mat4& viewProjection, Vec3 eye) {
    glUseProgram(sky_);
    glUniformMatrix4fv(skyViewProjection_, 1, GL_FALSE, viewProjection.m.data());
    glUniform3f(skyEye_, eye.x, eye.y, eye.z);
    glBindVertexArray(skyArray_);
    glDrawArrays(GL_TRIANGLES, 0, skyCount_);
}

void WorldRenderer::draw(const DrawList& list, const Mat4& viewProjection, Vec3 eye, float time, bool fog) {
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_DEPTH_TEST);
    // Only the faces towards the viewer. The scene's axes are left-handed and OpenGL's right-handed,
    // so a face wound counter-clockwise in the scene shows clockwise on screen.
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);

    fallbacks_.clear();
    for (const DrawnModel& drawn : list.models) {
        Gpu* gpu = model(*drawn.file);
        if (!gpu) {
            fallbacks_.push_back(drawn.box);
            continue;
        }
        const Mat4 turnedRoll = turning({drawn.wheelRoll, 0, 0});
        const Mat4 turnedBoth = turning({drawn.wheelRoll, drawn.steer, 0});
        nodeTransforms(
            gpu->data, [&](size_t node) { return gpu->front[node] ? turnedBoth : turnedRoll; }, nodes_);
        gather(*gpu, boxMatrix(drawn.box.box) * gpu->fit, drawn.box.colour, Surface::plain, {}, nodes_);
    }
    use(modelShader_, viewProjection, eye, time, fog);
    for (Gpu* gpu : used_)
        if (gpu != cube_.get()) flush(*gpu);
    used_.clear();
    for (const Surface surface : kDrawOrder) {
        for (const std::vector<DrawnBox>* boxes :
             {&list.boxes, static_cast<const std::vector<DrawnBox>*>(&fallbacks_)})
            for (const DrawnBox& drawn : *boxes)
                if (drawn.surface == surface)
                    gather(*cube_, boxMatrix(drawn.box), drawn.colour, drawn.surface, drawn.box.halfSize * 2,
                           still_);
        if (cube_->parts[0].instances.empty()) continue;
        use(boxShaders_[static_cast<size_t>(surface)], viewProjection, eye, time, fog);
        flush(*cube_);
    }
    used_.clear();
    use(shadowShader_, viewProjection, eye, time, fog);
    drawShadows(list.shadows);
    glDisable(GL_CULL_FACE);
    // The sky last, behind everything, so that only the pixels it shows are shaded.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    drawSky(viewProjection, eye);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    glDisable(GL_DEPTH_TEST);
    glBindVertexArray(0);
}

void WorldRenderer::drawShadows(const std::vector<OrientedBox>& shadows) {
    if (shadows.empty()) return;
    for (const OrientedBox& box : shadows)
        gather(*cube_, boxMatrix(box), {}, Surface::plain, box.halfSize * 2, still_);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1, -4);
    flush(*cube_);
    used_.clear();
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

}  // namespace carsim
