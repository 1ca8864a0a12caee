#pragma once
// Plays legacy clips by name on its object and the objects below it. Time runs on the
// scaled clock (on the real one with `unscaledTime`, for UI that must move while the game
// is paused); a clip's normalised time is its time divided by its length (beyond 1 for
// a looping clip after its first pass). A clip that plays once holds its last frame and
// stops; setting the normalised time samples the pose at once. Clips come from the
// player's own `clips` and then from the shared `clipSets`, in that order.
#include <string>
#include <vector>

#include "engine/anim/ClipSet.h"
#include "engine/anim/LegacyClip.h"
#include "engine/base/Component.h"
#include "engine/base/Ref.h"

namespace hb {

class AnimationState {
public:
    std::string name;
    float speed = 1;
    WrapMode wrapMode = WrapMode::Once;

    [[nodiscard]] float Time() const noexcept { return m_Time; }
    [[nodiscard]] float Length() const noexcept;
    [[nodiscard]] float NormalizedTime() const noexcept;
    [[nodiscard]] bool IsPlaying() const noexcept { return m_Playing; }

private:
    friend class AnimationPlayer;
    const LegacyClip* m_Clip = nullptr;
    float m_Time = 0;
    bool m_Playing = false;
};

class AnimationPlayer : public Component {
public:
    std::vector<LegacyClip> clips;
    std::vector<Ref<ClipSet>> clipSets;  // shared clips, after the player's own
    std::string defaultClip;        // played on start when `playAutomatically`
    bool playAutomatically = true;
    bool unscaledTime = false;  // advance by the real frame time, not the scaled one

    // Starts the named clip from its beginning, stopping any other. False (and nothing
    // changes) for an unknown name.
    bool Play(const std::string& clipName);
    // Plays the default clip, else the first (of `clips`, else of the sets).
    bool Play();
    void Stop();
    void Stop(const std::string& clipName);
    [[nodiscard]] bool IsPlaying() const;
    [[nodiscard]] bool IsPlaying(const std::string& clipName) const;
    // The state of a clip, for reading and setting its time; null for an unknown name.
    [[nodiscard]] AnimationState* State(const std::string& clipName);
    [[nodiscard]] const LegacyClip* FindClip(const std::string& clipName) const;
    // Sets a clip's time as a fraction of its length and applies that pose now.
    void SetNormalizedTime(const std::string& clipName, float normalizedTime);
    // Applies the pose of every playing clip at its current time.
    void Sample();
    // For wired events: Play(name) without the answer.
    void PlayNamed(const std::string& clipName) { Play(clipName); }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

private:
    void BuildStates();
    [[nodiscard]] bool StatesFollowClips() const;
    [[nodiscard]] const LegacyClip* FirstClip() const;
    void Apply(const AnimationState& state);
    void FireEvents(const AnimationState& state, float from, float to);
    [[nodiscard]] static float WrappedTime(const AnimationState& state) noexcept;

    std::vector<AnimationState> m_States;
};

}  // namespace hb
