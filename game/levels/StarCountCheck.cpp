// The content check's rule for checkpoint levels: a level watched by a checkpoint monitor
// holds exactly three stars, since its end screen scores 3 minus the stars left.
#include <string>
#include <vector>

#include "engine/content/SceneChecks.h"
#include "engine/scene/Scene.h"
#include "game/levels/Thing.h"
#include "game/levels/ThingMonitor.h"

namespace hb {
namespace {

void CheckThreeStars(const Scene& scene, const std::string& file, std::vector<ContentProblem>& problems) {
    std::vector<ThingMonitor*> monitors;
    scene.FindComponents(monitors, true);
    for (const ThingMonitor* monitor : monitors) {
        if (!monitor->StarSet) continue;
        std::vector<Star*> stars;
        scene.FindComponents(stars, true);
        int inSet = 0;
        for (const Star* star : stars) inSet += star->RuntimeSet.Get() == monitor->StarSet.Get();
        if (inSet == 3) continue;
        problems.push_back(ContentProblem{file, ObjectPath(monitor->Owner()), "ThingMonitor", "StarSet",
                                          "a checkpoint level holds exactly three stars; this one holds " + std::to_string(inSet)});
    }
}

const bool s_Registered = (SceneChecks::Add(CheckThreeStars), true);

}  // namespace
}  // namespace hb
