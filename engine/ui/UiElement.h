#pragma once
// The common base of the UI components. The layout pass visits every object of every
// canvas each frame; the kind tag lets it sort an object's components with one cast each.
#include <cstdint>

#include "engine/base/Component.h"

namespace hb {

enum class UiKind : uint8_t { Rect, Canvas, CanvasGroup, Graphic, Selectable, ScrollView, LayoutGroup, Other };

class UiElement : public Component {
public:
    [[nodiscard]] UiKind Kind() const noexcept { return m_Kind; }

protected:
    explicit UiElement(UiKind kind) noexcept : m_Kind(kind) {}

private:
    UiKind m_Kind;
};

}  // namespace hb
