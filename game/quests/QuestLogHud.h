#pragma once
// A panel line per quest character: what it is doing now, rewritten whenever a journal's
// quest or node changes ("Ada: Water for the Garden, step 1 of 2 - Well").
#include <vector>

#include "engine/base/Component.h"
#include "engine/base/Event.h"
#include "engine/content/Reflect.h"

namespace hb {

class QuestJournal;
class TextLabel;

class QuestLogHud final : public Component {
    HB_REFLECT(QuestLogHud)

public:
    std::vector<Ref<QuestJournal>> journals;
    Ref<TextLabel> text;

    void Refresh();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<std::pair<Ref<QuestJournal>, EventToken>> m_QuestTokens, m_NodeTokens;
};

}  // namespace hb
