#pragma once
// Where the scene is drawn before it reaches the window. With anti-aliasing on it is a
// multisampled off-screen buffer resolved into the window's back buffer; with it off the
// scene goes straight to the window. Changing the sample count (a quality level change)
// rebuilds the buffer on the next frame.
#include <string>

#include "engine/render/Gl.h"
#include "engine/render/ShaderProgram.h"

namespace hb::render {

class FrameTarget {
public:
    FrameTarget() = default;
    ~FrameTarget();
    FrameTarget(const FrameTarget&) = delete;
    FrameTarget& operator=(const FrameTarget&) = delete;

    // Builds the resolve program; false with the driver's log in `error`.
    bool Initialise(std::string& error);
    // Makes the buffer for this size and sample count, unless it is there already.
    void Prepare(int width, int height, int samples);
    // Binds the buffer the scene should draw into, sized and sampled as asked.
    void Begin(int width, int height, int samples);
    // Resolves into the window's back buffer and leaves that bound.
    void End();
    [[nodiscard]] int Samples() const noexcept { return m_Samples; }

private:
    void Release();
    void Resolve();

    ShaderProgram m_Resolve;
    GLuint m_EmptyVertexArray = 0;  // the resolve triangle needs no vertex data
    GLuint m_Framebuffer = 0;
    GLuint m_Color = 0;  // a multisampled texture the resolve reads
    GLuint m_Depth = 0;
    int m_Width = 0;
    int m_Height = 0;
    int m_Samples = 0;  // 0: drawing straight to the window
};

}  // namespace hb::render
