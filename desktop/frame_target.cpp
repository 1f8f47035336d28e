/*
 * Keeps the colour texture and depth buffer that a frame is drawn into when its resolution differs
 * from the window's, and copies the result to the window. A frame calls bind, draws its scene,
 * then calls present; direct_, set by the first, tells the second whether there is anything to
 * copy. letterbox is plain arithmetic that yields a rectangle fit for present's place.
 */
#include "desktop/frame_target.h"

#include <algorithm>
#include <stdexcept>

namespace carsim {

FrameTarget::~FrameTarget() {
    release();
}

// Zeroing the names makes a second call harmless, since OpenGL ignores name 0 in deletes, and
// tells bind to build anew. The OpenGL context must still be current, in the destructor too.
void FrameTarget::release() {
    glDeleteTextures(1, &colour_);
    glDeleteRenderbuffers(1, &depth_);
    glDeleteFramebuffers(1, &framebuffer_);
    framebuffer_ = colour_ = depth_ = 0;
}

void FrameTarget::bind(Resolution size, Resolution window) {
    // Clamped before the comparison with the window, so a request of 0 × 0 becomes 1 × 1 and
    // storage without pixels is not asked for.
    size.width = std::clamp(size.width, 1, 8192);
    size.height = std::clamp(size.height, 1, 8192);
    // Drawing straight into the window spares a pass over every pixel, which a software renderer feels.
    direct_ = size == window;
    if (!direct_ && (!framebuffer_ || size != size_)) {
        release();
        glGenFramebuffers(1, &framebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glGenTextures(1, &colour_);
        glBindTexture(GL_TEXTURE_2D, colour_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.width, size.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_, 0);
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.width, size.height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            throw std::runtime_error("cannot make an off-screen picture of that size");
    }
    size_ = size;
    glBindFramebuffer(GL_FRAMEBUFFER, direct_ ? 0 : framebuffer_);
    glViewport(0, 0, size_.width, size_.height);
}

void FrameTarget::present(const Rect& place, Resolution window, Overlay& overlay) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, window.width, window.height);
    if (direct_) return;
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    overlay.begin(window.width, window.height);
    // begin has just turned blending on. The picture has to replace the black whatever alpha the
    // scene left in it; what is drawn over it afterwards needs blending again.
    glDisable(GL_BLEND);
    overlay.texture(colour_, place, {}, true);
    glEnable(GL_BLEND);
}

Rect letterbox(Resolution picture, Resolution window) {
    if (picture.width <= 0 || picture.height <= 0) return {0, 0, window.width, window.height};
    // The smaller ratio lets both sides fit. A 1280 × 720 picture in a 1000 × 1000 window:
    // min(0.78125, 1.39) gives 1000 × 562 (562.5 cut down), placed at x 0, y 219.
    const double scale = std::min(static_cast<double>(window.width) / picture.width,
                                  static_cast<double>(window.height) / picture.height);
    const int width = static_cast<int>(picture.width * scale),
              height = static_cast<int>(picture.height * scale);
    return {(window.width - width) / 2, (window.height - height) / 2, width, height};
}

}  // namespace carsim
