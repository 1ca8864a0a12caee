#pragma once
// The side something fights on. Damage asks the attacker's side whether it may harm the
// target's side; either side may be absent, which always allows the hit.
#include "game/core/SerializableInterface.h"

namespace hb {

class IAlignmentProvider : public ISerializableInterface {
public:
    // May the holder of this alignment harm something of alignment `other`?
    [[nodiscard]] virtual bool CanHarm(const IAlignmentProvider* other) const = 0;
};

using SerializableIAlignmentProvider = SerializableInterface<IAlignmentProvider>;

}  // namespace hb
