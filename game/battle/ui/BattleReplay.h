#pragma once
// The last battle of each battle scene, kept to be watched again. Every battle (a scene
// with a `LevelManager`) is recorded by the engine's replay system from its first frame;
// the end screen finishes the recording and keeps it as the file of kind "battle" keyed by
// the scene's name (`recordings/battle-Battle01.rec`), and "Watch again" plays it back.
#include <optional>
#include <string>

namespace hb {

class Engine;
class FrameRecording;
class ReplaySystem;
class Scene;

inline constexpr const char* k_BattleRecordingKind = "battle";

// Whether `scene` is a battle: one of its objects carries the battle's level manager.
[[nodiscard]] bool IsBattleScene(const Scene& scene);
// Installs the replay system with the battles as its recorded scenes.
ReplaySystem& InstallBattleReplay(Engine& engine);
// The engine's replay system, or null when none is installed.
[[nodiscard]] ReplaySystem* BattleReplaySystem();

// Writes `recording` as its scene's last battle; false (logged as an error) when it cannot.
bool SaveBattleRecording(const FrameRecording& recording);
// The last battle of `scene`, or nothing: no file, a damaged one (moved aside as
// `.damaged`, with a warning), or one of another payload version or that does not read
// (with a warning naming why).
[[nodiscard]] std::optional<FrameRecording> LoadBattleRecording(const std::string& scene);

}  // namespace hb
