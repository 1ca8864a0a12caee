/*
 * Shows lists of copied materials on a renderer and puts the earlier materials back at teardown.
 * The first mix only runs the set-up: it records the renderer's slots, clones them as defaults and
 * builds one list of clones per clip; later mixes just pick the list to show. The mixer behaviour
 * owns the clones while the clips hold raw pointers to them, so both are dropped together.
 */
#include "game/timeline/MaterialSwitcher.h"

#include <nlohmann/json.hpp>

#include "engine/content/PolymorphicField.h"
#include "engine/content/TypeRegistry.h"

namespace hb {

HB_REGISTER(MaterialIndexPair) {
    type.Field("materialIndexToReplace", &MaterialIndexPair::materialIndexToReplace);
    type.Field("replacementMaterial", &MaterialIndexPair::replacementMaterial);
}
HB_REGISTER(MaterialSwitcherBehaviour) { type.Field("materialIndexPairs", &MaterialSwitcherBehaviour::materialIndexPairs); }
HB_REGISTER(MaterialSwitcherClip) {
    type.Base<TrackClip>();
    MaterialSwitcherClip::RegisterTemplate(type);
}
HB_REGISTER_KIND(TimelineTrack, MaterialSwitcherTrack) {
    type.Base<TimelineTrack>();
    MaterialSwitcherTrack::RegisterClips(type);
}

namespace {

// Gives borrowed pointers in slot order. They are valid only while the owning copies live, so none
// may be used after FreeCopies.
std::vector<Material*> Views(const std::vector<std::unique_ptr<Material>>& copies) {
    std::vector<Material*> out;
    for (const auto& copy : copies) out.push_back(copy.get());
    return out;
}

}  // namespace

bool MaterialSwitcherMixerBehaviour::BuildClipList(MaterialSwitcherBehaviour& clip, Copies& out) const {
    // The defaults hold one entry per renderer slot, so Setup has to fill them before it calls
    // this.
    const int slots = static_cast<int>(m_Defaults.size());
    // Slots the clip does not replace copy what the renderer had, as the defaults do.
    std::vector<const Material*> chosen;
    for (const Ref<Material>& material : m_MaterialsBefore)
        chosen.push_back(material ? material.Get() : &Material::Default());
    for (const MaterialIndexPair& pair : clip.materialIndexPairs) {
        const Material* replacement = pair.replacementMaterial.Get();
        // With 3 slots the valid indices are 0 to 2; a pair naming 3 or -1 rejects the clip before
        // any clone is made for it.
        if (!replacement || pair.materialIndexToReplace < 0 || pair.materialIndexToReplace >= slots) return false;
        // Pairs apply in order, so of two naming the same slot the last one stays.
        chosen[static_cast<size_t>(pair.materialIndexToReplace)] = replacement;
    }
    for (const Material* material : chosen) out.push_back(material->Clone());
    clip.materials = Views(out);
    clip.setupCorrectly = true;
    return true;
}

bool MaterialSwitcherMixerBehaviour::Setup(Renderer& renderer) {
    m_MaterialsBefore.clear();
    m_SlotsHeld.clear();
    for (Material* material : renderer.SharedMaterials()) {
        m_MaterialsBefore.emplace_back(material);
        m_SlotsHeld.push_back(material != nullptr);
    }
    for (Material* material : renderer.SharedMaterials())
        m_Defaults.push_back((material ? *material : Material::Default()).Clone());
    m_ClipCopies.resize(static_cast<size_t>(m_InputCount));
    for (int i = 0; i < m_InputCount; ++i)
        if (!BuildClipList(BehaviourAt(i), m_ClipCopies[static_cast<size_t>(i)])) {
            // One bad clip undoes the whole track, including the lists already built for earlier
            // clips.
            FreeCopies();
            return false;
        }
    m_Renderer = &renderer;
    return true;
}

void MaterialSwitcherMixerBehaviour::FreeCopies() {
    for (int i = 0; i < InputCount(); ++i) {
        // The raw pointers go first, before the copies they point at are destroyed below.
        BehaviourAt(i).materials.clear();
        BehaviourAt(i).setupCorrectly = false;
    }
    m_ClipCopies.clear();
    m_Defaults.clear();
}

void MaterialSwitcherMixerBehaviour::Mix(Renderer& renderer) {
    if (!m_SetupDone) {
        // The frame of the set-up shows nothing yet; the switch starts with the next one.
        m_SetupDone = Setup(renderer);
        return;
    }
    const std::vector<Material*>* shown = nullptr;
    for (int i = 0; i < InputCount(); ++i) {
        const MaterialSwitcherBehaviour& clip = BehaviourAt(i);
        // There is no early exit, so weights 0.7 and 0.3 show the second clip's list in full;
        // materials are switched, not blended.
        if (Input(i).weight > 0 && clip.setupCorrectly) shown = &clip.materials;
    }
    const std::vector<Material*> defaults = Views(m_Defaults);
    renderer.SetSharedMaterials(shown ? *shown : defaults);
}

void MaterialSwitcherMixerBehaviour::OnDestroyed() {
    if (!m_SetupDone) return;
    if (Renderer* renderer = m_Renderer.Get()) {
        std::vector<Material*> before;
        std::vector<int> lost;  // copies the renderer had made for itself, freed by the switch
        for (size_t i = 0; i < m_MaterialsBefore.size(); ++i) {
            Material* material = m_MaterialsBefore[i].Get();
            // An empty reference in a slot that once held a material means the material has been
            // freed. The default clone, made from it during the set-up, stands in. A slot that was
            // empty from the start stays empty.
            if (!material && m_SlotsHeld[i] && i < m_Defaults.size()) {
                material = m_Defaults[i].get();
                lost.push_back(static_cast<int>(i));
            }
            before.push_back(material);
        }
        renderer->SetSharedMaterials(before);
        for (int slot : lost) (void)renderer->GetMaterial(slot);
    }
    FreeCopies();
    m_SetupDone = false;
}

}  // namespace hb
