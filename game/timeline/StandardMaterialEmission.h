#pragma once
// Makes one material of a renderer glow: the renderer gets its own copy of the material
// in the clips' slot and the copy's emission colour blends the clips' colours with the
// copy's own. All clips must name the same slot, and a slot the renderer has; otherwise
// every clip is marked as mismatched and the renderer is left alone. When playback stops
// the renderer gets its materials back and the copy goes.
#include <vector>

#include "engine/graphics/Renderer.h"
#include "engine/timeline/TimelineTrack.h"

namespace hb {

class StandardMaterialEmissionBehaviour : public ClipBehaviour {
public:
    int materialIndex = 0;
    Color color{0, 0, 0, 0};
    bool materialIndicesMatch = true;
};

class StandardMaterialEmissionClip : public TrackClipOf<StandardMaterialEmissionBehaviour> {};

class StandardMaterialEmissionMixerBehaviour : public TrackMixerOf<Renderer, StandardMaterialEmissionBehaviour> {
public:
    void OnPlaybackStopped() override;

protected:
    void Mix(Renderer& renderer) override;

private:
    [[nodiscard]] bool CheckIndices(const Renderer& renderer);

    bool m_FirstFrameHappened = false;
    bool m_IndicesMatch = true;
    int m_MaterialIndex = 0;
    Ref<Renderer> m_Renderer;
    std::vector<Ref<Material>> m_MaterialsBefore;
    Ref<Material> m_Copy;
    Color m_DefaultColor;
};

class StandardMaterialEmissionTrack
    : public TimelineTrackOf<StandardMaterialEmissionClip, StandardMaterialEmissionMixerBehaviour> {};

}  // namespace hb
