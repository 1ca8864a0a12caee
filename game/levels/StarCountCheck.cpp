// The content check's rule for checkpoint levels: a level watched by a checkpoint monitor
// holds exactly three stars, since its end screen scores 3 minus the stars left.
#include <string>
#include <vector>

#include "engine/content/ContentChecks.h"
#include "engine/scene/Scene.h"
#include "game/levels/Thing.h"
#include "game/levels/ThingMonitor.h"

namespace hb {

HB_CONTENT_CHECK(ThingMonitor, monitor, report) {
    const Scene* scene = monitor.Owner().GetScene();
    if (!monitor.StarSet || !scene) return;
    std::vector<Star*> stars;
    scene->FindComponents(stars, true);
    int inSet = 0;
    for (const Star* star : stars) inSet += star->RuntimeSet.Get() == monitor.StarSet.Get();
    if (inSet != 3)
        report.Problem("StarSet", "a checkpoint level holds exactly three stars; this one holds " + std::to_string(inSet));
}

}  // namespace hb
