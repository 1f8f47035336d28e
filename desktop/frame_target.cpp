#include "desktop/frame_target.h"

#include <algorithm>
#include <stdexcept>

namespace carsim {

FrameTarget::~FrameTarget() {
    release();
}

void FrameTarget::release() {
    glDeleteRenderbuffers(1, &colour_);
    glDeleteRenderbuffers(1, &depth_);
    glDeleteFramebuffers(1, &framebuffer_);
    framebuffer_ = colour_ = depth_ = 0;
}

void FrameTarget::bind(Resolution size) {
    size.width = std::clamp(size.width, 1, 8192);
    size.height = std::clamp(size.height, 1, 8192);
    if (!framebuffer_ || size != size_) {
        release();
        size_ = size;
        glGenFramebuffers(1, &framebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glGenRenderbuffers(1, &colour_);
        glBindRenderbuffer(GL_RENDERBUFFER, colour_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.width, size.height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.width, size.height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            throw std::runtime_error("cannot make an off-screen picture of that size");
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, size_.width, size_.height);
}

void FrameTarget::present(const Rect& place, Resolution window) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glViewport(0, 0, window.width, window.height);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // OpenGL counts rows from the bottom; `place` counts them from the top.
    const int bottom = window.height - place.y - place.height;
    glBlitFramebuffer(0, 0, size_.width, size_.height, place.x, bottom, place.x + place.width,
                      bottom + place.height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

Rect letterbox(Resolution picture, Resolution window) {
    if (picture.width <= 0 || picture.height <= 0) return {0, 0, window.width, window.height};
    const double scale = std::min(static_cast<double>(window.width) / picture.width,
                                  static_cast<double>(window.height) / picture.height);
    const int width = static_cast<int>(picture.width * scale),
              height = static_cast<int>(picture.height * scale);
    return {(window.width - width) / 2, (window.height - height) / 2, width, height};
}

}  // namespace carsim
