#pragma once
// Runs an AnimatorController's state machine for one character: its own parameter values,
// its current state and its own copies of the states' behaviours. States play their clips
// on the AnimationPlayer of the same object; the animator keeps the state's clock itself
// (scaled time × animator speed × state speed), so normalised time goes on past 1 for exit
// times whether or not the clip loops.
//
// A frame: the first one enters the default state (or the one asked for with Play before
// it); later ones advance the state's time, then take the first transition that may fire
// (transitions from any state first, then the current state's, each list in order): the
// old state's behaviours hear OnStateExited, then the new state's OnStateEntered. Without
// a transition the current state's behaviours hear OnStateFrame. At most one transition
// a frame. A trigger stays set until a transition that tests it fires or ResetTrigger.
//
// Parameters are reached by name or by StringToHash(name). A name that is not a parameter
// of that type is warned about once per animator and otherwise ignored.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/base/Component.h"
#include "engine/base/Ref.h"

namespace hb {

class AnimationPlayer;

class Animator : public Component {
public:
    Ref<AnimatorController> controller;
    float speed = 1;

    [[nodiscard]] static int StringToHash(std::string_view text) noexcept;

    void SetFloat(const std::string& parameter, float value);
    void SetFloat(int parameterHash, float value);
    [[nodiscard]] float GetFloat(const std::string& parameter) const;
    void SetInteger(const std::string& parameter, int value);
    void SetInteger(int parameterHash, int value);
    [[nodiscard]] int GetInteger(const std::string& parameter) const;
    void SetBool(const std::string& parameter, bool value);
    void SetBool(int parameterHash, bool value);
    [[nodiscard]] bool GetBool(const std::string& parameter) const;
    void SetTrigger(const std::string& parameter);
    void SetTrigger(int parameterHash);
    void ResetTrigger(const std::string& parameter);
    void ResetTrigger(int parameterHash);
    [[nodiscard]] bool IsTriggerSet(const std::string& parameter) const;

    // Goes to the state now (leaving the current one, even when it is the same state),
    // at the given normalised time. Before the first frame it replaces the default state.
    // An unknown state is warned about and nothing changes.
    void Play(const std::string& state, float normalizedTime = 0);
    void Play(int stateHash, float normalizedTime = 0);
    // For wired events.
    void PlayState(const std::string& state) { Play(state); }

    // The state the animator is in (before the first frame: the one it will enter).
    [[nodiscard]] StateInfo CurrentState() const;
    [[nodiscard]] bool IsInState(const std::string& state) const;

    // This animator's own behaviour copies of type T, over all states in state order.
    template <typename T>
    [[nodiscard]] std::vector<T*> GetBehaviours() const {
        std::vector<T*> out;
        for (const RunState& s : m_States)
            for (const auto& b : s.behaviours)
                if (auto* t = dynamic_cast<T*>(b.Get())) out.push_back(t);
        return out;
    }
    template <typename T>
    [[nodiscard]] T* GetBehaviour() const {
        auto all = GetBehaviours<T>();
        return all.empty() ? nullptr : all.front();
    }

    // Rebuilds the run-time states from `controller`, for a controller edited by code after
    // creation (the animator keeps pointers into it). A controller replaced by another is
    // taken up by itself, from its default state.
    void Rebuild();

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    struct RunState {
        const ControllerState* definition = nullptr;
        int hash = 0;
        float length = 1;
        bool hasClip = false;
        std::vector<Polymorphic<StateBehaviour>> behaviours;
    };
    struct Value {
        const AnimatorParameter* definition = nullptr;
        int hash = 0;
        float f = 0;
        int i = 0;
        bool b = false;
    };
    struct Request {
        int state;
        float normalizedTime;
    };

    // The value of a parameter of that type, or null after a warning (once per name).
    const Value* Find(const std::string& parameter, AnimatorParameterType type) const;
    const Value* Find(int parameterHash, AnimatorParameterType type) const;
    Value* FindMutable(const std::string& parameter, AnimatorParameterType type);
    Value* FindMutable(int parameterHash, AnimatorParameterType type);
    template <typename Key, typename V>
    void Write(const Key& key, AnimatorParameterType type, V Value::*slot, V value);
    template <typename Key, typename V>
    V Read(const Key& key, AnimatorParameterType type, V Value::*slot) const;
    void WarnOnce(const std::string& what) const;
    [[nodiscard]] bool Holds(const StateTransition& transition) const;
    [[nodiscard]] const StateTransition* ChooseTransition() const;
    void Consume(const StateTransition& transition);
    void Sync();
    void FindClips();
    void RequestState(int state, float normalizedTime);
    void Switch(int state, float normalizedTime);
    [[nodiscard]] StateInfo Info(int state) const;

    std::vector<RunState> m_States;
    std::vector<Value> m_Values;
    mutable std::vector<std::string> m_Warned;
    Ref<AnimationPlayer> m_Player;
    const AnimatorController* m_Built = nullptr;  // compared with `controller` before any use
    bool m_Created = false;
    int m_Current = -1;
    float m_Time = 0;  // seconds in the current state
    bool m_Entered = false;
    bool m_Switching = false;
    std::optional<Request> m_Pending;
};

}  // namespace hb
