#include <fstream>

#include "desktop/model.h"
#include "tests/desktop/desktop_session.h"
#include "tests/desktop/picture_checks.h"

namespace carsim {
namespace {

const std::filesystem::path kModels =
    std::filesystem::path(CARSIM_SOURCE_DIR) / "tests" / "desktop" / "models";

// A model written by hand, as another tool would write one: a post with a board on a child node, a
// material of its own and one named "paint". It reads into the scene's axes: glTF's +X (the model's
// left) is the scene's −X.
TEST(Model, AHandWrittenModelReadsWithItsNodeTreeMaterialsAndBounds) {
    auto loaded = loadModel(kModels / "signpost.gltf");
    ASSERT_TRUE(std::holds_alternative<ModelData>(loaded)) << std::get<std::string>(loaded);
    const ModelData& model = std::get<ModelData>(loaded);
    ASSERT_EQ(model.nodes.size(), 2u);
    EXPECT_EQ(model.nodes[1].name, "Board");
    EXPECT_EQ(model.nodes[1].parent, 0);
    EXPECT_FLOAT_EQ(model.nodes[1].local.at(0, 3), -0.7f);
    ASSERT_EQ(model.materials.size(), 3u);  // its two and the default
    EXPECT_FLOAT_EQ(model.materials[0].colour[0], 0.9f);
    EXPECT_FALSE(model.materials[0].paint);
    EXPECT_TRUE(model.materials[1].paint);
    ASSERT_EQ(model.parts.size(), 2u);
    EXPECT_EQ(model.parts[1].node, 1u);
    EXPECT_FLOAT_EQ(model.low.x, -1.2f);
    EXPECT_FLOAT_EQ(model.high.x, 1.2f);
    EXPECT_FLOAT_EQ(model.high.y, 1.0f);
    // The post lies at glTF's −X, so at the scene's +X.
    EXPECT_GT(model.parts[0].vertices[0], 0);
}

// Our car models keep their wheels on nodes of their own, which turn while the body stays put.
TEST(Model, ACarsWheelsAreNodesThatTurnWhileItsBodyStays) {
    auto loaded = loadModel(std::filesystem::path(CARSIM_SOURCE_DIR) / "content/models/cars/PRIDE.glb");
    ASSERT_TRUE(std::holds_alternative<ModelData>(loaded)) << std::get<std::string>(loaded);
    const ModelData& car = std::get<ModelData>(loaded);
    int wheels = 0;
    for (const ModelNode& node : car.nodes) wheels += node.wheel;
    EXPECT_EQ(wheels, 4);
    std::vector<Mat4> rest, turned;
    nodeTransforms(
        car, [](size_t) { return Mat4{}; }, rest);
    nodeTransforms(
        car,
        [](size_t) {
            return turning({0.5f, 0.3f, 0});
        },
        turned);
    for (size_t i = 0; i < car.nodes.size(); ++i) {
        EXPECT_EQ(rest[i].m == turned[i].m, !car.nodes[i].wheel) << car.nodes[i].name;
        for (int row = 0; row < 3; ++row)  // a wheel turns about its own centre
            EXPECT_FLOAT_EQ(rest[i].at(row, 3), turned[i].at(row, 3)) << car.nodes[i].name;
    }
}

TEST(Model, WhatCannotBeDrawnSaysWhy) {
    const auto scratch = std::filesystem::temp_directory_path() / "carsim-model-test.gltf";
    std::ofstream(scratch)
        << R"({"asset": {"version": "2.0"}, "scenes": [{"nodes": [0]}], "nodes": [{"name": "empty"}]})";
    const struct {
        std::filesystem::path file;
        std::string message;
    } cases[] = {{kModels / "none.gltf", "there is no such file"},
                 {kModels / "signpost.gltf" / "..", "there is no such file"},
                 {scratch, "it has no triangles to draw"}};
    for (const auto& c : cases) {
        const auto loaded = loadModel(c.file);
        ASSERT_TRUE(std::holds_alternative<std::string>(loaded)) << c.file;
        EXPECT_EQ(std::get<std::string>(loaded), c.message);
    }
    std::ofstream(scratch) << "not json";
    EXPECT_TRUE(std::holds_alternative<std::string>(loadModel(scratch)));
    std::filesystem::remove(scratch);
}

// The window draws the model in its box, its own material in its colour and the paint in the box's
// colour, its left on the right as the camera faces its front; a model that cannot be read is drawn
// as its box, and the log says why.
TEST(Model, TheWindowDrawsAModelInItsBoxAndABoxWhereAModelIsMissing) {
    DesktopSession session("sign");
    session.world().addScene("sign", R"({"objects": [
        {"name": "Camera", "position": [0, 0.6, 3], "rotation": [0, 180, 0], "camera": {"main": true}},
        {"name": "Sign", "position": [0, 0.5, 0],
         "visual": {"size": [2.4, 1, 0.1], "color": [0.1, 0.7, 0.2], "model": "signpost.gltf"}},
        {"name": "Missing", "position": [0, 1.6, 0],
         "visual": {"size": [1, 0.4, 0.1], "color": [0.1, 0.2, 0.9], "model": "nothing.gltf"}}]})");
    DesktopOptions options;
    options.contentFolder = kModels;
    const auto dominant = [](SDL_Color c) {
        return c.r > c.g + 30 && c.r > c.b + 30   ? 'r'
               : c.g > c.r + 30 && c.g > c.b + 30 ? 'g'
               : c.b > c.r + 30 && c.b > c.g + 30 ? 'b'
                                                  : '?';
    };
    session.play({waitFrames(3), check([&](DesktopGame& game) {
                      const auto picture = game.screenshot();
                      const struct {
                          Vec3 at;
                          char colour;
                      } cases[] = {{{-0.7f, 0.75f, 0}, 'r'}, {{0.7f, 0.5f, 0}, 'g'}, {{0, 1.6f, 0}, 'b'}};
                      for (const auto& c : cases) {
                          const auto at = game.onScreen(c.at);
                          ASSERT_TRUE(at);
                          EXPECT_EQ(dominant(pixelAt(*picture, *at)), c.colour) << c.at.x << " " << c.at.y;
                      }
                      const auto right = game.onScreen({-0.7f, 0.75f, 0});
                      EXPECT_GT(right->x, game.window().drawableSize().width / 2)
                          << "the model's left shows right";
                      EXPECT_TRUE(session.world().logged(
                          "model nothing.gltf is drawn as its box: there is no such file"));
                  })},
                 20, options);
}

}  // namespace
}  // namespace carsim
