#pragma once
// The graphics level ("1" to "4" in "/graphics.txt") lowers the rendering resolution, and at the lowest
// level the view distance, for speed. One class for the menu's and the driving scenes' settings, whose
// rows give their buttons and fractions; and the small components that pin one setting each.
#include <array>
#include <string>
#include <string_view>

#include "platform/component.h"
#include "platform/registry.h"
#include "platform/services.h"

namespace carsim {

struct Fraction {
    int numerator;
    int denominator;
};

struct GraphicsRow {
    std::string_view className;
    std::array<std::string_view, 4> levelActions;  // store levels "1" … "4"
    // The share of the base size that levels "1" … "4" request, then that of any other text.
    std::array<Fraction, 5> shares;
    // The driving scenes apply the level once, with the camera's depth and view distance; the menu
    // applies it every frame.
    bool drivingScene;
};

inline constexpr std::array<GraphicsRow, 2> kGraphicsRows = {{
    {"graphicsettingssaveMENU",
     {"LOW", "NORMAL", "HIGH", "ultra"},
     {{{1, 4}, {2, 4}, {3, 4}, {4, 4}, {4, 4}}},
     false},
    {"graphicsettingssave",
     {"lowgraphics", "highgraphics", "wideview", "narrowview"},
     {{{1, 4}, {2, 4}, {3, 5}, {4, 5}, {4, 5}}},
     true},
}};

class GraphicsSettings final : public Component {
public:
    explicit GraphicsSettings(const GraphicsRow& row) : row_(row) {}
    static void describe(Schema<GraphicsSettings>& s, const GraphicsRow& row);

    void onBegin() override;
    void onTick() override;

private:
    void takeBaseSize();
    void applyLevel();
    void storeLevel(int level);

    const GraphicsRow& row_;
    std::string graphicsLevel_;
    // The last listed size, its height in `baseWidth_` and its width in `baseHeight_`: a phone lists
    // its sizes upright, and the game renders across.
    int baseWidth_ = 0;
    int baseHeight_ = 0;
    SceneCamera camera_;
};

// highgraphics, lowgraphics: a fixed resolution, requested when the scene begins.
struct FixedResolutionRow {
    std::string_view className;
    Resolution size;
};

inline constexpr std::array<FixedResolutionRow, 2> kFixedResolutionRows = {{
    {"highgraphics", {1920, 1080}},
    {"lowgraphics", {800, 480}},
}};

class FixedResolution final : public Component {
public:
    explicit FixedResolution(const FixedResolutionRow& row) : row_(row) {}
    void onBegin() override { globals().requestResolution(row_.size, true); }

private:
    const FixedResolutionRow& row_;
};

// wideview, narrowview: a camera's aspect ratio, held every frame against any other change.
struct FixedAspectRow {
    std::string_view className;
    float aspect;
};

inline constexpr std::array<FixedAspectRow, 2> kFixedAspectRows = {{
    {"wideview", 2.0f},
    {"narrowview", 16.0f / 9.0f},
}};

class FixedAspect final : public Component {
public:
    explicit FixedAspect(const FixedAspectRow& row) : row_(row) {}
    static void describe(Schema<FixedAspect>& s) { s.field("camera", &FixedAspect::camera_); }
    void onTick() override { camera_.setAspect(row_.aspect); }

private:
    const FixedAspectRow& row_;
    SceneCamera camera_;
};

// frameratezelk
class FrameRateCap final : public Component {
public:
    void onBegin() override { globals().setFrameRateCap(60); }
};

}  // namespace carsim
