#pragma once
// The UI's part of the frame (step 6, after every late step): lay out every shown canvas,
// deliver pointer notices from the mouse and the touches, move the keyboard/controller
// selection, and tint the controls for their state. The UI does its own hit tests on the
// rectangles of that layout, so it runs the same with or without a window.
//
// Hit tests look for graphics with `pointerTarget` on, top-most first (later canvases by
// sort order, later siblings, children over parents), inside any scroll view's viewport,
// under canvas groups that block the pointer. A press on a canvas still opening (see
// Canvas) is swallowed: it reaches nothing, then or at its release. A pointer handler that
// switches canvases on or off is followed by a new layout before the next press or release
// of the same frame, so one press never acts on a page that has just gone; and a press
// reaches only a control of the picture the frame before ended with (ShownControls, noted
// as that frame's step ended), so it never acts on a control that appeared or was uncovered
// in its own frame. A mouse button let go and pressed again within one frame ends the
// earlier press first. Queries between two layouts (the game asks "is this finger over the
// UI?" in its own frame step) use the latest layout with the pointer's current position.
#include <deque>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiGraphic.h"

namespace hb {

class Canvas;

class UiSystem final : public EngineSystem {
public:
    explicit UiSystem(Engine& engine) : m_Engine(engine) {}

    void OnAfterLateFrame() override;

    // The screen the canvases scale to; the window keeps it true (Screen's size).
    [[nodiscard]] Vector2 ScreenSize() const noexcept;
    void SetScreenSize(int width, int height) noexcept;

    // Lays out every shown canvas now (after code changed rectangles mid-frame).
    void Refresh();

    // Whether the pointer is over a UI graphic: -1 - button for mouse buttons, the finger
    // id for touches, -1 for the cursor. False for a finger not on the screen, or the
    // mouse where there is none.
    [[nodiscard]] bool IsPointerOverUi(int pointerId = k_CursorPointerId) const;
    // The top-most pointer target at a screen point, or null.
    [[nodiscard]] SceneObject* HitTest(Vector2 screenPoint) const;
    // Whether a press at a screen point would land on a canvas still opening (and be
    // swallowed).
    [[nodiscard]] bool IsOpeningAt(Vector2 screenPoint) const;

    [[nodiscard]] Selectable* Selected() const noexcept;
    void SetSelected(Selectable* selectable);

    // The screen rectangle of the shown widget called `name` ("Play") or reached by a path
    // ending in it ("MainCanvas/Play"), the top-most when several match.
    [[nodiscard]] std::optional<Rect> FindWidgetRect(std::string_view name) const;

    // A control on screen: shown, enabled, and a pointer finds the control or one of its
    // children at its centre or at a corner (a card cut at the edge of a scrolling row is
    // shown); autoplay clicks only what a person could press, the interactable ones.
    struct ShownControl {
        Ref<Selectable> control;
        Rect screen;
        bool interactable = true;
    };
    // Those of the picture the last frame ended with, in painting order, as noted at the end
    // of the UI's step: a press of the next frame reaches only a control of this list.
    [[nodiscard]] std::vector<ShownControl> ShownControls() const;

    // The picture of the latest layout in painting order; lays out first when this frame
    // has not been laid out yet.
    void BuildDrawList(std::vector<UiDrawCommand>& out);

    // Pixels a pointer moves, pressed, before it counts as a drag.
    float dragThreshold = 10;

private:
    struct Node {
        SceneObject* object = nullptr;  // valid while the pass that made it runs
        ObjectHandle handle;
        int parent = -1;
        int canvas = 0;
        Rect screen;
        Rect clip;
        float alpha = 1;
        float scale = 1;
        bool hittable = false;
        bool opening = false;  // under a canvas that takes no pointer input yet
        uint32_t firstGraphic = 0;
        uint32_t graphicCount = 0;
        Ref<Selectable> selectable;
        // Noted with the picture, as they were when the frame ended: the object was there
        // and switched on, and so was its control.
        bool live = false;
        bool controlOn = false;
    };
    struct PointerTrack {
        int id = 0;
        Vector2 pressPosition{0, 0};
        Vector2 lastPosition{0, 0};
        Ref<SceneObject> press;
        Ref<SceneObject> click;
        Ref<SceneObject> drag;
        std::vector<Ref<Component>> hovered;  // touches: what the finger is "over"
        bool dragging = false;
        bool eligibleForClick = false;
    };

    // What one layout group being walked arranges: a deque of them, one per depth of
    // nested groups, keeps its buffers (and their places) from frame to frame.
    struct LayoutScratch {
        std::vector<SceneObject*> arranged;
        std::vector<Vector2> sizes;
        std::vector<Rect> rects;
    };

    void Layout();
    void Walk(SceneObject& object, int parent, const Rect& parentRect, const Rect& clip, float alpha, bool blocks,
              bool opening, float scale, const Rect* placed, bool isRoot);
    // Lays out again when a canvas was switched on or off since the last layout.
    void RelayoutIfCanvasesChanged();
    [[nodiscard]] int HitNode(Vector2 screenPoint) const;
    // The picture the frame ends with, and what of it a later press may be aimed at.
    void NotePicture();
    // The top-most target of the noted picture at a point, or -1.
    [[nodiscard]] int SeenHitNode(Vector2 screenPoint) const;
    // Whether node `index` of the noted picture is a control switched on that a pointer
    // finds (it or a child of it) at its centre or at a corner.
    [[nodiscard]] bool WasShown(size_t index) const;
    [[nodiscard]] bool WasShown(const Selectable& control) const;
    [[nodiscard]] SceneObject* LiveObject(int node) const;

    void ProcessPointers();
    void Press(int id, Vector2 position, bool touch);
    void Move(PointerTrack& track, Vector2 position);
    void Release(int id, Vector2 position, bool cancelled);
    [[nodiscard]] PointerTrack* FindTrack(int id);
    void UpdateHover();
    void ProcessNavigation();
    void SelectFirst();
    // The nearest scroll view around `selectable` brings it into view.
    void ScrollIntoView(Selectable& selectable);
    void ApplyLooks();
    void PaintDropdown(const Dropdown& dropdown, std::vector<UiDrawCommand>& out) const;
    bool HandleOpenDropdownPress(Vector2 position);

    Engine& m_Engine;
    std::vector<Node> m_Nodes;
    std::vector<Ref<UiGraphic>> m_Graphics;
    std::vector<Canvas*> m_Roots;
    std::deque<LayoutScratch> m_LayoutScratch;
    size_t m_LayoutDepth = 0;
    std::vector<PointerTrack> m_Tracks;
    std::vector<Ref<Component>> m_MouseHover;
    std::vector<Ref<Component>> m_HoverNow, m_HoverLeft, m_HoverEntered;
    Ref<Selectable> m_Selected;
    Vector2 m_LastStick{0, 0};
    int64_t m_LaidOutFrame = -1;
    std::vector<Node> m_SeenNodes;  // the layout of the picture the last frame ended with
    uint64_t m_LaidOutCanvasVersion = ~uint64_t{0};
    // Scene-order places of the top-level canvases, as of a version of the canvas list.
    std::unordered_map<const Canvas*, std::vector<size_t>> m_CanvasOrder;
    uint64_t m_CanvasOrderVersion = ~uint64_t{0};
};

// Adds the UI system to `engine` once; later calls return the same one.
UiSystem& InstallUi(Engine& engine);

// The current engine's pointer-over-UI test; false without a UI system.
[[nodiscard]] bool IsPointerOverUi(int pointerId = k_CursorPointerId);

}  // namespace hb
