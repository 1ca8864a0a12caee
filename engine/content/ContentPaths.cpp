/*
 * Checks names as text, without touching the disk, and forms content paths from them.
 * SceneFilePath only joins, so a name has to pass IsValidSceneName before it gets there.
 */
#include "engine/content/ContentPaths.h"

#include <cstdlib>

namespace hb {

bool IsValidSceneName(std::string_view name) noexcept {
    if (name.empty()) return false;
    // The length 3 is given because the set holds a NUL, where a plain literal would end.
    if (name.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos) return false;
    return name.find("..") == std::string_view::npos;
}

bool IsSafeContentPath(std::string_view path) noexcept {
    if (path.empty() || path.front() == '/') return false;
    if (path.find_first_of(std::string_view("\\\0:", 3)) != std::string_view::npos) return false;
    size_t start = 0;
    // Using <= gives a trailing slash its empty last segment: for "a/" start becomes 2, the size,
    // and the path is refused.
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string_view segment = path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (segment.empty() || segment == "." || segment == "..") return false;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return true;
}

std::string SceneFilePath(std::string_view sceneName) { return "scenes/" + std::string(sceneName) + ".json"; }

std::string DefaultContentDirectory() {
    if (const char* env = std::getenv("HOOFBEAT_CONTENT_DIR"); env && *env) return env;
#ifdef HB_CONTENT_DIR
    return HB_CONTENT_DIR;
#else
    return "content";
#endif
}

}  // namespace hb
