#pragma once
// A thing that takes knocks (a crate the rider kicks): each Hit() costs one hit point and
// raises `hit`; the knock that takes the last one raises `broken` instead. Later knocks
// do nothing.
#include "engine/base/Component.h"
#include "engine/content/Reflect.h"
#include "engine/content/WiredEvent.h"

namespace hb {

class Breakable final : public Component {
    HB_REFLECT(Breakable)

public:
    int hitPoints = 3;
    WiredEvent hit;
    WiredEvent broken;

    void Hit();
    [[nodiscard]] int HitPoints() const noexcept { return hitPoints; }
    [[nodiscard]] bool IsBroken() const noexcept { return hitPoints <= 0; }
};

}  // namespace hb
