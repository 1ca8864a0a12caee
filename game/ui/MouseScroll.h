#pragma once
// A scroll view whose pointer-following scrolling is switched off when it starts and never
// switched on again; kept for the scenes that carry it.
#include "engine/base/Component.h"

namespace hb {

class MouseScroll : public Component {
public:
    [[nodiscard]] bool IsFollowingPointer() const noexcept { return m_FollowPointer; }

protected:
    void OnStart() override { m_FollowPointer = false; }

private:
    bool m_FollowPointer = true;
};

}  // namespace hb
