#pragma once
// An alignment as a data asset: the list of alignments it may harm.
#include <vector>

#include "engine/base/Ref.h"
#include "engine/content/DataAsset.h"
#include "game/battle/health/IAlignmentProvider.h"

namespace hb {

class SimpleAlignment : public DataAsset, public IAlignmentProvider {
public:
    std::vector<Ref<SimpleAlignment>> opponents;

    // An absent `other` may always be harmed; another kind of alignment never.
    [[nodiscard]] bool CanHarm(const IAlignmentProvider* other) const override;
};

}  // namespace hb
