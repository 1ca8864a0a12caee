/*
 * Draws the scene into a multisampled buffer and resolves it into the window. Initialise must
 * succeed first; then each frame calls Begin, draws, and calls End. Begin lets Prepare rebuild the
 * buffer when the size or sample count changed. m_Samples steers both ends: it is 0 when the scene
 * goes straight to the window, and above 1 only while a complete framebuffer exists.
 */
#include "engine/render/FrameTarget.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/render/Shaders.h"

namespace hb::render {

FrameTarget::~FrameTarget() {
    // The GL context that made these objects must be current here.
    Release();
    if (m_EmptyVertexArray) glDeleteVertexArrays(1, &m_EmptyVertexArray);
}

bool FrameTarget::Initialise(std::string& error) {
    if (!m_Resolve.Build(shaders::k_ResolveVertex, shaders::k_ResolveFragment, error)) {
        error = "anti-aliasing resolve: " + error;
        return false;
    }
    glGenVertexArrays(1, &m_EmptyVertexArray);
    return true;
}

void FrameTarget::Release() {
    if (m_Framebuffer) glDeleteFramebuffers(1, &m_Framebuffer);
    if (m_Color) glDeleteTextures(1, &m_Color);
    if (m_Depth) glDeleteRenderbuffers(1, &m_Depth);
    // Zeroed ids make a second Release do nothing, and zero samples sends Begin to the window.
    m_Framebuffer = m_Color = m_Depth = 0;
    m_Samples = 0;
}

void FrameTarget::Begin(int width, int height, int samples) {
    Prepare(width, height, samples);
    glBindFramebuffer(GL_FRAMEBUFFER, m_Samples > 1 ? m_Framebuffer : 0);
}

void FrameTarget::Prepare(int width, int height, int samples) {
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_COLOR_TEXTURE_SAMPLES, &maxSamples);
    GLint maxDepthSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxDepthSamples);
    // Colour and depth must have the same sample count, so the lower limit wins: 8 asked with
    // limits 8 and 4 gives 4. One or less means off, stored as 0.
    samples = samples > 1 ? std::min({samples, static_cast<int>(maxSamples), static_cast<int>(maxDepthSamples)}) : 0;
    if (samples != m_Samples || width != m_Width || height != m_Height || (samples > 1 && !m_Framebuffer)) {
        Release();
        m_Width = width;
        m_Height = height;
        if (samples > 1) {
            glGenFramebuffers(1, &m_Framebuffer);
            glBindFramebuffer(GL_FRAMEBUFFER, m_Framebuffer);
            glGenTextures(1, &m_Color);
            glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, m_Color);
            // Fixed sample locations (the GL_TRUE) are required when a texture and a renderbuffer
            // share a framebuffer.
            glTexImage2DMultisample(GL_TEXTURE_2D_MULTISAMPLE, samples, GL_RGBA8, width, height, GL_TRUE);
            glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, 0);
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D_MULTISAMPLE, m_Color, 0);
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
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void FrameTarget::End() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (m_Samples > 1) Resolve();
}

void FrameTarget::Resolve() {
    // Every pixel is written once, as by a blit: no test, blend, cull or scissor applies.
    glViewport(0, 0, m_Width, m_Height);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    m_Resolve.Use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, m_Color);
    glUniform1i(m_Resolve.Uniform("uColor"), 0);
    glUniform1i(m_Resolve.Uniform("uSamples"), m_Samples);
    // The core profile cannot draw without a bound vertex array, even when no attributes are read.
    glBindVertexArray(m_EmptyVertexArray);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, 0);
    // Depth writes come back on because the mask also governs depth clears; the other switches
    // stay off for later passes to set.
    glDepthMask(GL_TRUE);
}

}  // namespace hb::render
