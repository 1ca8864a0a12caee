#pragma once
// A float shared through a data asset: the stable writes a horse's stamina or health into
// one, and the riding controller of that horse reads it. Every scene that names the same
// file sees the same value for the rest of the program.
#include "engine/content/DataAsset.h"
#include "engine/content/Reflect.h"

namespace hb {

class FloatVariable final : public DataAsset {
public:
    float value = 100;

    void SetValue(float newValue) noexcept { value = newValue; }
};

}  // namespace hb
