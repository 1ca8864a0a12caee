#pragma once
// The scene's pools, one per poolable template, reached as PoolManager::instance().
// Copies wait as children of the manager's object and go with it at the end of the scene.
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/content/Reflect.h"
#include "game/core/AutoComponentTemplatePool.h"
#include "game/core/Poolable.h"
#include "game/core/Singleton.h"

namespace hb {

class PoolManager : public Singleton<PoolManager> {
    HB_REFLECT(PoolManager)

public:
    using TemplatePool = AutoComponentTemplatePool<Poolable>;

    std::vector<Ref<Poolable>> poolables;  // templates pooled in advance

    // A copy from the template's pool, which is made on first use with the template's
    // initialPoolCapacity; the copy's `pool` names that pool.
    Poolable* GetPoolable(Poolable& poolableTemplate);
    // Back into the pool that handed it out.
    void ReturnPoolable(Poolable& poolable);

    // The object's Poolable, as `GetComponent<Poolable>` finds it. Templates and copies go
    // through here at every spawn and return: the one found is held per object, so the
    // component list is searched once per object rather than at every call.
    [[nodiscard]] Poolable* PoolableOf(const SceneObject& object);

    // The pool of a template, or null.
    [[nodiscard]] TemplatePool* FindPool(const Poolable& poolableTemplate) const;
    // Copies made by all the pools together, handed out or not; it stops rising once
    // every pool has reached its working size.
    [[nodiscard]] size_t PooledCount() const noexcept;
    // Every pool that exists when the call begins, in no particular order.
    void ForEachPool(const std::function<void(TemplatePool&)>& visit);

protected:
    // Pools the listed templates; one listed twice is an argument error.
    void OnStart() override;

private:
    struct HandleHash {
        size_t operator()(const ObjectHandle& h) const noexcept {
            return std::hash<uint64_t>{}((uint64_t(h.index) << 32) | h.generation);
        }
    };
    std::shared_ptr<TemplatePool> MakePool(Poolable& poolableTemplate);
    void Initialize(Poolable*& copy);

    static constexpr int k_AttachmentRoom = 2;

    struct HeldPoolable {
        ObjectHandle object;
        Ref<Poolable> poolable;
    };
    // Indexed by the object's slot in the liveness table: the handle tells a later object in
    // the same slot apart.
    std::vector<HeldPoolable> m_Held;

    // Keyed by the template's handle: a destroyed template's slot never names a new one.
    std::unordered_map<ObjectHandle, std::shared_ptr<TemplatePool>, HandleHash> m_Pools;
};

}  // namespace hb
