#include "engine/render/FrameTarget.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace hb::render {

FrameTarget::~FrameTarget() { Release(); }

void FrameTarget::Release() {
    if (m_Framebuffer) glDeleteFramebuffers(1, &m_Framebuffer);
    if (m_Color) glDeleteRenderbuffers(1, &m_Color);
    if (m_Depth) glDeleteRenderbuffers(1, &m_Depth);
    m_Framebuffer = m_Color = m_Depth = 0;
    m_Samples = 0;
}

void FrameTarget::Begin(int width, int height, int samples) {
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    samples = samples > 1 ? std::min(samples, static_cast<int>(maxSamples)) : 0;
    if (samples != m_Samples || width != m_Width || height != m_Height || (samples > 1 && !m_Framebuffer)) {
        Release();
        m_Width = width;
        m_Height = height;
        if (samples > 1) {
            glGenFramebuffers(1, &m_Framebuffer);
            glBindFramebuffer(GL_FRAMEBUFFER, m_Framebuffer);
            glGenRenderbuffers(1, &m_Color);
            glBindRenderbuffer(GL_RENDERBUFFER, m_Color);
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_Color);
            glGenRenderbuffers(1, &m_Depth);
            glBindRenderbuffer(GL_RENDERBUFFER, m_Depth);
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_Depth);
            if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) {
                m_Samples = samples;
            } else {
                Log::Warning("[RENDER] {}x anti-aliasing is not available here; drawing without it", samples);
                Release();
                m_Width = width;
                m_Height = height;
            }
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, m_Samples > 1 ? m_Framebuffer : 0);
}

void FrameTarget::End() {
    if (m_Samples > 1) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, m_Framebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, m_Width, m_Height, 0, 0, m_Width, m_Height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace hb::render
