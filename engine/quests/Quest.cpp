/*
 * Registers the fields of quests and their nodes with the content system, along with the names of
 * both state enums, checks a quest after loading and turns states into text. The names in the two
 * switches repeat the registered ones, so a new or renamed state has to be changed in both places.
 */
#include "engine/quests/Quest.h"

#include "engine/base/Errors.h"
#include "engine/content/TypeRegistry.h"
#include "engine/quests/QuestStates.h"

namespace hb {

HB_REGISTER(QuestNodeData) {
    type.Field("internalName", &QuestNodeData::internalName);
    type.Field("message", &QuestNodeData::message);
    type.Field("parameter", &QuestNodeData::parameter);
}

HB_REGISTER(Quest) {
    RegisterEnum<QuestState>({{"WaitingToStart", QuestState::WaitingToStart},
                              {"Active", QuestState::Active},
                              {"Successful", QuestState::Successful},
                              {"Failed", QuestState::Failed},
                              {"Abandoned", QuestState::Abandoned},
                              {"Disabled", QuestState::Disabled}});
    RegisterEnum<QuestNodeState>({{"Inactive", QuestNodeState::Inactive},
                                  {"Active", QuestNodeState::Active},
                                  {"True", QuestNodeState::True}});
    type.Base<DataAsset>();
    type.Field("title", &Quest::title);
    type.Field("nodes", &Quest::nodes);
}

void Quest::OnAfterLoad() {
    // Throws at the first problem found. Nodes are counted from 0 in the error text, so a second
    // node without a message is reported as node 1. An empty parameter or internal name is
    // accepted.
    if (nodes.empty()) throw ArgumentError("quest '" + title + "' has no nodes");
    for (size_t i = 0; i < nodes.size(); ++i)
        if (nodes[i].message.empty())
            throw ArgumentError("node " + std::to_string(i) + " ('" + nodes[i].internalName + "') of quest '" + title +
                                "' has no message");
}

const char* QuestStateName(QuestState state) noexcept {
    // There is no default case, which lets compilers warn when an enumerator is left out.
    switch (state) {
        case QuestState::WaitingToStart: return "WaitingToStart";
        case QuestState::Active: return "Active";
        case QuestState::Successful: return "Successful";
        case QuestState::Failed: return "Failed";
        case QuestState::Abandoned: return "Abandoned";
        case QuestState::Disabled: return "Disabled";
    }
    // Reached only by a value that matches no enumerator, such as one cast from an integer. Every
    // return is a string literal, so callers may keep the pointer.
    return "?";
}

const char* QuestNodeStateName(QuestNodeState state) noexcept {
    switch (state) {
        case QuestNodeState::Inactive: return "Inactive";
        case QuestNodeState::Active: return "Active";
        case QuestNodeState::True: return "True";
    }
    return "?";
}

}  // namespace hb
