#pragma once
// The quest targets inside a trigger volume, in order of entry: a target whose body enters
// through two volumes is listed twice. Entering tells a target it is targeted, leaving
// that it is not. Shared by the rider's kick (QuestAttacker) and reach (QuestInteractor).
#include <vector>

#include "engine/base/Component.h"
#include "engine/content/Reflect.h"

namespace hb {

class QuestTarget;

class QuestTargetVolume : public Component {
    HB_REFLECT(QuestTargetVolume)

public:
    [[nodiscard]] const std::vector<Ref<QuestTarget>>& Targets() const noexcept { return m_targets; }

protected:
    void OnTriggerEntered(CollisionShape& other) override;
    void OnTriggerExited(CollisionShape& other) override;
    // Drops targets that are destroyed or whose object is not active in the hierarchy.
    void CleanTargetList();

    std::vector<Ref<QuestTarget>> m_targets;
};

}  // namespace hb
