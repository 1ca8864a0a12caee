/*
 * Turns a list of UI draw commands into ImGui geometry and hands it to the renderer. PrepareFonts
 * can build the glyph atlas ahead on a worker thread; Initialise takes that one or builds its own,
 * and makes the ImGui context around it. Each Paint is one ImGui frame: rectangles, shapes and
 * text go in command order into the background draw list, so later commands lie on top. Commands
 * count y upwards and ImGui downwards, so positions are flipped on the way. Until Initialise
 * succeeds, Paint does nothing and MeasureText gives zero.
 */
#include "engine/render/UiPainter.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <filesystem>
#include <future>
#include <mutex>

#include "engine/base/Log.h"
#include "engine/ui/VectorShape.h"

namespace hb::render {
namespace {

// Text is rasterised at a few sizes and drawn scaled from the nearest larger one, which
// keeps large titles sharp without an atlas per size.
constexpr float k_FontSizes[] = {16, 32, 64};

// Latin with its supplement, general punctuation, currency signs, arrows and a few
// symbols the game's labels use.
const ImWchar k_GlyphRanges[] = {0x0020, 0x00FF, 0x0100, 0x017F, 0x2010, 0x205E, 0x20A0, 0x20BF,
                                 0x2190, 0x21FF, 0x2600, 0x26FF, 0x2700, 0x27BF, 0};

// The shade scales red, green and blue but not alpha, and each channel is clamped: 0.8 at shade
// 1.5 gives 1, not 1.2.
ImU32 ToImColor(const Color& c, float shade = 1) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(math::Clamp01(c.r * shade), math::Clamp01(c.g * shade), math::Clamp01(c.b * shade),
                                                 math::Clamp01(c.a)));
}

// Mirrors y within the window height. A rectangle's top edge is therefore its y plus its height:
// in a window 720 high, y 100 with height 50 spans 570 to 620 in ImGui's coordinates.
struct Flip {
    float height;
    ImVec2 operator()(Vector2 p) const { return {p.x, height - p.y}; }
};

bool HasArea(const Rect& r) { return r.width > 0 && r.height > 0; }

struct PreparedAtlas {
    std::unique_ptr<ImFontAtlas> atlas;
    bool fromFile = false;
};

// The atlas with the font at every size, rasterised; needs no ImGui context.
PreparedAtlas BuildAtlas(const std::string& fontPath) {
    PreparedAtlas prepared{std::make_unique<ImFontAtlas>(), false};
    // The file is looked for first because ImGui treats one it cannot open as a usage error. Sizes
    // are added in rising order, which FontFor relies on.
    if (std::filesystem::exists(fontPath))
        for (float size : k_FontSizes)
            if (prepared.atlas->AddFontFromFileTTF(fontPath.c_str(), size, nullptr, k_GlyphRanges)) prepared.fromFile = true;
    // The atlas holds at least one font either way, so FontFor has one to fall back on.
    if (!prepared.fromFile) prepared.atlas->AddFontDefault();
    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    // Asking for the pixels is what makes ImGui rasterise the glyphs, so the slow work happens
    // here, on the worker when there is one. The atlas keeps the pixels, so the pointer can be
    // dropped.
    prepared.atlas->GetTexDataAsAlpha8(&pixels, &width, &height);
    return prepared;
}

struct PendingAtlas {
    std::mutex mutex;
    std::string path;
    std::future<PreparedAtlas> atlas;
};
PendingAtlas& Pending() {
    static PendingAtlas pending;
    return pending;
}

}  // namespace

void UiPainter::PrepareFonts(const std::string& fontPath) {
    PendingAtlas& pending = Pending();
    std::lock_guard lock(pending.mutex);
    // One build waits at a time; a further call before Initialise collects it changes nothing,
    // even with another path.
    if (pending.atlas.valid()) return;
    pending.path = fontPath;
    pending.atlas = std::async(std::launch::async, BuildAtlas, fontPath);
}

UiPainter::UiPainter() = default;

UiPainter::~UiPainter() {
    // The context only borrows the atlas, so it is destroyed here, before the members are.
    if (m_Initialised) ImGui::DestroyContext();
}

bool UiPainter::Initialise(const std::string& fontPath, std::string& error) {
    IMGUI_CHECKVERSION();
    PreparedAtlas prepared;
    {
        PendingAtlas& pending = Pending();
        std::lock_guard lock(pending.mutex);
        // Waits for the worker if it is still building. Taking the result empties the future, so a
        // later PrepareFonts can start a new build; a build for another path is left alone.
        if (pending.atlas.valid() && pending.path == fontPath) prepared = pending.atlas.get();
    }
    if (!prepared.atlas) prepared = BuildAtlas(fontPath);
    m_Atlas = std::move(prepared.atlas);
    ImGui::CreateContext(m_Atlas.get());
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // no layout file: ImGui windows are never shown
    io.LogFilename = nullptr;
    for (ImFont* font : m_Atlas->Fonts) m_Fonts.push_back(font);
    if (!prepared.fromFile) Log::Warning("[RENDER] Cannot read the font {}; using the built-in one", fontPath);
    // Draw lists may pass 65,536 vertices: commands carry a vertex offset.
    io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
    if (!m_Renderer.Initialise(*m_Atlas, error)) {
        // m_Initialised is still false, so the destructor would not destroy this context.
        ImGui::DestroyContext();
        return false;
    }
    m_Initialised = true;
    return true;
}

// Takes the first font at least as large as asked, so glyphs are scaled down where possible: 20
// uses the 32 font, while 70 has to enlarge the 64 one.
ImFont* UiPainter::FontFor(float size) const {
    for (ImFont* font : m_Fonts)
        if (font->FontSize >= size) return font;
    return m_Fonts.back();
}

namespace {
// The pieces are views into the given text and live only as long as it does. Empty lines count:
// "a\n" gives "a" and an empty line, and an empty text gives one empty line.
std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (true) {
        size_t cut = text.find('\n');
        lines.push_back(text.substr(0, cut));
        if (cut == std::string_view::npos) return lines;
        text.remove_prefix(cut + 1);
    }
}
}  // namespace

// The widest line gives the width, without wrapping. The height uses the same line box as
// PaintText, so a measured block matches the painted one.
Vector2 UiPainter::MeasureText(std::string_view text, float fontSize) const {
    if (!m_Initialised || text.empty()) return {0, 0};
    ImFont* font = FontFor(fontSize);
    float width = 0;
    auto lines = SplitLines(text);
    for (std::string_view line : lines)
        width = std::max(width, font->CalcTextSizeA(fontSize, FLT_MAX, 0, line.data(), line.data() + line.size()).x);
    return {width, fontSize * k_LineSpacing * static_cast<float>(lines.size())};
}

void UiPainter::Paint(const std::vector<UiDrawCommand>& commands, int width, int height, float deltaSeconds) {
    if (!m_Initialised) return;
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(static_cast<float>(width), static_cast<float>(height));
    // ImGui expects time to advance between frames, so a zero or negative step is raised to a tiny
    // positive one.
    io.DeltaTime = std::max(deltaSeconds, 1e-4f);
    ImGui::NewFrame();
    ImDrawList* list = ImGui::GetBackgroundDrawList();
    const float h = static_cast<float>(height);
    Flip flip{h};
    for (const UiDrawCommand& c : commands) {
        // A clip rectangle without area means no clipping. The flag also decides the pop below,
        // which keeps pushes and pops paired.
        bool clipped = HasArea(c.clip);
        if (clipped) {
            list->PushClipRect(flip({c.clip.x, c.clip.y + c.clip.height}), flip({c.clip.x + c.clip.width, c.clip.y}),
                               true);
        }
        // A partly filled rectangle has to be cut, which AddRectFilled cannot do, so it takes the
        // triangle path of PaintShape.
        bool partial = c.fillMethod != FillMethod::None && c.fillAmount < 1;
        ImVec2 topLeft = flip({c.rect.x, c.rect.y + c.rect.height});
        ImVec2 bottomRight = flip({c.rect.x + c.rect.width, c.rect.y});
        switch (c.kind) {
            case UiDrawKind::Rect:
                if (partial) PaintShape(c, h);
                else list->AddRectFilled(topLeft, bottomRight, ToImColor(c.color));
                break;
            case UiDrawKind::RoundedRect:
                if (partial) PaintShape(c, h);
                else list->AddRectFilled(topLeft, bottomRight, ToImColor(c.color), c.cornerRadius);
                break;
            case UiDrawKind::Shape: PaintShape(c, h); break;
            case UiDrawKind::Text: PaintText(c, h); break;
        }
        if (clipped) list->PopClipRect();
    }
    ImGui::Render();
    m_Renderer.Render(*ImGui::GetDrawData(), width, height);
}

void UiPainter::PaintShape(const UiDrawCommand& c, float height) {
    ShapeParameters p;
    // Plain and rounded rectangles come here only when partly filled, and are tessellated as the
    // matching box shape.
    p.shape = c.kind == UiDrawKind::Shape ? c.shape
              : c.kind == UiDrawKind::RoundedRect ? SpriteShape::RoundedBox
                                                  : SpriteShape::Box;
    p.cornerRadius = c.cornerRadius;
    p.points = c.points;
    p.innerRatio = c.innerRatio;
    p.rotation = c.rotation;
    ShapeMesh mesh = TessellateShape(p, c.rect);
    ClipToFill(mesh, c.rect, c.fillMethod, c.fillAmount, c.fillOrigin);
    if (mesh.triangles.empty()) return;

    ImDrawList* list = ImGui::GetBackgroundDrawList();
    Flip flip{height};
    // The UI shader multiplies by the atlas texel, so pointing at a white one leaves the colour as
    // it is.
    const ImVec2 uv = ImGui::GetFontTexUvWhitePixel();
    for (size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
        // There is one shade per triangle and three corners to each: the triangle starting at
        // corner 6 takes shade 2.
        ImU32 color = ToImColor(c.color, mesh.shades[t / 3]);
        // PrimVtx writes one vertex and one index without checking for room, so the reservation
        // must match the three calls below.
        list->PrimReserve(3, 3);
        for (size_t k = 0; k < 3; ++k) list->PrimVtx(flip(mesh.triangles[t + k]), uv, color);
    }
    std::vector<ImVec2> loop;
    for (const auto& outline : mesh.outlines) {
        loop.clear();
        for (Vector2 point : outline) loop.push_back(flip(point));
        // A one-pixel anti-aliased line in the fill colour softens the triangles' hard edge.
        list->AddPolyline(loop.data(), static_cast<int>(loop.size()), ToImColor(c.color), ImDrawFlags_Closed, 1.0f);
        if (c.outlineWidth > 0)
            list->AddPolyline(loop.data(), static_cast<int>(loop.size()), ToImColor(c.outlineColor),
                              ImDrawFlags_Closed, c.outlineWidth);
    }
}

void UiPainter::PaintText(const UiDrawCommand& c, float height) {
    if (c.text.empty() || c.fontSize <= 0) return;
    ImFont* font = FontFor(c.fontSize);
    ImDrawList* list = ImGui::GetBackgroundDrawList();
    const float lineHeight = c.fontSize * k_LineSpacing;
    const std::vector<std::string_view> lines = SplitLines(c.text);
    // The alignment counts row by row, three to a row: 5 gives column 2 and row 1, the middle
    // right.
    int column = static_cast<int>(c.alignment) % 3;  // 0 left, 1 centre, 2 right
    int row = static_cast<int>(c.alignment) / 3;     // 0 upper, 1 middle, 2 lower
    float block = lineHeight * static_cast<float>(lines.size());
    // In ImGui's top-down coordinates.
    float rectTop = height - (c.rect.y + c.rect.height);
    // A block taller than its rectangle is not cut here: centred, a block of 30 in a height of 20
    // starts 5 above the top.
    float top = row == 0 ? rectTop : row == 1 ? rectTop + (c.rect.height - block) * 0.5f : rectTop + c.rect.height - block;
    ImU32 color = ToImColor(c.color);
    ImU32 rim = ToImColor(c.outlineColor);
    // The rim is the text drawn in the rim's colour at the eight neighbouring offsets.
    constexpr float k_Around[8][2] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}};
    for (size_t i = 0; i < lines.size(); ++i) {
        const char* begin = lines[i].data();
        const char* end = begin + lines[i].size();
        // Each line is measured by itself, so centred and right-aligned lines of different lengths
        // each find their own start.
        float width = font->CalcTextSizeA(c.fontSize, FLT_MAX, 0, begin, end).x;
        float x = column == 0 ? c.rect.x : column == 1 ? c.rect.x + (c.rect.width - width) * 0.5f
                                                       : c.rect.x + c.rect.width - width;
        // Each glyph row sits in the middle of its taller line box.
        float y = top + lineHeight * static_cast<float>(i) + (lineHeight - c.fontSize) * 0.5f;
        // The rim goes in first so that the text itself covers its inner part.
        if (c.outlineWidth > 0)
            for (const auto& d : k_Around)
                list->AddText(font, c.fontSize, ImVec2(x + d[0] * c.outlineWidth, y + d[1] * c.outlineWidth), rim, begin, end);
        list->AddText(font, c.fontSize, ImVec2(x, y), color, begin, end);
    }
}

}  // namespace hb::render
