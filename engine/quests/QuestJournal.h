#pragma once
// A quester's journal: its quests in the order they came, each its own copy. While the
// journal is enabled, every active node of an active quest listens on the message bus for
// its (message, parameter) sent by this journal's own scene object (or one of its
// components); when it comes the node turns true and the next one becomes active, and
// after the last node the quest is successful. A quest that becomes active again starts
// from its first unfinished node, or from the beginning when every node was done.
#include <memory>
#include <vector>

#include "engine/base/Component.h"
#include "engine/base/Event.h"
#include "engine/content/Reflect.h"
#include "engine/quests/JournalQuest.h"

namespace hb {

// A quest the journal starts with, in the state it starts in.
struct JournalEntry {
    Ref<Quest> quest;
    QuestState state = QuestState::WaitingToStart;
};

class QuestJournal final : public Component {
    HB_REFLECT(QuestJournal)

public:
    std::vector<JournalEntry> startingQuests;

    // Raised after a quest's state changed, and after one of its nodes did (with its index).
    Event<const JournalQuest&> questStateChanged;
    Event<const JournalQuest&, int> nodeStateChanged;

    [[nodiscard]] const std::vector<std::unique_ptr<JournalQuest>>& Quests() const noexcept { return m_Quests; }
    // This journal's copy of `quest`, or null.
    [[nodiscard]] JournalQuest* Find(const Quest& quest) const noexcept;
    // The first active quest in journal order, or null.
    [[nodiscard]] const JournalQuest* ActiveQuest() const noexcept;
    [[nodiscard]] bool HasActiveQuest() const noexcept { return ActiveQuest() != nullptr; }

    // Adds a copy of `quest` (or takes the copy already held) and puts it in `state`.
    JournalQuest& AddQuest(const Quest& quest, QuestState state = QuestState::WaitingToStart);
    void SetQuestState(JournalQuest& quest, QuestState state);
    // Sets one node as a designer's script would: an active node of an active quest listens,
    // others do not; nothing else moves (no next node, no quest success).
    void SetNodeState(JournalQuest& quest, size_t node, QuestNodeState state);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ActivateNode(JournalQuest& quest, size_t node);
    void Listen(JournalQuest& quest, size_t node);
    void StopListening(JournalQuest& quest);
    void Heard(JournalQuest& quest, size_t node, const MessageArgs& args);
    [[nodiscard]] bool SentByQuester(const MessageArgs& args) const;

    std::vector<std::unique_ptr<JournalQuest>> m_Quests;
    bool m_Listening = false;
};

}  // namespace hb
