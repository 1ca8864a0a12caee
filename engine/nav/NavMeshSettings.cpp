/*
 * Exposes the navigation settings to the type registry under their field names and checks whether
 * a set of values lies within the accepted ranges.
 */
#include "engine/nav/NavMeshSettings.h"

#include "engine/content/TypeRegistry.h"

namespace hb {

HB_REGISTER(NavMeshSettings) {
    // The fields live in NavMeshConfig, hence the explicit field types.
    type.Base<Component>();
    // A pointer to an inherited member has the base's type, float NavMeshConfig::*, so the field
    // type cannot be deduced as a member of NavMeshSettings.
    type.Field<float>("cellSize", &NavMeshSettings::cellSize);
    type.Field<float>("cellHeight", &NavMeshSettings::cellHeight);
    type.Field<float>("agentRadius", &NavMeshSettings::agentRadius);
    type.Field<float>("agentHeight", &NavMeshSettings::agentHeight);
    type.Field<float>("agentMaxClimb", &NavMeshSettings::agentMaxClimb);
    type.Field<float>("agentMaxSlope", &NavMeshSettings::agentMaxSlope);
    // Counted in cells, so the side in metres depends on cellSize: the defaults give 48 * 0.3 =
    // 14.4 metres.
    type.Field<int>("tileSize", &NavMeshSettings::tileSize);
    // Detour estimates the remaining way by plain distance, so costs below 1 would make that
    // estimate too high and the paths found no longer the cheapest.
    type.Field<float>("walkableCost", &NavMeshSettings::walkableCost);
    type.Field<float>("flyersOnlyCost", &NavMeshSettings::flyersOnlyCost);
    type.Field<int>("maxAgents", &NavMeshSettings::maxAgents);
    type.Field<int>("maxObstacles", &NavMeshSettings::maxObstacles);
    type.Field<int>("pathQueueSize", &NavMeshSettings::pathQueueSize);
    type.Field<int>("iterationsPerUpdate", &NavMeshSettings::iterationsPerUpdate);
    type.Field<int>("maxSearchNodes", &NavMeshSettings::maxSearchNodes);
    type.Field<int>("maxTileRebuildsPerFrame", &NavMeshSettings::maxTileRebuildsPerFrame);
}

// Reports one problem at a time, the first in table order: with tileSize 4 and maxAgents 0, only
// tileSize is named. A NaN fails its check too, since comparisons with NaN are false.
std::string NavMeshConfig::Problem() const {
    struct Check {
        bool ok;
        const char* what;
    };
    // Detour keeps obstacle ids in 16 bits and tile cells in bytes, hence the upper bounds.
    const Check checks[] = {
        {cellSize > 0.01f && cellSize <= 10.0f, "cellSize must be above 0.01 and at most 10"},
        {cellHeight > 0.01f && cellHeight <= 10.0f, "cellHeight must be above 0.01 and at most 10"},
        {agentRadius >= 0, "agentRadius must not be negative"},
        {agentHeight > 0, "agentHeight must be above 0"},
        {agentMaxClimb >= 0, "agentMaxClimb must not be negative"},
        {agentMaxSlope >= 0 && agentMaxSlope < 90, "agentMaxSlope must be from 0 to below 90 degrees"},
        {tileSize >= 8 && tileSize <= 255, "tileSize must be from 8 to 255 cells"},
        {walkableCost >= 1 && flyersOnlyCost >= 1, "area costs must be at least 1"},
        {maxAgents >= 1 && maxAgents <= 4096, "maxAgents must be from 1 to 4096"},
        {maxObstacles >= 1 && maxObstacles <= 32767, "maxObstacles must be from 1 to 32767"},
        {pathQueueSize >= 1, "pathQueueSize must be at least 1"},
        {iterationsPerUpdate >= 1, "iterationsPerUpdate must be at least 1"},
        {maxSearchNodes >= 16 && maxSearchNodes <= 65535, "maxSearchNodes must be from 16 to 65535"},
        {maxTileRebuildsPerFrame >= 1, "maxTileRebuildsPerFrame must be at least 1"},
    };
    for (const Check& c : checks)
        if (!c.ok) return c.what;
    return {};
}

}  // namespace hb
