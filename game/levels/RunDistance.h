#pragma once
// Shows how far the horse ran when the run ends (the tunnel's end screen): the distance
// along z from where the horse stood on the first frame, in whole metres.
#include <string>

#include "engine/base/Component.h"
#include "engine/content/Reflect.h"
#include "engine/ui/TextLabel.h"
#include "game/levels/LevelManagerNew.h"

namespace hb {

class RunDistance final : public Component {
    HB_REFLECT(RunDistance)

public:
    Ref<TextLabel> label;
    std::string format = "You ran {0} m";

    [[nodiscard]] int Metres() const;

protected:
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    void Show();

    Ref<LevelManagerNew> m_Level;
    float m_StartZ = 0;
    bool m_Started = false;
};

}  // namespace hb
