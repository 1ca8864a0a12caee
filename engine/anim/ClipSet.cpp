/*
 * Registers the clip list and checks it after loading, throwing at the first clip that breaks a
 * rule.
 */
#include "engine/anim/ClipSet.h"

#include <set>
#include <string>

#include "engine/base/Errors.h"
#include "engine/content/TypeRegistry.h"

namespace hb {

HB_REGISTER(ClipSet) {
    type.Base<DataAsset>();
    type.Field("clips", &ClipSet::clips);
}

void ClipSet::OnAfterLoad() {
    std::set<std::string> seen;
    for (const LegacyClip& clip : clips) {
        if (clip.name.empty() || !seen.insert(clip.name).second)
            throw InvalidOperationError(JoinText({"the clip name '", clip.name, "' is empty or repeated"}));
        // Written as a negated comparison so that a NaN length is refused too; `length <= 0` would
        // let it through.
        if (!(clip.length > 0))
            throw InvalidOperationError(JoinText({"the clip '", clip.name, "' needs a length above 0"}));
    }
}

}  // namespace hb
