#pragma once
// The ghost of the level's best ride: a see-through copy of the horse and rider that were
// recorded (the same horse of the stable, wearing what it wore), riding the recorded line
// by the level clock. It has no body and no trigger, so no checkpoint, star or coin
// notices it, and it casts no shadow. When its ride is over it stands at the finish.
//
// At each checkpoint the player passes, `gapText` shows for `gapShownSeconds` how far the
// player is behind the ghost there ("+1.3 s") or ahead of it ("−0.4 s").
//
// Nothing is shown when the "Ghost" switch of the options is off, or when the level has no
// best ride yet.
#include <optional>
#include <string>

#include "engine/base/Component.h"
#include "engine/base/SceneObject.h"
#include "engine/content/Reflect.h"
#include "engine/ui/TextLabel.h"
#include "game/levels/CheckpointPasses.h"
#include "game/levels/Thing.h"
#include "game/replay/RideRecording.h"

namespace hb {

class HorseGaitAnimator;

class RideGhost final : public Component {
    HB_REFLECT(RideGhost)

public:
    Ref<ThingRuntimeSet> checkpoints;
    Ref<TextLabel> gapText;  // may be unset
    float gapShownSeconds = 2;
    Color aheadColor{0.55f, 1.0f, 0.55f, 1};  // the gap's colour when the player is faster
    Color behindColor{1.0f, 0.7f, 0.4f, 1};   // and when slower
    // Mixed half into every surface's colour; its alpha is how opaque the ghost is.
    Color tint{0.8f, 0.92f, 1.0f, 0.4f};

    // "+1.3 s" behind the ghost, "−0.4 s" ahead (a minus sign, U+2212), "0.0 s" level:
    // tenths of a second, rounded half away from zero.
    [[nodiscard]] static std::string FormatGap(float seconds);

    // The ghost's object, while there is one.
    [[nodiscard]] SceneObject* Ghost() const noexcept { return m_Ghost.Get(); }

protected:
    void OnStart() override;
    void OnLateFrame() override;

private:
    // Builds the ghost from the recorded horse of the scene; false when there is none.
    bool Spawn();
    void Place(float now);
    void ShowGaps(float now);

    std::optional<RideRecording> m_Ride;
    Ref<SceneObject> m_Ghost;
    Ref<HorseGaitAnimator> m_Legs;
    float m_TrotSpeed = 5.5f;
    float m_GallopSpeed = 11;
    CheckpointPasses m_Passes;
    size_t m_Passed = 0;
    float m_GapUntil = -1;
};

}  // namespace hb
