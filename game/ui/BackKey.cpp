#include "game/ui/BackKey.h"

#include "engine/input/Input.h"
#include "engine/scene/Engine.h"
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

}  // namespace

bool BackKeyPressed() {
    if (!Input::GetKeyDown(Key::Escape)) return false;
    return !RewardedAds::OwnsBackKeyThisFrame() && !SelectedControlTakesBackKey();
}

}  // namespace hb
