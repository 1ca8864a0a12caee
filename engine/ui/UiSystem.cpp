/*
 * Lays out the canvases into a flat list of nodes, parents before children, which hit tests,
 * notices and drawing all read. Each frame runs layout, pointers, navigation and looks, then notes
 * a copy of the nodes against which the next frame's presses are checked. Later nodes paint over
 * earlier ones, so searches for what is on top run backwards. A pointer that is down has a track
 * from Press through Move to Release, holding handles because handlers may destroy objects. Layout
 * can run again within the frame when canvases are switched, so a node index must not be kept
 * across a notice.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/display/Screen.h"
#include "engine/input/Input.h"
#include "engine/input/WidgetLocator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiRect.h"

namespace hb {

namespace {

// Rectangles that do not overlap give a zero size instead of a negative one: spans 0 to 10 and 15
// to 20 give x 15 and width 0.
Rect Intersect(const Rect& a, const Rect& b) noexcept {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Turns canvas units into pixels. Scaling the position along with the size is enough because both
// spaces have their origin at the bottom-left corner.
Rect Scaled(const Rect& r, float s) noexcept { return {r.x * s, r.y * s, r.width * s, r.height * s}; }

// A canvas below another one is reached by the walk from the outer canvas; taking it as a root as
// well would lay it out and paint it twice. No enabled test is made, so a nested canvas does not
// become a root when the outer one is switched off.
bool HasCanvasAbove(const SceneObject& object) {
    for (const SceneObject* o = object.Parent(); o; o = o->Parent())
        if (o->GetComponent<Canvas>()) return true;
    return false;
}

// The first object from `start` up through its parents with an enabled component of
// handler type H.
template <typename H>
SceneObject* FindHandlerObject(SceneObject* start) {
    // A null start finds nothing, so the result of a failed hit test can be passed straight in.
    // The dynamic_cast crosses from Component to the handler interface, which is a separate base
    // of the same widget.
    for (SceneObject* o = start; o; o = o->Parent())
        for (const auto& c : o->Components())
            if (dynamic_cast<H*>(c.get()) && c->IsActiveAndEnabled()) return o;
    return nullptr;
}

// Calls `f` on every enabled H of `object`. The list is taken first: a handler may add or
// remove components, or switch the object off, while it runs.
template <typename H, typename F>
void Send(SceneObject* object, F&& f) {
    if (!IsAlive(object)) return;
    std::vector<Ref<Component>> targets;
    for (const auto& c : object->Components())
        if (dynamic_cast<H*>(c.get())) targets.emplace_back(c.get());
    for (const auto& ref : targets) {
        Component* c = ref.Get();
        // Asked again right before each call, since an earlier handler in this loop may have
        // destroyed or disabled this one.
        if (!c || !c->IsActiveAndEnabled()) continue;
        // An exception from one handler is reported against its component and the remaining
        // handlers still get the notice.
        try {
            f(*dynamic_cast<H*>(c));
        } catch (const std::exception& e) {
            Engine::ReportCallbackError(c, "UI notice", e.what());
        }
    }
}

// Hover handlers from `start` up to the root, nearest first, into `chain` (cleared first).
void FindHoverChain(SceneObject* start, std::vector<Ref<Component>>& chain) {
    // A press stops at the nearest object with a handler, but hover goes to the whole chain, so a
    // panel stays hovered while the pointer is over a button inside it.
    chain.clear();
    for (SceneObject* o = start; o; o = o->Parent())
        for (const auto& c : o->Components())
            if (dynamic_cast<UiHoverHandler*>(c.get()) && c->IsActiveAndEnabled()) chain.emplace_back(c.get());
}

void SendHover(const std::vector<Ref<Component>>& targets, const PointerEvent& event, bool enter) {
    for (const auto& ref : targets) {
        Component* c = ref.Get();
        // Unlike Send, this does not ask whether the component is enabled: one that was disabled
        // while hovered still gets its exit notice. The cast below succeeds because the targets
        // were collected by that same cast.
        if (!c) continue;
        auto* h = dynamic_cast<UiHoverHandler*>(c);
        try {
            if (enter) h->OnPointerEnter(event);
            else h->OnPointerExit(event);
        } catch (const std::exception& e) {
            Engine::ReportCallbackError(c, "UI notice", e.what());
        }
    }
}

// Compares identity without resolving the refs. Resolved, two destroyed components would both read
// as null and count as the same one.
bool Contains(const std::vector<Ref<Component>>& list, const Ref<Component>& item) {
    return std::any_of(list.begin(), list.end(), [&](const Ref<Component>& r) { return r.Unchecked() == item.Unchecked(); });
}

// Where an object stands in the order of the loaded scenes (the active scene first, then
// the kept one; parents before children, siblings in order), compared element by element.
std::vector<size_t> SceneOrderKey(const SceneObject& object, Engine& engine) {
    // Filled from the object upwards and reversed at the end, so the scene's rank comes first. The
    // third child of the second root in the first scene gets {0, 1, 2}, and its parent {0, 1}
    // sorts before it.
    std::vector<size_t> key;
    const SceneObject* o = &object;
    for (; o->Parent(); o = o->Parent()) {
        const auto& siblings = o->Parent()->Children();
        key.push_back(static_cast<size_t>(
            std::find_if(siblings.begin(), siblings.end(), [o](const auto& p) { return p.get() == o; }) - siblings.begin()));
    }
    // Both stay 0 when the root's scene is not among the loaded ones.
    size_t sceneRank = 0, rootIndex = 0;
    const auto scenes = engine.Scenes().LoadedScenes();
    for (size_t s = 0; s < scenes.size(); ++s) {
        if (scenes[s] != o->GetScene()) continue;
        sceneRank = s;
        const auto& roots = scenes[s]->Roots();
        rootIndex = static_cast<size_t>(
            std::find_if(roots.begin(), roots.end(), [o](const auto& p) { return p.get() == o; }) - roots.begin());
        break;
    }
    key.push_back(rootIndex);
    key.push_back(sceneRank);
    std::reverse(key.begin(), key.end());
    return key;
}

bool MatchesName(const SceneObject& object, std::string_view name) {
    if (name.find('/') == std::string_view::npos) return object.name == name;
    // A path: match from the end, one name per level.
    const SceneObject* o = &object;
    // For "Panel/Row/Ok" the object must be named Ok, its parent Row and the parent above that
    // Panel. Levels cannot be skipped, but the path need not begin at a scene root.
    std::string_view rest = name;
    while (!rest.empty()) {
        // The path names more levels than the object has above it.
        if (!o) return false;
        const size_t slash = rest.rfind('/');
        const std::string_view part = slash == std::string_view::npos ? rest : rest.substr(slash + 1);
        if (o->name != part) return false;
        rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(0, slash);
        o = o->Parent();
    }
    return true;
}

}  // namespace

// ------------------------------------------------------------------------------------
// Screen and layout

Vector2 UiSystem::ScreenSize() const noexcept {
    return {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
}

void UiSystem::SetScreenSize(int width, int height) noexcept { Screen::SetSize(width, height); }

void UiSystem::Refresh() { Layout(); }

void UiSystem::Layout() {
    // Both lists are rebuilt from nothing, so node indices and graphic ranges from an earlier pass
    // mean nothing after this.
    m_Nodes.clear();
    m_Graphics.clear();
    // The frame and the canvas version are noted so that BuildDrawList and
    // RelayoutIfCanvasesChanged can tell whether this layout still serves.
    m_LaidOutFrame = Time::FrameCount();
    m_LaidOutCanvasVersion = Canvas::Enabled(m_Engine).Version();
    m_LayoutDepth = 0;
    const Vector2 screen = ScreenSize();
    std::vector<Canvas*>& roots = m_Roots;
    roots.clear();
    EnabledList<Canvas>& canvases = Canvas::Enabled(m_Engine);
    canvases.ForEach([&](Canvas& c) {
        if (!HasCanvasAbove(c.Owner())) roots.push_back(&c);
    });
    // Equal sort orders draw in scene order. Finding an object's place in its scene is a
    // search, so the places are found again only when a canvas is switched on or off.
    if (canvases.Version() != m_CanvasOrderVersion) {
        m_CanvasOrderVersion = canvases.Version();
        m_CanvasOrder.clear();
    }
    // Every root needs its key before the sort starts: the comparison reads the map with `at`,
    // which throws on a missing entry.
    for (Canvas* c : roots)
        if (!m_CanvasOrder.contains(c)) m_CanvasOrder.emplace(c, SceneOrderKey(c->Owner(), m_Engine));
    const auto drawsBefore = [this](const Canvas* a, const Canvas* b) {
        if (a->sortOrder != b->sortOrder) return a->sortOrder < b->sortOrder;
        return m_CanvasOrder.at(a) < m_CanvasOrder.at(b);
    };
    // A handful of canvases: an insertion sort keeps equal ones in order, as a stable sort
    // does, without the buffer a stable sort takes from the heap every frame.
    for (size_t i = 1; i < roots.size(); ++i)
        for (size_t j = i; j > 0 && drawsBefore(roots[j], roots[j - 1]); --j) std::swap(roots[j], roots[j - 1]);
    const Rect full{0, 0, screen.x, screen.y};
    int canvasIndex = 0;
    for (Canvas* c : roots) {
        const float scale = c->ScaleFor(screen);
        c->SetLayoutScale(scale);
        // The screen expressed in canvas units: 1920 by 1080 pixels at scale 2 is 960 by 540. The
        // division needs a scale other than 0.
        const Rect canvasRect{0, 0, screen.x / scale, screen.y / scale};
        const size_t first = m_Nodes.size();
        // The canvas rectangle is also passed as the placed one, so a UiRect on the canvas object
        // itself cannot move or shrink it. The clip starts as the whole screen and, unlike the
        // rectangles, is in pixels.
        Walk(c->Owner(), -1, canvasRect, full, 1, true, false, scale, &canvasRect, true);
        // Nested canvases get the number of their root. Higher numbers are painted later, which
        // SelectFirst relies on to prefer the front canvas.
        for (size_t i = first; i < m_Nodes.size(); ++i) m_Nodes[i].canvas = canvasIndex;
        ++canvasIndex;
    }
}

// Lays out one object, appends its node, then does the same for its children. Alpha, `blocks` and
// `opening` are copies that this object's components change before the children receive them, so
// effects add up downwards: a group at 0.5 inside another at 0.5 paints at 0.25. `parentRect` and
// `placed` are in canvas units, `clip` in pixels.
void UiSystem::Walk(SceneObject& object, int parent, const Rect& parentRect, const Rect& clip, float alpha, bool blocks,
                    bool opening, float scale, const Rect* placed, bool isRoot) {
    // The whole branch gets no nodes, so it is neither painted nor hit.
    if (!object.ActiveSelf() || object.IsPendingDestroy()) return;
    UiRect* rect = nullptr;
    Selectable* selectable = nullptr;
    ScrollView* scroll = nullptr;
    HorizontalLayoutGroup* layout = nullptr;
    const uint32_t firstGraphic = static_cast<uint32_t>(m_Graphics.size());
    bool hittable = false;
    for (const auto& c : object.Components()) {
        auto* e = dynamic_cast<UiElement*>(c.get());
        if (!e) continue;
        // The static casts below trust the kind tag. A class that passes one of these tags to
        // UiElement must derive from the class its case casts to.
        switch (e->Kind()) {
            case UiKind::Rect: rect = static_cast<UiRect*>(e); break;
            case UiKind::Canvas:
                // Graphics of this object that were collected before this point stay in the list
                // but belong to no node, so they are not painted.
                if (!isRoot && !e->IsEnabled()) return;  // a switched-off canvas hides its part
                // A canvas that is still opening fades in with its progress, and everything below
                // it is marked, which makes presses and wheel turns there do nothing.
                if (const float progress = static_cast<Canvas*>(e)->OpeningProgress(); progress < 1) {
                    alpha *= progress;
                    opening = true;
                }
                break;
            case UiKind::CanvasGroup:
                if (e->IsEnabled()) {
                    auto* g = static_cast<CanvasGroup*>(e);
                    alpha *= math::Clamp01(g->alpha);
                    // A group can only take pointer blocking away: inside a group that lets the
                    // pointer through, an inner group cannot turn it on again.
                    blocks = blocks && g->blocksPointer;
                }
                break;
            case UiKind::Graphic:
                if (e->IsEnabled()) {
                    auto* g = static_cast<UiGraphic*>(e);
                    m_Graphics.emplace_back(g);
                    // One enabled pointer target is enough for the whole object. A graphic hidden
                    // by its owner still counts here, although BuildDrawList does not paint it.
                    if (g->pointerTarget) hittable = true;
                }
                break;
            case UiKind::Selectable:
                // Of several enabled controls on one object the first is kept, as a node has room
                // for one.
                if (e->IsEnabled() && !selectable) selectable = static_cast<Selectable*>(e);
                break;
            case UiKind::ScrollView:
                if (e->IsEnabled()) scroll = static_cast<ScrollView*>(e);
                break;
            case UiKind::LayoutGroup:
                if (e->IsEnabled()) layout = static_cast<HorizontalLayoutGroup*>(e);
                break;
            case UiKind::Other: break;
        }
    }
    // Called before any child is visited, so changes the control makes to its children's
    // rectangles count in this same pass.
    if (selectable) selectable->BeforeChildLayout();

    // A rectangle given by the parent's layout group or by the canvas wins over the object's own
    // UiRect; with neither, the object fills its parent.
    Rect r = placed ? *placed : rect ? rect->Compute(parentRect) : parentRect;

    // Children a layout group places: switched on, not being destroyed, with a rectangle.
    LayoutScratch* scratch = nullptr;
    if (layout) {
        // Each nesting level of layout groups has its own buffers, reused from frame to frame. The
        // pointer taken here is still used after the recursion below, so the container must not
        // move its elements when a deeper level adds one.
        if (m_LayoutDepth == m_LayoutScratch.size()) m_LayoutScratch.emplace_back();
        scratch = &m_LayoutScratch[m_LayoutDepth++];
        std::vector<SceneObject*>& arranged = scratch->arranged;
        std::vector<Vector2>& sizes = scratch->sizes;
        arranged.clear();
        sizes.clear();
        for (const auto& child : object.Children()) {
            if (!child->ActiveSelf() || child->IsPendingDestroy()) continue;
            UiRect* cr = child->GetComponent<UiRect>();
            if (!cr) continue;
            arranged.push_back(child.get());
            const Rect natural = cr->Compute(r);
            // The size the child would have by its own anchors in this rectangle, measured before
            // the width is fitted below.
            sizes.emplace_back(natural.width, natural.height);
        }
        if (layout->fitContentWidth && !placed) {
            const float w = layout->PreferredWidth(sizes);
            const float px = rect ? rect->pivot.x : 0.0f;
            // Keeps the pivot where it was while the width changes: x 0, width 100 and pivot 0.5
            // fitted to 60 gives x 20, with the pivot still at 50. A rectangle placed from outside
            // is left alone, since its width is the placer's to decide.
            r.x = r.x + r.width * px - w * px;
            r.width = w;
        }
    }
    if (rect) rect->SetLayoutResult(parentRect, r, scale);

    const int index = static_cast<int>(m_Nodes.size());
    Node node;
    node.object = &object;
    node.handle = object.Handle();
    node.parent = parent;
    node.screen = Scaled(r, scale);
    node.clip = clip;
    node.alpha = alpha;
    node.scale = scale;
    // A target inside a group that does not block the pointer is painted but lets presses through
    // to what lies behind.
    node.hittable = hittable && blocks;
    node.opening = opening;
    node.firstGraphic = firstGraphic;
    // Counted before the children add theirs, so that the node's graphics are one unbroken run in
    // the shared list.
    node.graphicCount = static_cast<uint32_t>(m_Graphics.size()) - firstGraphic;
    node.selectable = selectable;
    m_Nodes.push_back(node);

    // A scroll view cuts its children, not itself. Intersecting with the clip from above keeps an
    // inner scroll view from showing outside an outer one.
    const Rect childClip = scroll ? Intersect(clip, Scaled(r, scale)) : clip;
    if (layout) {
        layout->Arrange(r, scratch->sizes, scratch->rects);
        size_t k = 0;
        for (const auto& child : object.Children()) {
            // Arranged children were collected in child order, so one running index pairs them
            // with their rectangles. The others get null and are placed by their own UiRect or
            // fill this rectangle.
            const bool isArranged = k < scratch->arranged.size() && scratch->arranged[k] == child.get();
            Walk(*child, index, r, childClip, alpha, blocks, opening, scale, isArranged ? &scratch->rects[k] : nullptr,
                 false);
            if (isArranged) ++k;
        }
        // Given back only after the children are done, because they read their rectangles from
        // these buffers.
        --m_LayoutDepth;
    } else {
        for (const auto& child : object.Children())
            Walk(*child, index, r, childClip, alpha, blocks, opening, scale, nullptr, false);
    }
}

// ------------------------------------------------------------------------------------
// Hit tests

SceneObject* UiSystem::LiveObject(int node) const {
    // Accepts -1, so the result of HitNode can be passed on untested. The handle is resolved at
    // each call because a notice may have destroyed or hidden the object since the layout.
    if (node < 0 || node >= static_cast<int>(m_Nodes.size())) return nullptr;
    auto* object = static_cast<SceneObject*>(Object::Resolve(m_Nodes[static_cast<size_t>(node)].handle));
    return object && object->ActiveInHierarchy() ? object : nullptr;
}

int UiSystem::HitNode(Vector2 p) const {
    // Backwards, so the node painted last, which is the one on top, is found first.
    for (int i = static_cast<int>(m_Nodes.size()) - 1; i >= 0; --i) {
        const Node& n = m_Nodes[static_cast<size_t>(i)];
        if (!n.hittable || !n.screen.Contains(p) || !n.clip.Contains(p)) continue;
        // A node whose object has gone since the layout is passed over, and the one beneath it
        // takes the hit.
        if (LiveObject(i)) return i;
    }
    return -1;
}

SceneObject* UiSystem::HitTest(Vector2 screenPoint) const { return LiveObject(HitNode(screenPoint)); }

bool UiSystem::IsOpeningAt(Vector2 screenPoint) const {
    const int node = HitNode(screenPoint);
    return node >= 0 && m_Nodes[static_cast<size_t>(node)].opening;
}

bool UiSystem::IsPointerOverUi(int pointerId) const {
    Vector2 p;
    if (pointerId < 0) {
        if (!Input::MousePresent()) return false;
        p = Input::MousePosition();
    } else {
        const Touch* t = Input::State().FindTouch(pointerId);
        // A finger that is not on the screen is over nothing.
        if (!t) return false;
        p = t->position;
    }
    // The rows of an open dropdown are painted on top of everything without nodes of their own, so
    // HitNode cannot find them.
    for (const Node& n : m_Nodes)
        if (n.selectable)
            if (auto* d = dynamic_cast<Dropdown*>(n.selectable.Get()); d && d->IsExpanded())
                for (int i = 0; i < static_cast<int>(d->options.size()); ++i)
                    if (d->OptionRect(i).Contains(p)) return true;
    return HitNode(p) >= 0;
}

// Of several widgets that match, the one painted last wins. The result is in screen pixels and
// takes no account of clipping or alpha, so a widget scrolled out of view is found as well.
std::optional<Rect> UiSystem::FindWidgetRect(std::string_view name) const {
    for (int i = static_cast<int>(m_Nodes.size()) - 1; i >= 0; --i) {
        SceneObject* o = LiveObject(i);
        if (o && MatchesName(*o, name)) return m_Nodes[static_cast<size_t>(i)].screen;
    }
    return std::nullopt;
}

// ------------------------------------------------------------------------------------
// The picture a press is aimed at

void UiSystem::NotePicture() {
    // The copy keeps the order of `m_Nodes`, which is why LiveObject can be asked with the same
    // index.
    m_SeenNodes = m_Nodes;
    for (size_t i = 0; i < m_SeenNodes.size(); ++i) {
        Node& n = m_SeenNodes[i];
        n.live = LiveObject(static_cast<int>(i)) != nullptr;
        const Selectable* s = n.selectable.Get();
        n.controlOn = s && s->IsActiveAndEnabled();
    }
}

// Works like HitNode but reads the noted `live` flag instead of resolving the handle, so objects
// destroyed or hidden since then still cover what was behind them.
int UiSystem::SeenHitNode(Vector2 p) const {
    for (int i = static_cast<int>(m_SeenNodes.size()) - 1; i >= 0; --i) {
        const Node& n = m_SeenNodes[static_cast<size_t>(i)];
        if (n.hittable && n.live && n.screen.Contains(p) && n.clip.Contains(p)) return i;
    }
    return -1;
}

bool UiSystem::WasShown(size_t index) const {
    const Node& node = m_SeenNodes[index];
    if (!node.live || !node.controlOn) return false;
    // At its centre, or at a corner for a control partly shown (a card cut at the edge of a
    // scrolling row is pressed where it shows).
    const Rect& r = node.screen;
    // One pixel in from the edges, or half the size for anything narrower than two pixels. A card
    // from x 0 to 100 cut off at 40 fails at its centre, 50, but is found at its left corners, x
    // 1.
    const float inX = std::min(1.0f, r.width / 2), inY = std::min(1.0f, r.height / 2);
    const Vector2 points[] = {r.Center(), {r.x + inX, r.y + inY}, {r.x + r.width - inX, r.y + inY},
                              {r.x + inX, r.y + r.height - inY}, {r.x + r.width - inX, r.y + r.height - inY}};
    // The top node at a point is often a child of the control, such as its caption's picture, so
    // the parents of the hit count too. A panel lying over the control does not have it among its
    // parents and therefore hides it.
    for (const Vector2 at : points)
        for (int hit = SeenHitNode(at); hit >= 0; hit = m_SeenNodes[static_cast<size_t>(hit)].parent)
            if (static_cast<size_t>(hit) == index) return true;
    return false;
}

bool UiSystem::WasShown(const Selectable& control) const {
    for (size_t i = 0; i < m_SeenNodes.size(); ++i)
        if (m_SeenNodes[i].selectable.Get() == &control && WasShown(i)) return true;
    return false;
}

std::vector<UiSystem::ShownControl> UiSystem::ShownControls() const {
    std::vector<ShownControl> out;
    for (size_t i = 0; i < m_SeenNodes.size(); ++i)
        if (WasShown(i)) {
            const Selectable* s = m_SeenNodes[i].selectable.Get();
            // The rectangle is the noted one, while whether the control can be used is asked now.
            out.push_back({m_SeenNodes[i].selectable, m_SeenNodes[i].screen, s && s->IsInteractable()});
        }
    return out;
}

// ------------------------------------------------------------------------------------
// Selection

Selectable* UiSystem::Selected() const noexcept {
    Selectable* s = m_Selected.Get();
    // The stored selection is kept, so a control that is switched on again is selected again
    // unless another took its place meanwhile.
    if (!s || !s->IsActiveAndEnabled()) return nullptr;
    // A control of a page that has been hidden (its canvas switched off) is not selected:
    // the keys must not press or move through a page the player no longer sees.
    for (const SceneObject* o = &s->Owner(); o; o = o->Parent())
        if (const Canvas* canvas = o->GetComponent<Canvas>(); canvas && !canvas->IsEnabled()) return nullptr;
    return s;
}

void UiSystem::SetSelected(Selectable* selectable) {
    // Reads the stored ref rather than Selected(), so that a control which is hidden or disabled
    // at the moment still loses its flag.
    Selectable* old = m_Selected.Get();
    if (old == selectable) return;
    m_Selected = selectable;
    if (old) old->SetSelectedFlag(false);
    if (selectable) selectable->SetSelectedFlag(true);
}

void UiSystem::SelectFirst() {
    Selectable* best = nullptr;
    int bestCanvas = -1;
    for (const Node& n : m_Nodes) {
        Selectable* s = n.selectable.Get();
        // Takes the first usable control of a canvas and then only looks at canvases further to
        // the front. With usable controls on canvases 0 and 2, the first one on canvas 2 is
        // chosen.
        if (!s || n.canvas <= bestCanvas || !s->IsActiveAndEnabled() || !s->IsInteractable()) continue;
        best = s;
        bestCanvas = n.canvas;
    }
    if (best) SetSelected(best);
}

// ------------------------------------------------------------------------------------
// The frame

void UiSystem::OnAfterLateFrame() {
    // Pointers and keys must see this frame's positions, and the looks come after both so that a
    // control pressed or selected now already shows it.
    Layout();
    ProcessPointers();
    ProcessNavigation();
    ApplyLooks();
    // The picture this frame ends with, which the next frame's presses are aimed at: noted
    // now, as it is drawn, and not looked at again through objects that change later.
    RelayoutIfCanvasesChanged();
    NotePicture();
}

// Press adds tracks and Release erases them, so the pointer returned here must not be used after a
// notice has been sent; look the track up again by its id.
UiSystem::PointerTrack* UiSystem::FindTrack(int id) {
    for (auto& t : m_Tracks)
        if (t.id == id) return &t;
    return nullptr;
}

void UiSystem::ProcessPointers() {
    if (Input::MousePresent()) {
        UpdateHover();
        const Vector2 p = Input::MousePosition();
        for (int b = 0; b < 3; ++b) {
            const int id = MousePointerId(b);
            const bool down = Input::GetMouseButtonDown(b), up = Input::GetMouseButtonUp(b);
            const bool held = Input::GetMouseButton(b);
            // A release and a press in one frame of a button held from before: it was let
            // go first, so the release ends the earlier press, and the new press lasts until
            // its own release (unless the button is up again at the frame's end).
            const bool releasedFirst = down && up && FindTrack(id);
            if (releasedFirst) Release(id, p, false);
            if (down) Press(id, p, false);
            if (held)
                if (PointerTrack* t = FindTrack(id)) Move(*t, p);
            // A press and release within one frame, with no track from before, arrive here as a
            // full click. After a release handled above, this one runs only if the button ended
            // the frame up; if it is still held, the new press goes on.
            if (up && (!releasedFirst || !held)) Release(id, p, false);
        }
        const Vector2 wheel = Input::MouseScrollDelta();
        // The button handlers above may have switched a canvas, and the wheel must go to what is
        // there now.
        if (wheel != Vector2{0, 0}) RelayoutIfCanvasesChanged();
        if (wheel != Vector2{0, 0} && !IsOpeningAt(p)) {
            PointerEvent e;
            e.position = p;
            e.scrollDelta = wheel;
            Send<UiScrollHandler>(FindHandlerObject<UiScrollHandler>(HitTest(p)),
                                  [&](UiScrollHandler& h) { h.OnScroll(e); });
        }
    }
    for (const Touch& touch : Input::Touches()) {
        switch (touch.phase) {
            case TouchPhase::Began: Press(touch.fingerId, touch.position, true); break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                if (PointerTrack* t = FindTrack(touch.fingerId)) Move(*t, touch.position);
                break;
            case TouchPhase::Ended: Release(touch.fingerId, touch.position, false); break;
            case TouchPhase::Cancelled: Release(touch.fingerId, touch.position, true); break;
        }
    }
    // Fingers that vanished without a lift (the device state was reset) end as cancelled.
    std::vector<int> lost;
    // Collected first because Release erases from `m_Tracks`, which must not happen during this
    // loop. Mouse tracks have negative ids and are left out.
    for (const auto& t : m_Tracks)
        if (t.id >= 0 && !Input::State().FindTouch(t.id)) lost.push_back(t.id);
    for (int id : lost) Release(id, FindTrack(id)->lastPosition, true);
}

void UiSystem::UpdateHover() {
    const Vector2 p = Input::MousePosition();
    // The lists are members so a pointer resting over the HUD costs no heap each frame.
    std::vector<Ref<Component>>& now = m_HoverNow;
    FindHoverChain(HitTest(p), now);
    PointerEvent e;
    e.position = p;
    std::vector<Ref<Component>>& left = m_HoverLeft;
    std::vector<Ref<Component>>& entered = m_HoverEntered;
    left.clear();
    entered.clear();
    // Only differences are sent. Going from one button to another in the same panel gives the
    // first an exit and the second an enter, while the panel, being in both chains, hears nothing.
    for (const auto& r : m_MouseHover)
        if (!Contains(now, r)) left.push_back(r);
    for (const auto& r : now)
        if (!Contains(m_MouseHover, r)) entered.push_back(r);
    // The new chain is stored before any handler runs, and exits go out before enters.
    m_MouseHover.swap(now);
    SendHover(left, e, false);
    SendHover(entered, e, true);
}

bool UiSystem::HandleOpenDropdownPress(Vector2 position) {
    for (const Node& n : m_Nodes) {
        auto* d = dynamic_cast<Dropdown*>(n.selectable.Get());
        if (!d || !d->IsExpanded()) continue;
        for (int i = 0; i < static_cast<int>(d->options.size()); ++i)
            if (d->OptionRect(i).Contains(position)) {
                // Closed first, so whatever SetValue sets off finds the list shut. Returning right
                // after it also matters, as a handler may cause a new layout that replaces the
                // nodes being looped over.
                d->Hide();
                d->SetValue(i);
                return true;
            }
        // A press anywhere else closes the list and does nothing more.
        d->Hide();
        // Reporting the press as taken keeps it from also reaching the widget under the pointer.
        return true;
    }
    return false;
}

void UiSystem::RelayoutIfCanvasesChanged() {
    // Only switching canvases on or off leads to a new pass here; other changes made by handlers
    // wait for the next layout.
    if (Canvas::Enabled(m_Engine).Version() != m_LaidOutCanvasVersion) Layout();
}

void UiSystem::Press(int id, Vector2 position, bool touch) {
    // There is one track per pointer id. A leftover one is ended as cancelled, so it sends its up
    // notice but no click.
    if (FindTrack(id)) Release(id, position, true);
    // Another pointer handled earlier in this frame may have shown or hidden a canvas, and the hit
    // tests below need the nodes as they are now.
    RelayoutIfCanvasesChanged();
    PointerTrack track;
    track.id = id;
    track.pressPosition = position;
    track.lastPosition = position;
    // A track without targets: the press is taken, and neither it nor its release acts.
    if (HandleOpenDropdownPress(position) || IsOpeningAt(position)) {
        m_Tracks.push_back(std::move(track));
        return;
    }
    SceneObject* hit = HitTest(position);
    SceneObject* click = FindHandlerObject<UiClickHandler>(hit);
    // A control that was not in the picture the player saw (it appeared in this very frame:
    // the tap that skipped the cutscene over it, a panel shown by the same press, a card
    // that slid under the pointer, a card uncovered by the release just before) is not what
    // the press was aimed at.
    if (const Selectable* control = click ? click->GetComponent<Selectable>() : nullptr;
        control && !m_SeenNodes.empty() && !WasShown(*control)) {
        // Click handlers without a Selectable on their object are not held to this, nor is any
        // press before a first picture was noted. The selection stays as it was.
        m_Tracks.push_back(std::move(track));
        return;
    }
    SceneObject* press = FindHandlerObject<UiPressHandler>(hit);
    // An object that only takes clicks still counts as the pressed one, so that it can be selected
    // below.
    if (!press) press = click;
    track.press = press;
    track.click = click;
    // Searched separately from the press: for a button inside a scroll view, press and click find
    // the button and the drag finds the scroll view.
    track.drag = FindHandlerObject<UiDragHandler>(hit);
    track.eligibleForClick = true;
    PointerEvent e;
    e.pointerId = id;
    e.position = position;
    e.pressPosition = position;
    e.pressedObject = press;
    // A finger hovers only while it is down, so its enter is sent here and its exit in Release.
    if (touch) {
        FindHoverChain(hit, track.hovered);
        SendHover(track.hovered, e, true);
    }
    // Stored before the notice goes out, so that a handler can already affect this track. The
    // local copy stays valid whatever happens to the list.
    m_Tracks.push_back(track);
    Send<UiPressHandler>(press, [&](UiPressHandler& h) { h.OnPointerDown(e); });
    // A handler may have destroyed the object outright: ask the handle, not the pointer.
    SceneObject* pressed = track.press.Get();
    // Pressing empty space, or an object without a control, clears the selection.
    SetSelected(pressed ? pressed->GetComponent<Selectable>() : nullptr);
}

void UiSystem::Move(PointerTrack& trackRef, Vector2 position) {
    // Copied because `trackRef` may no longer be valid once a handler has run.
    const int id = trackRef.id;
    PointerEvent e;
    e.pointerId = id;
    e.position = position;
    e.pressPosition = trackRef.pressPosition;
    e.delta = position - trackRef.lastPosition;
    e.pressedObject = trackRef.press.Get();
    // Updated even while the drag has not begun, so the first OnDrag carries only the last step.
    // With a threshold of 10 and two moves of 6 in one direction, the second starts the drag with
    // a delta of 6, not 12.
    trackRef.lastPosition = position;
    SceneObject* drag = trackRef.drag.Get();
    if (!drag) return;
    if (!trackRef.dragging) {
        // Straight distance from the press point, not the length of the path: a finger that
        // wobbles in place does not start a drag.
        const Vector2 moved = position - trackRef.pressPosition;
        if (std::sqrt(moved.x * moved.x + moved.y * moved.y) < dragThreshold) return;
        trackRef.dragging = true;
        e.dragging = true;
        Send<UiDragHandler>(drag, [&](UiDragHandler& h) { h.OnBeginDrag(e); });
        PointerTrack* t = FindTrack(id);
        if (!t) return;
        // A drag taken by another object (a scroll view under a button) ends the press:
        // the button is released and will not click.
        if (t->press.Unchecked() != drag) {
            SceneObject* press = t->press.Get();
            // Cleared before the notice, so that Release does not send a second OnPointerUp.
            t->press = nullptr;
            t->eligibleForClick = false;
            Send<UiPressHandler>(press, [&](UiPressHandler& h) { h.OnPointerUp(e); });
        }
    }
    e.dragging = true;
    // The begin-drag handler may have destroyed the dragged object or ended the track.
    PointerTrack* t = FindTrack(id);
    drag = t ? t->drag.Get() : nullptr;
    // A pointer that is held still sends no drag notice.
    if (e.delta != Vector2{0, 0}) Send<UiDragHandler>(drag, [&](UiDragHandler& h) { h.OnDrag(e); });
}

void UiSystem::Release(int id, Vector2 position, bool cancelled) {
    PointerTrack* found = FindTrack(id);
    if (!found) return;
    RelayoutIfCanvasesChanged();
    // The track leaves the list before any handler runs, so a handler that leads back here with
    // the same id finds nothing to release twice.
    PointerTrack track = std::move(*found);
    std::erase_if(m_Tracks, [id](const PointerTrack& t) { return t.id == id; });
    PointerEvent e;
    e.pointerId = id;
    e.position = position;
    e.pressPosition = track.pressPosition;
    e.delta = position - track.lastPosition;
    e.pressedObject = track.press.Get();
    e.dragging = track.dragging;
    Send<UiPressHandler>(track.press.Get(), [&](UiPressHandler& h) { h.OnPointerUp(e); });
    SceneObject* click = track.click.Get();
    // The release may land on another child of the same object; it is enough that the search
    // upwards ends at the object that was pressed. This is tested after OnPointerUp, so an object
    // which that handler hid is not clicked.
    if (!cancelled && track.eligibleForClick && click && FindHandlerObject<UiClickHandler>(HitTest(position)) == click)
        Send<UiClickHandler>(click, [&](UiClickHandler& h) { h.OnPointerClick(e); });
    // Sent for cancelled pointers too, so every drag that began gets its end if the object still
    // exists.
    if (track.dragging) Send<UiDragHandler>(track.drag.Get(), [&](UiDragHandler& h) { h.OnEndDrag(e); });
    SendHover(track.hovered, e, false);
}

void UiSystem::ProcessNavigation() {
    const InputMap& map = Input::State().Map();
    Selectable* selected = Selected();
    // A control that captures the keyboard keeps arrows, Submit and Cancel to itself, and the
    // selection cannot move away by keys.
    if (selected && selected->CapturesKeyboard()) {
        selected->OnSelectedFrame();
        return;
    }
    std::optional<MoveDirection> move;
    if (Input::GetKeyDown(Key::LeftArrow) || Input::GetKeyDown(Key::PadLeft)) move = MoveDirection::Left;
    else if (Input::GetKeyDown(Key::RightArrow) || Input::GetKeyDown(Key::PadRight)) move = MoveDirection::Right;
    else if (Input::GetKeyDown(Key::UpArrow) || Input::GetKeyDown(Key::PadUp)) move = MoveDirection::Up;
    else if (Input::GetKeyDown(Key::DownArrow) || Input::GetKeyDown(Key::PadDown)) move = MoveDirection::Down;
    // The stick moves once each time it is pushed past half way.
    const Vector2 stick{Input::State().PadAxisValue(PadAxis::LeftX), Input::State().PadAxisValue(PadAxis::LeftY)};
    if (!move) {
        // Compares with the last frame: from 0.3 to 0.6 moves right once, and staying at 0.7 does
        // nothing until the stick has come back below 0.5. Sideways is tested first, so a diagonal
        // push moves sideways.
        if (stick.x <= -0.5f && m_LastStick.x > -0.5f) move = MoveDirection::Left;
        else if (stick.x >= 0.5f && m_LastStick.x < 0.5f) move = MoveDirection::Right;
        else if (stick.y >= 0.5f && m_LastStick.y < 0.5f) move = MoveDirection::Up;
        else if (stick.y <= -0.5f && m_LastStick.y > -0.5f) move = MoveDirection::Down;
    }
    // Stored even when a key made the move, so a stick pushed in the same frame does not add a
    // second move in the next one.
    m_LastStick = stick;

    if (move) {
        // The first key press with nothing selected only picks a starting control. After that the
        // control is offered the move first, and only if it declines does the selection go to a
        // neighbour.
        if (!selected) {
            SelectFirst();
        } else if (!selected->OnMove(*move)) {
            if (Selectable* next = selected->FindSelectableOn(*move)) SetSelected(next);
        }
        // Only a move by keys or stick scrolls: a press that did would pull the control
        // from under the pointer before its release.
        if (Selectable* now = Selected(); now && now != selected) ScrollIntoView(*now);
    }
    // Asked again because the move may have changed the selection: Submit in the same frame acts
    // on the new control.
    selected = Selected();
    const InputButton* submit = map.FindButton("Submit");
    const InputButton* cancel = map.FindButton("Cancel");
    if (selected && submit && Input::State().ButtonDown(*submit)) {
        selected->OnSubmit();
    } else if (selected && cancel && Input::State().ButtonDown(*cancel)) {
        selected->OnCancel();
    }
    // Asked once more, since OnSubmit or OnCancel may have hidden the page or selected something
    // else.
    if (Selectable* s = Selected()) s->OnSelectedFrame();
}

void UiSystem::ScrollIntoView(Selectable& selectable) {
    const UiRect* rect = selectable.Owner().GetComponent<UiRect>();
    if (!rect) return;
    for (SceneObject* o = selectable.Owner().Parent(); o; o = o->Parent())
        if (auto* scroll = o->GetComponent<ScrollView>(); scroll && scroll->IsEnabled()) {
            scroll->ScrollIntoView(*rect);
            return;
        }
}

void UiSystem::ApplyLooks() {
    for (const Node& n : m_Nodes)
        if (Selectable* s = n.selectable.Get()) s->ApplyLook();
}

// ------------------------------------------------------------------------------------
// Drawing

void UiSystem::PaintDropdown(const Dropdown& d, std::vector<UiDrawCommand>& out) const {
    const float fontSize = d.OptionFontSize();
    for (int i = 0; i < static_cast<int>(d.options.size()); ++i) {
        const Rect row = d.OptionRect(i);
        UiDrawCommand bg;
        bg.kind = UiDrawKind::Rect;
        bg.rect = row;
        // The whole screen, so the list is not cut off by a scroll view that holds the dropdown.
        bg.clip = {0, 0, ScreenSize().x, ScreenSize().y};
        bg.color = i == d.HighlightedOption() ? Color{0.80f, 0.85f, 1.0f, 1} : Color{0.95f, 0.95f, 0.95f, 1};
        bg.objectId = d.Owner().GetInstanceId();
        out.push_back(bg);
        // Starts as a copy of the background, which gives the caption the same clip and object id.
        UiDrawCommand text = bg;
        text.kind = UiDrawKind::Text;
        // Leaves half a font size free on each side: with size 20 in a row 200 wide, the text
        // starts 10 in and has 180 to use.
        text.rect = {row.x + fontSize * 0.5f, row.y, row.width - fontSize, row.height};
        text.color = Color{0.1f, 0.1f, 0.1f, 1};
        text.text = d.options[static_cast<size_t>(i)].text;
        text.fontSize = fontSize;
        text.alignment = TextAlignment::MiddleLeft;
        out.push_back(std::move(text));
    }
}

void UiSystem::BuildDrawList(std::vector<UiDrawCommand>& out) {
    out.clear();
    // A layout already made in this frame is reused, so the list shows the same rectangles the
    // pointers were tested against.
    if (m_LaidOutFrame != Time::FrameCount()) Layout();
    std::vector<const Dropdown*> open;
    for (const Node& n : m_Nodes) {
        // Must come before `n.object` is used below: that is a plain pointer, and only the handle
        // can tell whether it still points to anything.
        if (!Object::IsAlive(n.handle)) continue;
        UiPaintContext ctx;
        ctx.screenRect = n.screen;
        ctx.clip = n.clip;
        ctx.alpha = n.alpha;
        ctx.scale = n.scale;
        ctx.objectId = n.object ? n.object->GetInstanceId() : 0;
        for (uint32_t g = 0; g < n.graphicCount; ++g) {
            const UiGraphic* graphic = m_Graphics[n.firstGraphic + g].Get();
            // Asked at painting time because a handler or the control's look may have changed
            // these since the layout.
            if (!graphic || graphic->IsHiddenByOwner() || !graphic->IsEnabled()) continue;
            graphic->Paint(ctx, out);
        }
        if (auto* d = dynamic_cast<const Dropdown*>(n.selectable.Get()); d && d->IsExpanded()) open.push_back(d);
    }
    // Open lists are painted after all nodes and therefore lie on top of every canvas, whatever
    // its sort order.
    for (const Dropdown* d : open) PaintDropdown(*d, out);
}

// ------------------------------------------------------------------------------------

UiSystem& InstallUi(Engine& engine) {
    // A second call hands back the same system and leaves the widget locator as it is.
    if (auto* existing = engine.GetSystem<UiSystem>()) return *existing;
    UiSystem& ui = engine.AddSystem(std::make_unique<UiSystem>(engine));
    // The locator keeps a reference to the system, so it must not be called once the system is
    // gone.
    SetWidgetLocator(engine, [&ui](std::string_view name) {
        ui.Refresh();  // the layout as it stands now, not as the last frame left it
        return ui.FindWidgetRect(name);
    });
    return ui;
}

bool IsPointerOverUi(int pointerId) {
    Engine* engine = Engine::CurrentOrNull();
    const UiSystem* ui = engine ? engine->GetSystem<UiSystem>() : nullptr;
    // Without an engine or an installed UI system no pointer is over the UI.
    return ui && ui->IsPointerOverUi(pointerId);
}

}  // namespace hb
