#include "engine/ui/UiDrawList.h"

#include "engine/ui/UiSystem.h"

namespace hb {

void BuildUiDrawList(Engine& engine, std::vector<UiDrawCommand>& out) {
    if (auto* ui = engine.GetSystem<UiSystem>()) {
        ui->BuildDrawList(out);
        return;
    }
    // No UI system installed: lay out on the spot, without any pointer state.
    UiSystem once(engine);
    once.BuildDrawList(out);
}

}  // namespace hb
