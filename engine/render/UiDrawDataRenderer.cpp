/*
 * Draws ImGui's finished draw lists over the bound frame buffer. Initialise builds the shader, the
 * vertex layout and the font texture, and hands the texture's name to the atlas, from where it
 * returns with the draw commands. Render then streams each list through one vertex and one index
 * buffer and issues a clipped draw per command. It sets the blend, depth and scissor state it
 * needs and ends with blending and scissoring off.
 */
#include "engine/render/UiDrawDataRenderer.h"

#include <imgui.h>

#include <cstddef>
#include <cstdint>

#include "engine/render/Shaders.h"

namespace hb::render {
namespace {
void* Offset(size_t bytes) { return reinterpret_cast<void*>(bytes); }
}  // namespace

UiDrawDataRenderer::~UiDrawDataRenderer() {
    if (m_FontTexture) glDeleteTextures(1, &m_FontTexture);
    if (m_Indices) glDeleteBuffers(1, &m_Indices);
    if (m_Vertices) glDeleteBuffers(1, &m_Vertices);
    if (m_VertexArray) glDeleteVertexArrays(1, &m_VertexArray);
}

bool UiDrawDataRenderer::Initialise(ImFontAtlas& atlas, std::string& error) {
    if (!m_Program.Build(shaders::k_UiVertex, shaders::k_UiFragment, error)) {
        error = "UI painter: " + error;
        return false;
    }
    glGenVertexArrays(1, &m_VertexArray);
    glBindVertexArray(m_VertexArray);
    glGenBuffers(1, &m_Vertices);
    glGenBuffers(1, &m_Indices);
    glBindBuffer(GL_ARRAY_BUFFER, m_Vertices);
    // The vertex array records this binding, so Render only has to bind the vertex buffer again.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_Indices);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert), Offset(offsetof(ImDrawVert, pos)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert), Offset(offsetof(ImDrawVert, uv)));
    glEnableVertexAttribArray(2);
    // The packed colour is read as four bytes scaled to 0..1, so 255 becomes 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ImDrawVert), Offset(offsetof(ImDrawVert, col)));
    glBindVertexArray(0);

    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    atlas.GetTexDataAsAlpha8(&pixels, &width, &height);
    glGenTextures(1, &m_FontTexture);
    glBindTexture(GL_TEXTURE_2D, m_FontTexture);
    // The default minifying filter expects mipmaps, and without them the texture would count as
    // incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // The texture stores coverage in one channel. The swizzle makes it read as white with that
    // coverage as alpha, so the shader can multiply by the vertex colour.
    const GLint whiteWithCoverage[] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, whiteWithCoverage);
    // Atlas rows are packed bytes, so a width that is not a multiple of 4 would be read askew
    // under the default alignment, which is restored after the upload.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, pixels);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glBindTexture(GL_TEXTURE_2D, 0);
    atlas.SetTexID(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(m_FontTexture)));
    return true;
}

void UiDrawDataRenderer::Render(const ImDrawData& data, int width, int height) {
    if (width <= 0 || height <= 0 || data.CmdListsCount == 0) return;
    glViewport(0, 0, width, height);
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    // Alpha has its own factors so that the target's coverage builds up. Alpha 0.5 over 1 stays
    // 0.5 + 0.5 = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_STENCIL_TEST);
    glEnable(GL_SCISSOR_TEST);

    // Window pixels, y down, to clip space.
    const float left = data.DisplayPos.x, right = left + data.DisplaySize.x;
    const float top = data.DisplayPos.y, bottom = top + data.DisplaySize.y;
    // Stored column by column. For a display of 800 x 600 at the origin, x = 0 and 800 map to -1
    // and 1, and y = 0 and 600 to 1 and -1.
    const float projection[16] = {2.0f / (right - left), 0, 0, 0, 0, 2.0f / (top - bottom), 0, 0, 0, 0, -1, 0,
                                  (right + left) / (left - right), (top + bottom) / (bottom - top), 0, 1};
    m_Program.Use();
    glUniform1i(m_Program.Uniform("uTexture"), 0);
    glUniformMatrix4fv(m_Program.Uniform("uProjection"), 1, GL_FALSE, projection);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(m_VertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, m_Vertices);

    const ImVec2 clipOffset = data.DisplayPos;
    // ImGui can be built with 16-bit or 32-bit indices, so the type follows the size of ImDrawIdx.
    const GLenum indexType = sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT;
    for (int n = 0; n < data.CmdListsCount; ++n) {
        const ImDrawList& list = *data.CmdLists[n];
        // Each list replaces the contents of both buffers, so its commands must be drawn before
        // the next list is uploaded.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.VtxBuffer.Size) * static_cast<GLsizeiptr>(sizeof(ImDrawVert)),
                     list.VtxBuffer.Data, GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.IdxBuffer.Size) * static_cast<GLsizeiptr>(sizeof(ImDrawIdx)),
                     list.IdxBuffer.Data, GL_STREAM_DRAW);
        for (const ImDrawCmd& command : list.CmdBuffer) {
            if (command.UserCallback) continue;  // the painter adds none
            const float x0 = command.ClipRect.x - clipOffset.x, y0 = command.ClipRect.y - clipOffset.y;
            const float x1 = command.ClipRect.z - clipOffset.x, y1 = command.ClipRect.w - clipOffset.y;
            // An empty or inverted rectangle shows nothing, and glScissor rejects negative sizes.
            if (x1 <= x0 || y1 <= y0) continue;
            // GL measures the scissor box from the bottom, so the lower edge y1 becomes its
            // origin. At height 600, rows 100 to 250 give an origin of 350 and a height of 150.
            glScissor(static_cast<GLint>(x0), static_cast<GLint>(static_cast<float>(height) - y1),
                      static_cast<GLsizei>(x1 - x0), static_cast<GLsizei>(y1 - y0));
            glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(reinterpret_cast<intptr_t>(command.GetTexID())));
            // IdxOffset counts indices and is turned into bytes. VtxOffset is added to every
            // index, which lets 16-bit indices reach vertices beyond 65535.
            glDrawElementsBaseVertex(GL_TRIANGLES, static_cast<GLsizei>(command.ElemCount), indexType,
                                     Offset(command.IdxOffset * sizeof(ImDrawIdx)), static_cast<GLint>(command.VtxOffset));
        }
    }
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    // glClear obeys the scissor box too, so leaving it on would limit the next frame's clear to
    // the last command's rectangle.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
}

}  // namespace hb::render
