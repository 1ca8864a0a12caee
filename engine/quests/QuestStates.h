#pragma once
// The states of a quest and of its nodes, as journals hold them.
namespace hb {

enum class QuestState { WaitingToStart, Active, Successful, Failed, Abandoned, Disabled };

// A node is Active while its quest waits for its message, True once it came.
enum class QuestNodeState { Inactive, Active, True };

[[nodiscard]] const char* QuestStateName(QuestState state) noexcept;
[[nodiscard]] const char* QuestNodeStateName(QuestNodeState state) noexcept;

}  // namespace hb
