#pragma once
// Quest nodes name the action trigger to go to in the second piece of their internal name,
// pieces parted by single spaces (empty pieces count): "Fetch Well 2" names "Well". A name
// of one piece names nothing (empty).
#include <string>

namespace hb {

[[nodiscard]] inline std::string NodeTargetName(const std::string& nodeInternalName) {
    const size_t first = nodeInternalName.find(' ');
    if (first == std::string::npos) return {};
    const size_t second = nodeInternalName.find(' ', first + 1);
    return nodeInternalName.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
}

}  // namespace hb
