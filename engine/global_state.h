#pragma once
// What the game sets for the whole program and keeps across scenes: gravity, the resolution and full
// screen it asks for, the resolutions the screen offers, the frame-rate cap, the audio pause.
#include <utility>
#include <vector>

#include "platform/services.h"

namespace carsim {

class GlobalState final : public GlobalSettings {
public:
    Vec3 gravity() const override { return gravity_; }
    void setGravity(Vec3 gravity) override { gravity_ = gravity; }
    void requestResolution(Resolution size, bool fullScreen) override {
        resolution_ = size;
        fullScreen_ = fullScreen;
    }
    std::vector<Resolution> supportedResolutions() const override { return resolutions_; }
    int frameRateCap() const override { return frameRateCap_; }
    void setFrameRateCap(int framesPerSecond) override { frameRateCap_ = framesPerSecond; }
    bool audioPaused() const override { return audioPaused_; }
    void setAudioPaused(bool paused) override { audioPaused_ = paused; }

    Resolution requestedResolution() const { return resolution_; }
    bool requestedFullScreen() const { return fullScreen_; }
    void setSupportedResolutions(std::vector<Resolution> sizes) { resolutions_ = std::move(sizes); }

private:
    Vec3 gravity_{0, -9.81f, 0};
    Resolution resolution_{1280, 720};
    bool fullScreen_ = false;
    std::vector<Resolution> resolutions_{{1280, 720}};
    int frameRateCap_ = -1;
    bool audioPaused_ = false;
};

}  // namespace carsim
