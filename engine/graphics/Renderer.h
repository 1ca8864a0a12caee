#pragma once
// The base of everything that draws itself: a list of material slots, an enabled flag
// (the component's own) and the box it occupies in the world.
//
// Slots hold shared materials, usually data assets named in content. Code that wants to
// change how one renderer looks asks GetMaterial(i): the first call makes the renderer
// its own copy of that slot's material and puts the copy in the slot, so the asset and
// every other renderer are untouched. The renderer owns its copies and frees each one
// as soon as no slot holds it any more (a slot given another material, or the renderer
// destroyed); a Ref to a freed copy reads empty.
#include <memory>
#include <vector>

#include "engine/base/Component.h"
#include "engine/base/Ref.h"
#include "engine/content/Reflect.h"
#include "engine/graphics/Geometry.h"
#include "engine/graphics/Material.h"

namespace hb {

class Renderer : public Component {
public:
    HB_REFLECT(Renderer)
    ~Renderer() override;

    // Whether the sun's shadow maps see it. Off for what stands in the picture but not in
    // the world's light: UI stages, glows, markers on the ground.
    bool castShadows = true;

    [[nodiscard]] int MaterialCount() const noexcept { return static_cast<int>(m_Materials.size()); }

    // The material in slot `index` as it is, without copying; nullptr for an empty slot or
    // an index outside the list.
    [[nodiscard]] Material* SharedMaterial(int index = 0) const;
    [[nodiscard]] std::vector<Material*> SharedMaterials() const;
    // Puts `material` in slot `index`. A renderer without slots gets one for index 0;
    // other indices outside the list are an IndexOutOfRangeError.
    void SetSharedMaterial(int index, Material* material);
    void SetSharedMaterial(Material* material) { SetSharedMaterial(0, material); }
    // Replaces the whole list (its length too).
    void SetSharedMaterials(const std::vector<Material*>& materials);

    // This renderer's own copy of slot `index`, made on the first call (a copy of the
    // default material when the slot is empty). Same index rules as SetSharedMaterial.
    Material& GetMaterial(int index = 0);
    // Own copies of every slot.
    std::vector<Material*> GetMaterials();
    // True when slot `index` holds a copy this renderer made.
    [[nodiscard]] bool HasOwnCopy(int index) const;

    // The world-space box around what this renderer draws.
    [[nodiscard]] virtual Bounds WorldBounds() const = 0;

protected:
    Renderer() = default;
    void OnDestroy() override;

private:
    void CheckIndex(int index, const char* operation);
    void FreeUnusedCopies();

    std::vector<Ref<Material>> m_Materials;
    std::vector<std::unique_ptr<Material>> m_Copies;
};

}  // namespace hb
