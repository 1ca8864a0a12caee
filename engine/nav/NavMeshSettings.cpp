#include "engine/nav/NavMeshSettings.h"

#include "engine/base/Math.h"
#include "engine/content/TypeRegistry.h"

namespace hb {

HB_REGISTER(NavMeshSettings) {
    // The fields live in NavMeshConfig, hence the explicit field types.
    type.Base<Component>();
    type.Field<float>("cellSize", &NavMeshSettings::cellSize);
    type.Field<float>("cellHeight", &NavMeshSettings::cellHeight);
    type.Field<float>("agentRadius", &NavMeshSettings::agentRadius);
    type.Field<float>("agentHeight", &NavMeshSettings::agentHeight);
    type.Field<float>("agentMaxClimb", &NavMeshSettings::agentMaxClimb);
    type.Field<float>("agentMaxSlope", &NavMeshSettings::agentMaxSlope);
    type.Field<int>("tileSize", &NavMeshSettings::tileSize);
    type.Field<float>("walkableCost", &NavMeshSettings::walkableCost);
    type.Field<float>("flyersOnlyCost", &NavMeshSettings::flyersOnlyCost);
    type.Field<int>("maxAgents", &NavMeshSettings::maxAgents);
    type.Field<int>("maxObstacles", &NavMeshSettings::maxObstacles);
    type.Field<int>("pathQueueSize", &NavMeshSettings::pathQueueSize);
    type.Field<int>("iterationsPerUpdate", &NavMeshSettings::iterationsPerUpdate);
    type.Field<int>("maxSearchNodes", &NavMeshSettings::maxSearchNodes);
    type.Field<int>("maxTileRebuildsPerFrame", &NavMeshSettings::maxTileRebuildsPerFrame);
    // The rule the mesh build keeps, so a scene out of range is refused as it loads.
    type.Check(+[](const NavMeshSettings& settings, ContentCheckReport& report) {
        if (NavSettingProblem problem = settings.Problem(); !problem.field.empty())
            report.Problem(problem.field, problem.message);
    });
}

namespace {

// The authored range of one setting; `belowMax` makes the upper bound exclusive.
struct Range {
    const char* field;
    double value;
    std::string shown;  // the value as authored
    double min;
    double max;
    const char* unit;
    bool belowMax = false;
};

Range Of(const char* field, float value, double min, double max, const char* unit, bool belowMax = false) {
    return {field, value, FormatFloat(value), min, max, unit, belowMax};
}
Range Of(const char* field, int value, double min, double max, const char* unit) {
    return {field, static_cast<double>(value), std::to_string(value), min, max, unit};
}

NavSettingProblem Refusal(const Range& r) {
    const std::string low = "from " + FormatDouble(r.min);
    const std::string high = (r.belowMax ? " to below " : " to ") + FormatDouble(r.max);
    return {r.field, std::string(r.field) + " is " + r.shown + ": it must be " + low + high + " " + r.unit};
}

}  // namespace

NavSettingProblem NavMeshConfig::Problem() const {
    // Each range keeps a build bounded whatever the others are: a tile is at most 255
    // cells wide plus a border of the agent's radius (at most 50 cells); an agent's height
    // and climb stay below the 255 cells that Recast's compact spans and Detour's layers
    // hold; the mesh lies within a cell's height of the ground, inside the metre that
    // agents look up and down for it; and the capacities stay within Detour's 16-bit node
    // and obstacle indices and below allocations no frame could pay for. The authored
    // scenes use cells of 0.3 to 0.35 m by 0.2 m, agents 0.4 m wide and 1.8 to 2 m tall,
    // and tiles of 48 cells.
    const Range ranges[] = {
        Of("cellSize", cellSize, 0.1, 10, "metres"),
        Of("cellHeight", cellHeight, 0.05, 1, "metres"),
        Of("agentRadius", agentRadius, 0, 5, "metres"),
        Of("agentHeight", agentHeight, 0.1, 10, "metres"),
        Of("agentMaxClimb", agentMaxClimb, 0, 5, "metres"),
        Of("agentMaxSlope", agentMaxSlope, 1, 90, "degrees", true),
        Of("tileSize", tileSize, 8, 255, "cells"),
        Of("walkableCost", walkableCost, 1, 1000, "per metre"),
        Of("flyersOnlyCost", flyersOnlyCost, 1, 1000, "per metre"),
        Of("maxAgents", maxAgents, 1, 4096, "agents"),
        Of("maxObstacles", maxObstacles, 1, 32767, "obstacles"),
        Of("pathQueueSize", pathQueueSize, 1, 4096, "requests"),
        Of("iterationsPerUpdate", iterationsPerUpdate, 1, 65536, "iterations"),
        Of("maxSearchNodes", maxSearchNodes, 16, 65535, "nodes"),
        Of("maxTileRebuildsPerFrame", maxTileRebuildsPerFrame, 1, 1024, "tiles"),
    };
    for (const Range& r : ranges) {
        // Written so that a NaN fails too.
        const bool low = r.value >= r.min;
        const bool high = r.belowMax ? r.value < r.max : r.value <= r.max;
        if (!low || !high) return Refusal(r);
    }
    return {};
}

}  // namespace hb
