#pragma once
// The wave counter ("2/6") and a bar of the wave's progress; hidden until the first wave.
#include <cstdint>

#include "engine/base/Component.h"
#include "engine/base/Ref.h"

namespace hb {

class Canvas;
class Image;
class TextLabel;
class WaveManager;

class WaveUI : public Component {
public:
    Ref<TextLabel> display;
    Ref<Image> waveFillImage;

protected:
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    void WaveChanged();
    void SetShown(bool shown);

    int32_t m_TotalWaves = 0;
    Ref<Canvas> m_Canvas;
    Ref<WaveManager> m_Waves;
};

}  // namespace hb
