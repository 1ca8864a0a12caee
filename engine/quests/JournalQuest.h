#pragma once
// A journal's own copy of a quest: the asset's title and nodes with this quester's states.
// Two characters on the same quest hold two copies, so one's progress never moves the
// other's. Only the journal that owns the copy changes it.
#include <string>
#include <vector>

#include "engine/quests/MessageBus.h"
#include "engine/quests/Quest.h"
#include "engine/quests/QuestStates.h"

namespace hb {

class JournalNode {
public:
    explicit JournalNode(const QuestNodeData& data) : m_Data(&data) {}

    [[nodiscard]] const std::string& InternalName() const noexcept { return m_Data->internalName; }
    [[nodiscard]] const std::string& Message() const noexcept { return m_Data->message; }
    [[nodiscard]] const std::string& Parameter() const noexcept { return m_Data->parameter; }
    [[nodiscard]] QuestNodeState State() const noexcept { return m_State; }

private:
    friend class QuestJournal;
    const QuestNodeData* m_Data;
    QuestNodeState m_State = QuestNodeState::Inactive;
    MessageSubscription m_Listening;
};

class JournalQuest {
public:
    explicit JournalQuest(const Quest& quest);

    [[nodiscard]] const Quest& Source() const noexcept { return *m_Source; }
    [[nodiscard]] const std::string& Title() const noexcept { return m_Source->title; }
    [[nodiscard]] QuestState State() const noexcept { return m_State; }
    [[nodiscard]] const std::vector<JournalNode>& Nodes() const noexcept { return m_Nodes; }
    // The first node in order whose state is Active, or null.
    [[nodiscard]] const JournalNode* ActiveNode() const noexcept;

private:
    friend class QuestJournal;
    const Quest* m_Source;  // data assets live as long as the program
    QuestState m_State = QuestState::WaitingToStart;
    std::vector<JournalNode> m_Nodes;
};

}  // namespace hb
