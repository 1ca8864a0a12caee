#pragma once
// The rider's reach: when the interact button goes down (the touch layer's query, after
// the frame's ordinary steps), every quest target in the volume is interacted with; with
// an item in use in the scene's inventory each gets "Use" with "Wand" on the message bus,
// addressed to it, instead. A scene without an inventory counts as no item in use.
#include <string>

#include "engine/content/Reflect.h"
#include "game/quests/QuestTargetVolume.h"

namespace hb {

class QuestInteractor final : public QuestTargetVolume {
    HB_REFLECT(QuestInteractor)

public:
    std::string interactButton = "Fire2";

protected:
    void OnLateFrame() override;

private:
    void Interact();
};

}  // namespace hb
