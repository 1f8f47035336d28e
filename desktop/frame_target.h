#pragma once
// The picture at the resolution the game requested (a lower graphics level renders fewer pixels), drawn
// off screen and then scaled into the window, letterboxed to keep its shape.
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

    // Binds the picture of this size for drawing, made anew when the size changes.
    void bind(Resolution size);
    Resolution size() const { return size_; }
    // Scales the picture into `place` of the window's framebuffer, which is then bound.
    void present(const Rect& place, Resolution window);

private:
    void release();

    Resolution size_;
    GLuint framebuffer_ = 0, colour_ = 0, depth_ = 0;
};

// The largest part of `window` with the shape of `picture`, centred.
Rect letterbox(Resolution picture, Resolution window);

}  // namespace carsim
