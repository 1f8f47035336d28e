#include "graphics/settings.h"

#include <cstdint>

#include "catalogue/keys.h"
#include "platform/save_store.h"

namespace carsim {
namespace {

constexpr std::array<std::string_view, 4> kLevels = {"1", "2", "3", "4"};

// a × size / b in 32-bit whole numbers, multiplying first and dropping the remainder; a product too
// large for 32 bits wraps as it always has, rather than being undefined.
int share(Fraction f, int size) {
    const auto product = static_cast<std::int32_t>(static_cast<std::int64_t>(f.numerator) * size);
    return product / f.denominator;
}

}  // namespace

void GraphicsSettings::describe(Schema<GraphicsSettings>& s, const GraphicsRow& row) {
    s.field("graphics", &GraphicsSettings::graphicsLevel_);
    s.field("resolutionx", &GraphicsSettings::baseWidth_);
    s.field("resolutiony", &GraphicsSettings::baseHeight_);
    s.field("camera", &GraphicsSettings::camera_);
    for (int level = 1; level <= 4; ++level)
        s.action(std::string(row.levelActions[static_cast<size_t>(level - 1)]),
                 [level](GraphicsSettings& g) { g.storeLevel(level); });
}

void GraphicsSettings::onBegin() {
    globals().setFrameRateCap(60);
    takeBaseSize();
    if (!row_.drivingScene) return;
    applyLevel();
    scenes().mainCamera().setDepth(100);
    camera_.setDepth(100);
    camera_.setFarClip(graphicsLevel_ == "1" ? 400.0f : 500.0f);
}

void GraphicsSettings::onTick() {
    if (!row_.drivingScene) applyLevel();
}

// With no size listed, the scene's own base size stays.
void GraphicsSettings::takeBaseSize() {
    for (const Resolution& listed : globals().supportedResolutions()) {
        baseHeight_ = listed.width;
        baseWidth_ = listed.height;
    }
}

void GraphicsSettings::applyLevel() {
    graphicsLevel_ = store().read(keys::graphicsLevel);
    size_t level = 0;
    while (level < kLevels.size() && graphicsLevel_ != kLevels[level]) ++level;
    const Fraction f = row_.shares[level];
    globals().requestResolution({share(f, baseWidth_), share(f, baseHeight_)}, true);
}

// The menu shows the new level on its next frame; a driving scene only when the next one begins.
void GraphicsSettings::storeLevel(int level) {
    graphicsLevel_ = kLevels[static_cast<size_t>(level - 1)];
    store().write(keys::graphicsLevel, graphicsLevel_);
}

}  // namespace carsim
