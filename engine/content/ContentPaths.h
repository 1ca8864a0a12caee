#pragma once
// What a content file may be called. Names come from content and from code alike, so
// nothing may lead outside the content folder.
#include <string>
#include <string_view>

namespace hb {

// A scene name: not empty, no path separators, no "..", no NUL.
[[nodiscard]] bool IsValidSceneName(std::string_view name) noexcept;
// A file named inside content: relative, '/'-separated, no empty, "." or ".." segments,
// no backslashes, no NUL.
[[nodiscard]] bool IsSafeContentPath(std::string_view path) noexcept;
// The file of a scene: "scenes/<name>.json".
[[nodiscard]] std::string SceneFilePath(std::string_view sceneName);
// HOOFBEAT_CONTENT_DIR when set, else the source tree's content folder.
[[nodiscard]] std::string DefaultContentDirectory();

}  // namespace hb
