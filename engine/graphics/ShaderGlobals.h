#pragma once
// Values published to every shader by name (per-layer cull distances, for one). The
// renderer reads the names it knows; the store is headless so game code and tests can
// set and read them without a window.
#include <string>
#include <vector>

namespace hb {

class ShaderGlobals {
public:
    static void SetFloatArray(const std::string& name, std::vector<float> values);
    // Empty when nothing was published under `name`.
    [[nodiscard]] static const std::vector<float>& GetFloatArray(const std::string& name);
    static void Clear();
};

}  // namespace hb
