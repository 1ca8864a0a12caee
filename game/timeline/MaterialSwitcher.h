#pragma once
// Swaps materials of a renderer while a clip plays: each clip names slots and the
// material that replaces each. Before the first switch the renderer's materials are
// recorded and every clip gets its own list of copies; a clip naming a slot the renderer
// does not have, or no replacement, spoils the set-up and the renderer is left alone (the
// copies go at once). The last weighted clip's list shows; with none, copies of the
// renderer's own materials. The renderer gets its materials back when the timeline is
// taken down.
#include <memory>
#include <vector>

#include "engine/graphics/Renderer.h"
#include "engine/timeline/TimelineTrack.h"

namespace hb {

struct MaterialIndexPair {
    int materialIndexToReplace = 0;
    Ref<Material> replacementMaterial;
};

class MaterialSwitcherBehaviour : public ClipBehaviour {
public:
    std::vector<MaterialIndexPair> materialIndexPairs;
    std::vector<Material*> materials;  // run time: this clip's list, owned by the mixer
    bool setupCorrectly = false;
};

class MaterialSwitcherClip : public TrackClipOf<MaterialSwitcherBehaviour> {
public:
    [[nodiscard]] ClipOptions Options() const override { return ClipOptions::Extrapolation; }
};

class MaterialSwitcherMixerBehaviour : public TrackMixerOf<Renderer, MaterialSwitcherBehaviour> {
public:
    void OnCreated() override { m_InputCount = InputCount(); }
    void OnDestroyed() override;

protected:
    void Mix(Renderer& renderer) override;

private:
    using Copies = std::vector<std::unique_ptr<Material>>;
    [[nodiscard]] bool Setup(Renderer& renderer);
    [[nodiscard]] bool BuildClipList(MaterialSwitcherBehaviour& clip, Copies& out) const;
    void FreeCopies();

    int m_InputCount = 0;
    bool m_SetupDone = false;
    Ref<Renderer> m_Renderer;
    std::vector<Ref<Material>> m_MaterialsBefore;
    std::vector<bool> m_SlotsHeld;  // a slot that held a material before (its Ref may empty)
    Copies m_Defaults;
    std::vector<Copies> m_ClipCopies;
};

class MaterialSwitcherTrack : public TimelineTrackOf<MaterialSwitcherClip, MaterialSwitcherMixerBehaviour> {};

}  // namespace hb
