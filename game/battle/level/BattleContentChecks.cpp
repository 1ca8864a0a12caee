// What the validator refuses in battle content beyond what fields can tell alone: forks
// that lead nowhere or weigh nothing, a battle without waves, income that runs
// backwards, and spawns without an enemy or a place to appear.
#include <cmath>

#include "engine/base/SceneObject.h"
#include "engine/content/ContentChecks.h"
#include "engine/content/TypeRegistry.h"
#include "game/battle/agents/AgentConfiguration.h"
#include "game/battle/nodes/AreaMeshCreator.h"
#include "game/battle/level/LevelManager.h"
#include "game/battle/nodes/Node.h"
#include "game/battle/nodes/NodeSelector.h"
#include "game/battle/level/RandomAudioSource.h"
#include "game/battle/waves/Wave.h"
#include "game/battle/waves/WaveManager.h"

namespace hb {

HB_CONTENT_CHECK(NodeSelector, selector, report) {
    // An empty list gives one problem for the whole field; unset entries are reported one by one
    // with their index, so a single run shows them all.
    if (selector.linkedNodes.empty()) report.Problem("linkedNodes", "a node selector needs at least one linked node");
    for (size_t i = 0; i < selector.linkedNodes.size(); ++i)
        if (!selector.linkedNodes[i]) report.Problem(IndexedName("linkedNodes", i), "no node is set");
}

HB_CONTENT_CHECK(RandomNodeSelector, selector, report) {
    // An empty list is left to the NodeSelector check, which has its own message. Weights 0 and 0
    // are refused here, 0 and 3 pass.
    if (!selector.linkedNodes.empty() && selector.TotalLinkedNodeWeights() <= 0)
        report.Problem("linkedNodes", "the weights of the linked nodes sum to 0: no node could ever be chosen");
}

HB_CONTENT_CHECK(Node, node, report) {
    // Zero is allowed for a single node; only a fork whose weights sum to nothing is refused.
    if (node.weight < 0) report.Problem("weight", "a node's weight cannot be negative");
}

HB_CONTENT_CHECK(AreaMeshCreator, area, report) {
    const MeshObject& mesh = area.meshObject;
    // Tested first because the tolerance below is a share of this area and means nothing at zero
    // or less. One part in a thousand is allowed: an area of 200 may differ from the sum by 0.2.
    if (mesh.completeArea <= 0) report.Problem("meshObject.completeArea", "an area needs triangles with a positive area");
    else if (std::fabs(mesh.completeArea - mesh.SumOfAreas()) > 1e-3f * mesh.completeArea)
        report.Problem("meshObject.completeArea", "does not equal the sum of the triangles' areas");
    for (size_t i = 0; i < mesh.triangles.size(); ++i) {
        const Triangle& t = mesh.triangles[i];
        // The tolerance never drops below 0.001, so rounding does not fail tiny triangles: an area
        // of 50 may be off by 0.05, an area of 0.2 by 0.001.
        if (std::fabs(t.area - Triangle::HeronArea(t.v0, t.v1, t.v2)) > 1e-3f * std::max(t.area, 1.0f))
            report.Problem(JoinText({IndexedName("meshObject.triangles", i), ".area"}), "does not match the triangle's corners");
    }
}

HB_CONTENT_CHECK(LevelManager, level, report) {
    // LevelManager looks for the WaveManager on its own object only. Without one, pressing start
    // would enter SpawningEnemies with no waves to run.
    if (!level.Owner().GetComponent<WaveManager>())
        report.Problem("", "a level manager needs a WaveManager on the same object");
    if (level.currencyGainer.constantCurrencyGainRate < 0)
        report.Problem("currencyGainer.constantCurrencyGainRate", "the gain rate cannot be negative");
    // An unset base is still counted by LevelManager but can never die, so the bases left would
    // never reach 0 and the battle could not be lost.
    for (size_t i = 0; i < level.homeBases.size(); ++i)
        if (!level.homeBases[i]) report.Problem(IndexedName("homeBases", i), "no home base is set");
}

HB_CONTENT_CHECK(WaveManager, manager, report) {
    for (size_t i = 0; i < manager.waves.size(); ++i)
        if (!manager.waves[i]) report.Problem(IndexedName("waves", i), "no wave is set");
}

HB_CONTENT_CHECK(Wave, wave, report) {
    for (size_t i = 0; i < wave.spawnInstructions.size(); ++i) {
        const SpawnInstruction& instruction = wave.spawnInstructions[i];
        // The common start of both paths; the two fields are tested separately, so an entry
        // lacking both gives two problems.
        const std::string at = IndexedName("spawnInstructions", i);
        if (!instruction.agentConfiguration) report.Problem(JoinText({at, ".agentConfiguration"}), "no enemy kind is set");
        if (!instruction.startingNode) report.Problem(JoinText({at, ".startingNode"}), "no starting node is set");
    }
}

HB_CONTENT_CHECK(AgentConfiguration, kind, report) {
    if (!kind.agentTemplate) report.Problem("agentTemplate", "no agent template is set");
}

HB_CONTENT_CHECK(RandomAudioSource, source, report) {
    // The sum is tested apart from the single weights: -1 and 3 report only the negative weight, 0
    // and 0 only the sum. A source with no clips at all passes.
    int32_t sum = 0;
    for (size_t i = 0; i < source.clips.weightedItems.size(); ++i) {
        const WeightedAudioClip& item = source.clips.weightedItems[i];
        if (!item.clip) report.Problem(JoinText({IndexedName("clips.weightedItems", i), ".clip"}), "no sound is set");
        if (item.weight < 0) report.Problem(JoinText({IndexedName("clips.weightedItems", i), ".weight"}), "a weight cannot be negative");
        sum += item.weight;
    }
    if (!source.clips.weightedItems.empty() && sum <= 0)
        report.Problem("clips.weightedItems", "the weights sum to 0: no sound could ever be chosen");
}

}  // namespace hb
