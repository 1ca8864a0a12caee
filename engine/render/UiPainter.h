#pragma once
// Paints the UI draw list through ImGui's draw lists and font atlas. ImGui is used only
// as a 2D painter: the UI layer does its own layout and hit tests, so ImGui gets no input.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Math.h"
#include "engine/render/UiDrawDataRenderer.h"
#include "engine/ui/UiDrawList.h"

struct ImFont;
struct ImFontAtlas;

namespace hb::render {

class UiPainter {
public:
    UiPainter();
    ~UiPainter();
    UiPainter(const UiPainter&) = delete;
    UiPainter& operator=(const UiPainter&) = delete;

    // Starts rasterising the font atlas from `fontPath` on a worker, so that it is ready
    // by the time the window is; Initialise takes it (or builds its own without this).
    static void PrepareFonts(const std::string& fontPath);
    // Creates the ImGui context and the GL objects; loads the font from `fontPath` (the
    // built-in ImGui font with a warning when it cannot be read).
    bool Initialise(const std::string& fontPath, std::string& error);
    // Paints `commands` over whatever the frame buffer holds.
    void Paint(const std::vector<UiDrawCommand>& commands, int width, int height, float deltaSeconds);
    // Width of the widest line and height of all lines of `text` (split at '\n'), in
    // pixels, at `fontSize` pixels. Lines are k_LineSpacing font sizes apart, as the UI's
    // headless metric assumes, so layout is the same with and without a window.
    [[nodiscard]] Vector2 MeasureText(std::string_view text, float fontSize) const;
    static constexpr float k_LineSpacing = 1.2f;

private:
    [[nodiscard]] ImFont* FontFor(float size) const;
    void PaintShape(const UiDrawCommand& c, float height);
    void PaintText(const UiDrawCommand& c, float height);

    bool m_Initialised = false;
    std::unique_ptr<ImFontAtlas> m_Atlas;  // outlives the context that uses it
    UiDrawDataRenderer m_Renderer;
    std::vector<ImFont*> m_Fonts;          // ascending pixel sizes
};

}  // namespace hb::render
