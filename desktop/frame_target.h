#pragma once
// The picture at the resolution the game requested (a lower graphics level renders fewer pixels). When
// it is the window's size it is drawn straight into the window; else off screen, then scaled into the
// window, letterboxed to keep its shape.
#include "desktop/gl.h"
#include "desktop/overlay.h"
#include "platform/services.h"

namespace carsim {

class FrameTarget {
public:
    FrameTarget() = default;
    ~FrameTarget();
    FrameTarget(const FrameTarget&) = delete;
    FrameTarget& operator=(const FrameTarget&) = delete;

    // Binds a picture of `size` for drawing into a window of `window` pixels.
    void bind(Resolution size, Resolution window);
    Resolution size() const { return size_; }
    // Puts the picture into `place` of the window, whose framebuffer is bound afterwards.
    void present(const Rect& place, Resolution window, Overlay& overlay);

private:
    void release();

    Resolution size_;
    bool direct_ = true;
    GLuint framebuffer_ = 0, colour_ = 0, depth_ = 0;
};

// The largest part of `window` with the shape of `picture`, centred.
Rect letterbox(Resolution picture, Resolution window);

}  // namespace carsim
