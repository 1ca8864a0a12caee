#pragma once
// Draws ImGui's draw data into the bound frame buffer: textured, coloured triangles in
// window pixels, blended over what is there and clipped per command. The font atlas is a
// one-channel texture read as white with the glyph's coverage as alpha, a quarter of the
// upload (and of the memory) that a colour atlas of the same pixels would take.
#include <string>

#include "engine/render/Gl.h"
#include "engine/render/ShaderProgram.h"

struct ImDrawData;
struct ImFontAtlas;

namespace hb::render {

class UiDrawDataRenderer {
public:
    UiDrawDataRenderer() = default;
    ~UiDrawDataRenderer();
    UiDrawDataRenderer(const UiDrawDataRenderer&) = delete;
    UiDrawDataRenderer& operator=(const UiDrawDataRenderer&) = delete;

    // Builds the program and buffers and uploads the atlas, whose texture id it sets;
    // false with the driver's log in `error`.
    bool Initialise(ImFontAtlas& atlas, std::string& error);
    void Render(const ImDrawData& data, int width, int height);

private:
    ShaderProgram m_Program;
    GLuint m_VertexArray = 0;
    GLuint m_Vertices = 0;
    GLuint m_Indices = 0;
    GLuint m_FontTexture = 0;
};

}  // namespace hb::render
