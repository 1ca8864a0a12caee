/*
 * Keeps a renderer's material slots and the private copies made for them. The slots only refer to
 * materials, while m_Copies owns the clones, so a slot may point at a shared asset or at one of
 * this renderer's own copies. GetMaterial turns the first kind into the second, and the setters
 * change the slots first and then drop the copies that lost their last slot.
 */
#include "engine/graphics/Renderer.h"

#include <algorithm>
#include <string>

#include "engine/base/Errors.h"
#include "engine/content/TypeRegistry.h"

namespace hb {

HB_REGISTER(Renderer) {
    type.Base<Component>();
    type.Field("materials", &Renderer::m_Materials);
    type.Field("castShadows", &Renderer::castShadows);
}

Renderer::~Renderer() = default;

void Renderer::OnDestroy() {
    // Slots go before the copies they may refer to.
    m_Materials.clear();
    m_Copies.clear();
}

Material* Renderer::SharedMaterial(int index) const {
    if (index < 0 || index >= MaterialCount()) return nullptr;
    return m_Materials[static_cast<size_t>(index)].Get();
}

std::vector<Material*> Renderer::SharedMaterials() const {
    std::vector<Material*> out;
    out.reserve(m_Materials.size());
    for (const auto& m : m_Materials) out.push_back(m.Get());
    return out;
}

void Renderer::CheckIndex(int index, const char* operation) {
    // Only index 0 on an empty list grows it, by one empty slot; index 1 there still throws.
    if (index == 0 && m_Materials.empty()) {
        m_Materials.emplace_back();
        return;
    }
    if (index < 0 || index >= MaterialCount())
        throw IndexOutOfRangeError(std::string(operation) + ": material index " + std::to_string(index) +
                                   " is outside the renderer's " + std::to_string(MaterialCount()) + " slots");
}

void Renderer::SetSharedMaterial(int index, Material* material) {
    CheckIndex(index, "SetSharedMaterial");
    m_Materials[static_cast<size_t>(index)] = material;
    FreeUnusedCopies();
}

void Renderer::SetSharedMaterials(const std::vector<Material*>& materials) {
    m_Materials.assign(materials.begin(), materials.end());
    FreeUnusedCopies();
}

// Compares addresses, so a copy owned by another renderer counts as shared here and GetMaterial
// clones it again.
bool Renderer::HasOwnCopy(int index) const {
    Material* m = SharedMaterial(index);
    return m && std::any_of(m_Copies.begin(), m_Copies.end(), [m](const auto& c) { return c.get() == m; });
}

Material& Renderer::GetMaterial(int index) {
    CheckIndex(index, "GetMaterial");
    if (HasOwnCopy(index)) return *SharedMaterial(index);
    const Material* source = SharedMaterial(index);
    std::unique_ptr<Material> copy = source ? source->Clone() : Material::Default().Clone();
    Material& ref = *copy;
    m_Copies.push_back(std::move(copy));
    m_Materials[static_cast<size_t>(index)] = &ref;
    return ref;
}

std::vector<Material*> Renderer::GetMaterials() {
    std::vector<Material*> out;
    out.reserve(static_cast<size_t>(MaterialCount()));
    for (int i = 0; i < MaterialCount(); ++i) out.push_back(&GetMaterial(i));
    return out;
}

// Must run after the slots are written: a copy moved to another slot, or set again in its own, is
// still found and survives.
void Renderer::FreeUnusedCopies() {
    std::erase_if(m_Copies, [this](const std::unique_ptr<Material>& copy) {
        return std::none_of(m_Materials.begin(), m_Materials.end(),
                            [&](const Ref<Material>& slot) { return slot.Unchecked() == copy.get(); });
    });
}

}  // namespace hb
