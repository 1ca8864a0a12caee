#pragma once
// The rider's kick: `Damage()` (called by a wired event or an animation event) waits 0.4
// seconds and then attacks every quest target in the volume. Targets destroyed during the
// wait are skipped.
#include "engine/content/Reflect.h"
#include "engine/scene/Routine.h"
#include "game/quests/QuestTargetVolume.h"

namespace hb {

class QuestAttacker final : public QuestTargetVolume {
    HB_REFLECT(QuestAttacker)

public:
    void Damage();

private:
    Routine Attack();
};

}  // namespace hb
