#pragma once
// Tells a walking character's animator how fast its path agent goes (float `parameter`,
// metres per second), so its controller can switch between standing and walking.
#include <string>

#include "engine/base/Component.h"
#include "engine/content/Reflect.h"

namespace hb {

class Animator;
class PathAgent;

class WalkAnimation final : public Component {
    HB_REFLECT(WalkAnimation)

public:
    std::string parameter = "Speed";

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    Ref<Animator> m_Animator;
    Ref<PathAgent> m_Agent;
    int m_Hash = 0;
};

}  // namespace hb
