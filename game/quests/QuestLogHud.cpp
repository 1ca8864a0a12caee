/*
 * Builds one text from the listed journals and writes it to the label. OnEnable subscribes Refresh
 * to two events of each journal and stores each token beside its journal; OnDisable ends the
 * subscriptions from those pairs. Any change rebuilds the whole text, not just the line concerned.
 */
#include "game/quests/QuestLogHud.h"

#include <string>

#include "engine/base/SceneObject.h"
#include "engine/content/TypeRegistry.h"
#include "engine/quests/QuestJournal.h"
#include "engine/ui/TextLabel.h"
#include "game/quests/NodeTargetName.h"

namespace hb {

HB_REGISTER(QuestLogHud) {
    type.Base<Component>();
    type.Field("journals", &QuestLogHud::journals);
    type.Field("text", &QuestLogHud::text);
}

namespace {

// Reports the first active node, with its index plus one as the step: index 0 of two nodes reads
// "step 1 of 2". The dash and place are left out when the node names no target, and a quest
// without an active node shows its title alone.
std::string Line(const QuestJournal& journal) {
    std::string line = journal.Owner().name + ": ";
    const JournalQuest* quest = journal.ActiveQuest();
    if (!quest) return line + "off to the elder for a quest";
    const auto& nodes = quest->Nodes();
    for (size_t i = 0; i < nodes.size(); ++i) {
        if (nodes[i].State() != QuestNodeState::Active) continue;
        const std::string place = NodeTargetName(nodes[i].InternalName());
        line += quest->Title() + ", step " + std::to_string(i + 1) + " of " + std::to_string(nodes.size());
        return place.empty() ? line : line + " - " + place;
    }
    return line + quest->Title();
}

}  // namespace

void QuestLogHud::OnEnable() {
    for (const Ref<QuestJournal>& ref : journals) {
        QuestJournal* journal = ref.Get();
        if (!journal) continue;
        m_QuestTokens.emplace_back(ref, journal->questStateChanged.Subscribe([this](const JournalQuest&) { Refresh(); }));
        m_NodeTokens.emplace_back(ref, journal->nodeStateChanged.Subscribe([this](const JournalQuest&, int) { Refresh(); }));
    }
    // Catches up with changes made while the panel was disabled and not subscribed.
    Refresh();
}

void QuestLogHud::OnDisable() {
    for (auto& [journal, token] : m_QuestTokens)
        if (QuestJournal* j = journal.Get()) j->questStateChanged.Unsubscribe(token);
    for (auto& [journal, token] : m_NodeTokens)
        if (QuestJournal* j = journal.Get()) j->nodeStateChanged.Unsubscribe(token);
    // Emptied so that the next OnEnable starts afresh and no token is given back twice.
    m_QuestTokens.clear();
    m_NodeTokens.clear();
}

void QuestLogHud::Refresh() {
    TextLabel* label = text.Get();
    if (!label) return;
    std::string all;
    for (const Ref<QuestJournal>& ref : journals)
        if (const QuestJournal* journal = ref.Get()) all += (all.empty() ? "" : "\n") + Line(*journal);
    label->text = all;
}

}  // namespace hb
