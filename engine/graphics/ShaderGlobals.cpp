/*
 * Stores float arrays by name in one process-wide map, which is created on first use.
 */
#include "engine/graphics/ShaderGlobals.h"

#include <map>

namespace hb {
namespace {
std::map<std::string, std::vector<float>>& FloatArrays() {
    static std::map<std::string, std::vector<float>> s_Arrays;
    return s_Arrays;
}
}  // namespace

void ShaderGlobals::SetFloatArray(const std::string& name, std::vector<float> values) {
    FloatArrays()[name] = std::move(values);
}

// The returned reference points into the map, so it must not be used after Clear; a missing name
// yields a shared static empty vector.
const std::vector<float>& ShaderGlobals::GetFloatArray(const std::string& name) {
    static const std::vector<float> s_Empty;
    auto it = FloatArrays().find(name);
    return it == FloatArrays().end() ? s_Empty : it->second;
}

void ShaderGlobals::Clear() { FloatArrays().clear(); }

}  // namespace hb
