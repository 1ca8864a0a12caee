/*
 * Shows the wave counter and progress bar from the level's wave manager. On start the display is
 * hidden and the manager's waveChanged is subscribed; that event shows it and rewrites the text,
 * while OnFrame polls the manager for the bar.
 */
#include "game/battle/ui/WaveUI.h"

#include <fmt/format.h>

#include "engine/base/SceneObject.h"
#include "engine/content/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/battle/level/LevelManager.h"
#include "game/battle/waves/WaveManager.h"

namespace hb {

HB_REGISTER(WaveUI) {
    type.Base<Component>();
    type.Field("display", &WaveUI::display);
    type.Field("waveFillImage", &WaveUI::waveFillImage);
}

void WaveUI::OnStart() {
    m_Canvas = Owner().GetComponent<Canvas>();
    SetShown(false);
    LevelManager* level = LevelManager::instance();
    WaveManager* waves = level ? level->waveManager() : nullptr;
    if (!waves) return;
    m_Waves = waves;
    // The total is read once here, so waves added to the list later would not change the counter.
    m_TotalWaves = waves->totalWaves();
    waves->waveChanged.Subscribe(this, &WaveUI::WaveChanged);
}

void WaveUI::OnDestroy() {
    if (WaveManager* waves = m_Waves.Get()) waves->waveChanged.Unsubscribe(this, &WaveUI::WaveChanged);
}

void WaveUI::WaveChanged() {
    SetShown(true);
    // Runs only from the manager's event, so m_Waves is used without a check. At index 0 of six
    // waves the text is "1/6".
    if (TextLabel* label = display.Get()) label->text = fmt::format("{}/{}", m_Waves->waveNumber(), m_TotalWaves);
}

// Its own canvas when it has one; on a shared canvas, only its label.
void WaveUI::SetShown(bool shown) {
    if (Canvas* canvas = m_Canvas.Get()) canvas->SetEnabled(shown);
    else if (TextLabel* label = display.Get()) label->Owner().SetActive(shown);
}

void WaveUI::OnFrame() {
    WaveManager* waves = m_Waves.Get();
    if (Image* fill = waveFillImage.Get(); fill && waves) fill->SetFillAmount(waves->waveProgress());
}

}  // namespace hb
