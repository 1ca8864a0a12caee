/*
 * Gives each gait its name as constant text, and a question mark for a value outside the enum.
 */
#include "engine/riding/Gait.h"

#include "engine/content/TypeRegistry.h"

namespace hb {

const char* ToString(Gait gait) noexcept {
    switch (gait) {
        case Gait::Stand: return "Stand";
        case Gait::Walk: return "Walk";
        case Gait::Trot: return "Trot";
        case Gait::Canter: return "Canter";
        case Gait::Gallop: return "Gallop";
    }
    return "?";
}

}  // namespace hb
