/*
 * Moves a quester's quests forward as messages arrive on the bus. Making a quest active puts a
 * listener on its current node; a matching message reaches Heard, which finishes that node and
 * either activates the next or ends the quest. The node states hold the progress, so OnDisable can
 * drop the listeners and OnEnable can rebuild them. State is written before its event is raised,
 * so handlers see the new value.
 */
#include "engine/quests/QuestJournal.h"

#include "engine/base/Log.h"
#include "engine/base/SceneObject.h"
#include "engine/content/TypeRegistry.h"

namespace hb {

HB_REGISTER(JournalEntry) {
    type.Field("quest", &JournalEntry::quest);
    type.Field("state", &JournalEntry::state);
}

HB_REGISTER(QuestJournal) {
    type.Base<Component>();
    type.Field("startingQuests", &QuestJournal::startingQuests);
}

void QuestJournal::OnCreate() {
    // Quests that start active get no listener while m_Listening is false; OnEnable adds it from
    // their node states.
    for (const JournalEntry& entry : startingQuests) {
        if (const Quest* quest = entry.quest.Get()) AddQuest(*quest, entry.state);
        else Log::Warning("[QUEST] The journal of {} names a quest that is not there.", Owner().name);
    }
}

void QuestJournal::OnEnable() {
    m_Listening = true;
    for (auto& quest : m_Quests) {
        if (quest->m_State != QuestState::Active) continue;
        for (size_t i = 0; i < quest->m_Nodes.size(); ++i)
            if (quest->m_Nodes[i].m_State == QuestNodeState::Active) Listen(*quest, i);
    }
}

void QuestJournal::OnDisable() {
    m_Listening = false;
    for (auto& quest : m_Quests) StopListening(*quest);
}

JournalQuest* QuestJournal::Find(const Quest& quest) const noexcept {
    // Quests are matched by the address of their source, not by title or content.
    for (const auto& held : m_Quests)
        if (&held->Source() == &quest) return held.get();
    return nullptr;
}

const JournalQuest* QuestJournal::ActiveQuest() const noexcept {
    for (const auto& held : m_Quests)
        if (held->State() == QuestState::Active) return held.get();
    return nullptr;
}

JournalQuest& QuestJournal::AddQuest(const Quest& quest, QuestState state) {
    JournalQuest* held = Find(quest);
    // Each copy has its own heap allocation, so references held by callers and listeners stay
    // valid when the vector grows.
    if (!held) held = m_Quests.emplace_back(std::make_unique<JournalQuest>(quest)).get();
    SetQuestState(*held, state);
    return *held;
}

void QuestJournal::SetQuestState(JournalQuest& quest, QuestState state) {
    if (quest.m_State == state) return;
    StopListening(quest);
    quest.m_State = state;
    if (state == QuestState::Active) {
        // The node count stands for "none found". With nodes True, Inactive, Inactive the loop
        // stops at resume 1; with all three True it stays 3 and the quest restarts at 0.
        size_t resume = quest.m_Nodes.size();
        for (size_t i = 0; i < quest.m_Nodes.size() && resume == quest.m_Nodes.size(); ++i)
            if (quest.m_Nodes[i].m_State != QuestNodeState::True) resume = i;
        if (resume == quest.m_Nodes.size()) {
            // Every node was done: the quest is taken up again from the start.
            for (JournalNode& node : quest.m_Nodes) node.m_State = QuestNodeState::Inactive;
            resume = 0;
        }
        // False for a quest without nodes: it becomes active with nothing to wait for.
        if (resume < quest.m_Nodes.size()) {
            // A node left active when the quest stopped only needs its listener back, so no node
            // event is raised.
            if (quest.m_Nodes[resume].m_State == QuestNodeState::Active) Listen(quest, resume);
            else ActivateNode(quest, resume);
        }
    }
    questStateChanged.Raise(quest);
}

void QuestJournal::SetNodeState(JournalQuest& quest, size_t node, QuestNodeState state) {
    if (node >= quest.m_Nodes.size()) {
        Log::Warning("[QUEST] Quest {} has no node {}.", quest.Title(), node);
        return;
    }
    JournalNode& n = quest.m_Nodes[node];
    if (n.m_State == state) return;
    MessageBus::RemoveListener(n.m_Listening);
    n.m_State = state;
    if (state == QuestNodeState::Active && quest.m_State == QuestState::Active) Listen(quest, node);
    nodeStateChanged.Raise(quest, static_cast<int>(node));
}

void QuestJournal::ActivateNode(JournalQuest& quest, size_t node) {
    quest.m_Nodes[node].m_State = QuestNodeState::Active;
    Listen(quest, node);
    nodeStateChanged.Raise(quest, static_cast<int>(node));
}

void QuestJournal::Listen(JournalQuest& quest, size_t node) {
    JournalNode& n = quest.m_Nodes[node];
    // A node that already listens is not registered again, so one message is not heard twice.
    if (!m_Listening || n.m_Listening.IsSet()) return;
    n.m_Listening = MessageBus::AddListener(n.Message(), n.Parameter(), [this, &quest, node](const MessageArgs& args) {
        Heard(quest, node, args);
    });
}

void QuestJournal::StopListening(JournalQuest& quest) {
    for (JournalNode& node : quest.m_Nodes) MessageBus::RemoveListener(node.m_Listening);
}

bool QuestJournal::SentByQuester(const MessageArgs& args) const {
    const Object* sender = args.sender.Get();
    if (sender == &Owner()) return true;
    const auto* component = dynamic_cast<const Component*>(sender);
    return component && &component->Owner() == &Owner();
}

void QuestJournal::Heard(JournalQuest& quest, size_t node, const MessageArgs& args) {
    JournalNode& n = quest.m_Nodes[node];
    if (n.m_State != QuestNodeState::Active || !SentByQuester(args)) return;
    // The node stops listening and turns True before the event, so a repeat of the message cannot
    // finish it twice. With three nodes, node 0 leads to node 1, and node 2 ends the quest.
    MessageBus::RemoveListener(n.m_Listening);
    n.m_State = QuestNodeState::True;
    nodeStateChanged.Raise(quest, static_cast<int>(node));
    if (node + 1 < quest.m_Nodes.size()) ActivateNode(quest, node + 1);
    else SetQuestState(quest, QuestState::Successful);
}

}  // namespace hb
