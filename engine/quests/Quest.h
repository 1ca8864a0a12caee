#pragma once
// A quest as designers write it, a data asset shared by every journal that takes it: a
// title and ordered nodes. Each node waits for one message on the message bus, with its
// parameter, sent by the journal's own quester; its internal name tells quest characters
// where to go (the second word names the action trigger, "Fetch Well 2" goes to "Well").
// Journals never change the asset: a giver hands each one its own copy (JournalQuest).
// Format: docs/CONTENT.md ("Quests").
#include <string>
#include <vector>

#include "engine/content/DataAsset.h"
#include "engine/content/Reflect.h"

namespace hb {

struct QuestNodeData {
    std::string internalName;
    std::string message;    // the bus message that makes the node true
    std::string parameter;  // ... sent with this parameter (empty: any)
};

class Quest final : public DataAsset {
    HB_REFLECT(Quest)

public:
    std::string title;
    std::vector<QuestNodeData> nodes;

    // Refuses a quest without nodes and a node without a message: it could never end.
    void OnAfterLoad() override;
};

}  // namespace hb
