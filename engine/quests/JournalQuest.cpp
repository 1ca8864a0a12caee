/*
 * Builds one journal node per asset node, in the asset's order, each pointing at the asset's data,
 * and finds the active one by scanning from the front.
 */
#include "engine/quests/JournalQuest.h"

namespace hb {

JournalQuest::JournalQuest(const Quest& quest) : m_Source(&quest) {
    m_Nodes.reserve(quest.nodes.size());
    for (const QuestNodeData& node : quest.nodes) m_Nodes.emplace_back(node);
}

const JournalNode* JournalQuest::ActiveNode() const noexcept {
    for (const JournalNode& node : m_Nodes)
        if (node.State() == QuestNodeState::Active) return &node;
    return nullptr;
}

}  // namespace hb
