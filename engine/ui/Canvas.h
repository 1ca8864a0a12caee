#pragma once
// A screen-space surface that UI objects are drawn on. A canvas shows while its object is
// active and the component is enabled; switching either off hides and disables everything
// under it. Canvases at the top of a hierarchy are drawn in ascending `sortOrder` (equal
// orders in scene order); a canvas inside another is only a switch for its part of the
// hierarchy.
//
// Opening: a canvas with `openingSeconds` fades in over that much real time each time it is
// switched on, and until it has finished opening it takes no pointer input: a press that
// lands on it is swallowed whole, so the second press of a double click on the control
// that opened it reaches neither the new page nor what lies beneath it.
//
// Scaling: canvas units are reference pixels. The screen is `referenceResolution` scaled
// by a factor between the width ratio (match 0) and the height ratio (match 1), blended
// in log space so that a screen twice as wide and half as high keeps scale 1 at 0.5.
#include "engine/base/EnabledList.h"
#include "engine/base/Math.h"
#include "engine/ui/UiElement.h"

namespace hb {

class Engine;

class Canvas : public UiElement {
public:
    Canvas() noexcept : UiElement(UiKind::Canvas) {}

    int sortOrder = 0;
    Vector2 referenceResolution{1280, 720};
    float matchWidthOrHeight = 0.5f;  // 0 follows the width, 1 the height
    float openingSeconds = 0;         // real seconds of fade-in, without pointer input, after showing

    // Screen pixels per canvas unit for a screen of the given size.
    [[nodiscard]] float ScaleFor(Vector2 screenSize) const noexcept;
    // The factor of the last layout.
    [[nodiscard]] float ScaleFactor() const noexcept { return m_Scale; }
    // Whether the canvas is drawn and takes pointer input (object active, component on).
    [[nodiscard]] bool IsShown() const noexcept { return IsActiveAndEnabled(); }
    void SetShown(bool shown) { SetEnabled(shown); }

    void SetLayoutScale(float scale) noexcept { m_Scale = scale; }

    // How far the canvas has opened since it was last switched on: 0 to 1, and 1 once open
    // (always 1 without an opening time).
    [[nodiscard]] float OpeningProgress() const noexcept;
    [[nodiscard]] bool IsOpening() const noexcept { return OpeningProgress() < 1; }

    // The enabled canvases of `engine`, in order of enabling: what the UI lays out.
    [[nodiscard]] static EnabledList<Canvas>& Enabled(Engine& engine);

protected:
    void OnEnable() final;
    void OnDisable() final;

private:
    float m_Scale = 1;
    double m_ShownAt = 0;  // real time of the last switching on
    ListPlace<Canvas> m_Listed;
};

}  // namespace hb
