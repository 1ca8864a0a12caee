#pragma once
// Records the ride through a checkpoint level or the race for its ghost: the ridden horse
// twenty times a second of the level clock (RideRecording), and the clock at each
// checkpoint passed. When the level is won (or the race's lap finished) the ride is offered
// as the level's best ride, which keeps it only when it is better than the stored one.
// A defeat keeps nothing: a ghost rides to the finish.
#include <string>

#include "engine/base/Component.h"
#include "engine/content/Reflect.h"
#include "engine/riding/HorseRider.h"
#include "game/levels/CheckpointPasses.h"
#include "game/levels/RaceFinish.h"
#include "game/levels/Thing.h"
#include "game/replay/RideRecording.h"

namespace hb {

class RideRecorder final : public Component {
    HB_REFLECT(RideRecorder)

public:
    Ref<ThingRuntimeSet> checkpoints;
    Ref<StarsRuntimeSet> stars;  // the stars still in place; a level's result counts them
    Ref<RaceFinish> race;        // set in the race: the lap gives the result

    // The ride so far.
    [[nodiscard]] const RideRecording& Ride() const noexcept { return m_Ride; }
    [[nodiscard]] bool IsFinished() const noexcept { return m_Finished; }

protected:
    void OnStart() override;
    void OnLateFrame() override;

private:
    void Sample(float now);
    void Finish(int32_t starCount, float seconds);
    [[nodiscard]] RideSample Look() const;

    RideRecording m_Ride;
    CheckpointPasses m_Passes;
    Ref<HorseRider> m_Horse;
    RideSample m_Last;
    float m_LastTime = -1;
    bool m_Finished = false;
};

}  // namespace hb
