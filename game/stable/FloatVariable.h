#pragma once
// A float shared through a data asset: one component writes it, another (the horse riding
// controller's stamina and health) reads it.
#include "engine/content/DataAsset.h"

namespace hb {

class FloatVariable : public DataAsset {
public:
    float value = 0;
};

}  // namespace hb
