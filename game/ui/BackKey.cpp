#include "game/ui/BackKey.h"

#include <algorithm>
#include <vector>

#include "engine/base/Object.h"
#include "engine/input/Input.h"
#include "engine/scene/Engine.h"
#include "engine/scene/EngineState.h"
#include "engine/scene/Time.h"
#include "engine/services/RewardedAds.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/UiSystem.h"

namespace hb {

namespace {

bool SelectedControlTakesBackKey() {
    Engine* engine = Engine::CurrentOrNull();
    UiSystem* ui = engine ? engine->GetSystem<UiSystem>() : nullptr;
    Selectable* selected = ui ? ui->Selected() : nullptr;
    if (!selected) return false;
    if (selected->CapturesKeyboard()) return true;
    auto* dropdown = dynamic_cast<Dropdown*>(selected);
    return dropdown && dropdown->IsExpanded();
}

// Who holds the key lives with the engine, so every engine (every test) starts afresh.
struct BackKeyState {
    // Handles, so a pop-up destroyed without giving the key back drops out by itself.
    std::vector<ObjectHandle> takers;
    // The frame whose press was already given to someone: a pop-up that closed on it must
    // not hand the same press on to the menu beneath.
    int64_t givenFrame = -1;

    const Object* TopTaker() {
        std::erase_if(takers, [](ObjectHandle h) { return !Object::IsAlive(h); });
        return takers.empty() ? nullptr : Object::Resolve(takers.back());
    }
};

BackKeyState* State() {
    Engine* engine = Engine::CurrentOrNull();
    return engine ? &EngineState<BackKeyState>(*engine) : nullptr;
}

}  // namespace

bool BackKeyPressed(const Object* asker) {
    if (!Input::GetKeyDown(Key::Escape)) return false;
    BackKeyState* state = State();
    if (!state || state->givenFrame == Time::FrameCount()) return false;
    if (RewardedAds::OwnsBackKeyThisFrame() || SelectedControlTakesBackKey()) return false;
    const Object* top = state->TopTaker();
    if (top && top != asker) return false;
    state->givenFrame = Time::FrameCount();
    return true;
}

bool BackKeyBusy(const Object* asker) {
    BackKeyState* state = State();
    if (!state) return false;
    const Object* top = state->TopTaker();
    return top && top != asker;
}

void TakeBackKey(const Object* owner) {
    BackKeyState* state = State();
    if (!owner || !state) return;
    std::erase(state->takers, owner->Handle());
    state->takers.push_back(owner->Handle());
}

void ReleaseBackKey(const Object* owner) {
    BackKeyState* state = State();
    if (owner && state) std::erase(state->takers, owner->Handle());
}

}  // namespace hb
