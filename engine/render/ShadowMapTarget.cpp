/*
 * Keeps one depth texture with a frame buffer around it and hands it out tile by tile. Prepare
 * makes or reuses both and leaves the caller's frame buffer bound; BeginCascades binds the target,
 * and BeginCascade then picks and clears one tile. BeginCascades has to come first, and the caller
 * binds its own frame buffer again afterwards.
 */
#include "engine/render/ShadowMapTarget.h"

#include "engine/base/Log.h"

namespace hb::render {

ShadowMapTarget::~ShadowMapTarget() { Release(); }

void ShadowMapTarget::Release() {
    if (m_Framebuffer) glDeleteFramebuffers(1, &m_Framebuffer);
    if (m_Depth) glDeleteTextures(1, &m_Depth);
    m_Framebuffer = m_Depth = 0;
}

bool ShadowMapTarget::Prepare(int cascades, int resolution) {
    // An unchanged size costs only this test, and a size refused earlier answers false again
    // without another attempt.
    if (cascades == m_Cascades && resolution == m_Resolution) return m_Framebuffer != 0 && !m_Failed;
    Release();
    ++m_Generation;
    m_Cascades = cascades;
    m_Resolution = resolution;
    m_Failed = false;
    if (cascades <= 0 || resolution <= 0) return false;
    glGenTextures(1, &m_Depth);
    glBindTexture(GL_TEXTURE_2D, m_Depth);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, resolution * cascades, resolution, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindTexture(GL_TEXTURE_2D, 0);
    GLint previous = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previous);
    glGenFramebuffers(1, &m_Framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, m_Framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, m_Depth, 0);
    // There is no colour attachment, so drawing and reading colour are switched off for the frame
    // buffer to count as complete.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    if (!complete) {
        Log::Warning("[RENDER] Shadow maps of {}x{} are not available here; drawing without shadows",
                     resolution * cascades, resolution);
        Release();
        m_Failed = true;
        return false;
    }
    return true;
}

void ShadowMapTarget::BeginCascades() {
    glBindFramebuffer(GL_FRAMEBUFFER, m_Framebuffer);
    // glClear obeys the depth mask: left off by an earlier pass, it would keep BeginCascade from
    // clearing.
    glDepthMask(GL_TRUE);
}

void ShadowMapTarget::BeginCascade(int index) const {
    glViewport(index * m_Resolution, 0, m_Resolution, m_Resolution);
    // glClear ignores the viewport, so the scissor confines it to this tile: at 1024 texels,
    // cascade 1 clears x from 1024 to 2047.
    glEnable(GL_SCISSOR_TEST);
    glScissor(index * m_Resolution, 0, m_Resolution, m_Resolution);
    glClear(GL_DEPTH_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
}

}  // namespace hb::render
