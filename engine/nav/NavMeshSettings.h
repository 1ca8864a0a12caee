#pragma once
// The navigation settings of a scene: how finely Recast samples its walkable geometry,
// the size of the agents the mesh is built for, the tiles that obstacles rebuild, and the
// capacities of the crowd and the path planner. One per scene, on any object; a scene
// with walkable geometry and no settings is built with these defaults.
#include <string>

#include "engine/base/Component.h"

namespace hb {

// A setting a build cannot honour: its name and why ("cellSize is 0.01: ...").
struct NavSettingProblem {
    std::string field;
    std::string message;
};

// The values, apart from the component, so the world can keep its own copy.
struct NavMeshConfig {
    float cellSize = 0.3f;     // metres, across
    float cellHeight = 0.2f;   // metres, up
    float agentRadius = 0.5f;  // metres; the mesh keeps this far from walls
    float agentHeight = 2.0f;  // metres of headroom
    float agentMaxClimb = 0.4f;   // metres; higher steps are walls
    float agentMaxSlope = 45.0f;  // degrees
    int tileSize = 48;            // cells along a tile's side
    // Cost per metre of crossing each area (walkable, flyers-only).
    float walkableCost = 1.0f;
    float flyersOnlyCost = 1.0f;

    int maxAgents = 512;
    int maxObstacles = 256;
    // Path requests waiting at once; further ones wait in their agents until there is room.
    int pathQueueSize = 512;
    // Search iterations the planner spends per frame, over all requests.
    int iterationsPerUpdate = 4096;
    // Nodes of one search; a path needing more ends partial.
    int maxSearchNodes = 2048;
    // Tiles rebuilt per frame after obstacles change.
    int maxTileRebuildsPerFrame = 32;

    // The first setting outside what a build can honour, or an empty field when every
    // one is within its range (docs/CONTENT.md lists them).
    [[nodiscard]] NavSettingProblem Problem() const;
};

class NavMeshSettings final : public Component, public NavMeshConfig {
};

}  // namespace hb
