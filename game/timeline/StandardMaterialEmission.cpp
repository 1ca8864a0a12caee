/*
 * Blends clip colours into the emission of a material copy made for one renderer slot. The first
 * mix checks the clips' slots, records the renderer's materials and takes the copy; later mixes
 * only write the blend to it. Stopping undoes this, so the next playback makes a new copy.
 * m_IndicesMatch works as a latch: once the check fails, this mixer stays idle.
 */
#include "game/timeline/StandardMaterialEmission.h"

#include <nlohmann/json.hpp>

#include "engine/content/PolymorphicField.h"
#include "engine/content/TypeRegistry.h"
#include "game/timeline/TrackBlend.h"

namespace hb {

HB_REGISTER(StandardMaterialEmissionBehaviour) {
    type.Field("materialIndex", &StandardMaterialEmissionBehaviour::materialIndex);
    type.Field("color", &StandardMaterialEmissionBehaviour::color);
    type.Field("materialIndicesMatch", &StandardMaterialEmissionBehaviour::materialIndicesMatch);
}
HB_REGISTER(StandardMaterialEmissionClip) {
    type.Base<TrackClip>();
    StandardMaterialEmissionClip::RegisterTemplate(type);
}
HB_REGISTER_KIND(TimelineTrack, StandardMaterialEmissionTrack) {
    type.Base<TimelineTrack>();
    StandardMaterialEmissionTrack::RegisterClips(type);
}

bool StandardMaterialEmissionMixerBehaviour::CheckIndices(const Renderer& renderer) {
    if (InputCount() == 0) return false;
    m_MaterialIndex = BehaviourAt(0).materialIndex;
    // A slot the renderer does not have names no material: the same as clips that disagree.
    bool match = m_MaterialIndex >= 0 && m_MaterialIndex < renderer.MaterialCount();
    // The first clip sets the slot and the rest are compared with it: slots 1, 1, 2 fail at the
    // third clip, and then all three are marked.
    for (int i = 1; i < InputCount() && match; ++i) match = BehaviourAt(i).materialIndex == m_MaterialIndex;
    if (!match)
        for (int i = 0; i < InputCount(); ++i) BehaviourAt(i).materialIndicesMatch = false;
    return match;
}

void StandardMaterialEmissionMixerBehaviour::Mix(Renderer& renderer) {
    if (!m_IndicesMatch) return;
    if (!m_FirstFrameHappened) {
        m_IndicesMatch = CheckIndices(renderer);
        if (!m_IndicesMatch) return;
        m_Renderer = &renderer;
        m_MaterialsBefore.clear();
        // The list has to be taken before GetMaterial puts the copy in the slot; afterwards it
        // would hold the copy in place of the original.
        for (Material* material : renderer.SharedMaterials()) m_MaterialsBefore.emplace_back(material);
        Material& copy = renderer.GetMaterial(m_MaterialIndex);
        m_Copy = &copy;
        m_DefaultColor = copy.emissionColor;
        m_FirstFrameHappened = true;
    }
    Material* copy = m_Copy.Get();
    if (!copy) return;
    WeightedBlend<Color> color;
    for (int i = 0; i < InputCount(); ++i) color.Add(Input(i).weight, BehaviourAt(i).color);
    // Blending from the recorded colour keeps the previous frame's result out of this one.
    copy->emissionColor = color.With(m_DefaultColor);
}

void StandardMaterialEmissionMixerBehaviour::OnPlaybackStopped() {
    if (!m_FirstFrameHappened) return;
    // The colour goes back while the copy still exists; restoring the slots below can free it.
    if (Material* copy = m_Copy.Get()) copy->emissionColor = m_DefaultColor;
    if (Renderer* renderer = m_Renderer.Get()) {
        std::vector<Material*> before;
        for (const Ref<Material>& material : m_MaterialsBefore) before.push_back(material.Get());
        // The renderer frees its copy once no slot holds it.
        renderer->SetSharedMaterials(before);
    }
    m_Copy = nullptr;
    m_MaterialsBefore.clear();
    m_FirstFrameHappened = false;
}

}  // namespace hb
