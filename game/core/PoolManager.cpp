#include "game/core/PoolManager.h"

#include <unordered_set>

#include "engine/base/Errors.h"
#include "engine/content/TypeRegistry.h"

namespace hb {

HB_REGISTER(PoolManager) {
    type.Base<Component>();
    type.Field("poolables", &PoolManager::poolables);
}

void PoolManager::OnStart() {
    // Pools made on demand before this first frame stay: copies already handed out
    // point at them. A template listed twice is refused like a second key of a map.
    std::unordered_set<ObjectHandle, HandleHash> listed;
    for (const Ref<Poolable>& entry : poolables) {
        Poolable* poolableTemplate = entry.Get();
        if (!poolableTemplate) continue;
        const ObjectHandle key = poolableTemplate->Handle();
        if (!listed.insert(key).second)
            throw ArgumentError("An item with the same key has already been added. Key: " + poolableTemplate->ToString(),
                                "key");
        if (m_Pools.count(key) == 0) m_Pools.emplace(key, MakePool(*poolableTemplate));
    }
}

Poolable* PoolManager::GetPoolable(Poolable& poolableTemplate) {
    auto it = m_Pools.find(poolableTemplate.Handle());
    if (it == m_Pools.end()) it = m_Pools.emplace(poolableTemplate.Handle(), MakePool(poolableTemplate)).first;
    std::shared_ptr<TemplatePool> from = it->second;
    Poolable* item = from->Get();
    item->pool = from;
    return item;
}

void PoolManager::ReturnPoolable(Poolable& poolable) {
    std::shared_ptr<Pool<Poolable*>> from = poolable.pool.lock();
    if (!from) throw InvalidOperationError("'" + poolable.ToString() + "' did not come from a pool");
    from->Return(&poolable);
}

Poolable* PoolManager::PoolableOf(const SceneObject& object) {
    const ObjectHandle handle = object.Handle();
    if (handle.index < m_Held.size()) {
        const HeldPoolable& held = m_Held[handle.index];
        // A component is never added in front of one found, so while the one found lives
        // and is not being destroyed it is still the first.
        if (held.object == handle)
            if (Poolable* poolable = held.poolable.Get(); poolable && !poolable->IsPendingDestroy()) return poolable;
    }
    Poolable* poolable = object.GetComponent<Poolable>();
    if (!poolable) return nullptr;
    if (handle.index >= m_Held.size()) m_Held.resize(handle.index + 1);
    m_Held[handle.index] = {handle, Ref<Poolable>(poolable)};
    return poolable;
}

PoolManager::TemplatePool* PoolManager::FindPool(const Poolable& poolableTemplate) const {
    auto it = m_Pools.find(poolableTemplate.Handle());
    return it == m_Pools.end() ? nullptr : it->second.get();
}

size_t PoolManager::PooledCount() const noexcept {
    size_t count = 0;
    for (const auto& [key, pool] : m_Pools) count += pool->AllItems().size();
    return count;
}

void PoolManager::ForEachPool(const std::function<void(TemplatePool&)>& visit) {
    // A visit may grow a pool, and a new copy may ask for a pool of its own.
    std::vector<std::shared_ptr<TemplatePool>> pools;
    pools.reserve(m_Pools.size());
    for (const auto& [key, pool] : m_Pools) pools.push_back(pool);
    for (const auto& pool : pools) visit(*pool);
}

std::shared_ptr<PoolManager::TemplatePool> PoolManager::MakePool(Poolable& poolableTemplate) {
    return std::make_shared<TemplatePool>(
        poolableTemplate, [this](Poolable*& copy) { Initialize(copy); }, nullptr, poolableTemplate.initialPoolCapacity);
}

// Copies leave this object and come back all battle long, and effects are attached to them
// while they are out (a slow visual on an enemy, its slower): room for every copy here at
// once and for a few attachments on each, made with the copy, so moving them about in a
// warm battle allocates nothing.
void PoolManager::Initialize(Poolable*& copy) {
    SceneObject& object = copy->Owner();
    object.ReserveChildren(object.ChildCount() + k_AttachmentRoom);
    object.ReserveComponents(static_cast<int>(object.Components().size()) + k_AttachmentRoom);
    Owner().ReserveChildren(static_cast<int>(PooledCount()) + 1);
    object.SetParent(&Owner(), false);
}

}  // namespace hb
