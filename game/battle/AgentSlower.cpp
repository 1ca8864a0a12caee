/*
 * Slows one agent: each slow factor handed to Initialize joins a list, and the speed is set from
 * the smallest factor held. Releasing the last factor and the agent's `removed` event both end in
 * ResetAgent, which does its work once: it restores the speed, returns the effect object to its
 * pool and destroys the component. Memory blocks and factor lists are recycled through a store
 * kept per thread.
 */
#include "game/battle/AgentSlower.h"

#include <algorithm>
#include <new>

#include "engine/base/Transform.h"
#include "engine/content/TypeRegistry.h"
#include "engine/nav/PathAgent.h"
#include "engine/scene/Engine.h"
#include "game/core/Poolable.h"

namespace hb {

HB_REGISTER(AgentEffect) { type.Base<Component>(); }
HB_REGISTER(AgentSlower) { type.Base<AgentEffect>(); }

namespace {

// Freed slowers' memory and emptied effect lists, per thread. At most as many as were
// ever alive at once, so a warm battle allocates nothing when enemies are slowed again.
struct SlowerStore {
    std::vector<void*> blocks;
    std::vector<std::vector<float>> effectLists;
    ~SlowerStore();
};

thread_local bool t_StoreGone = false;  // trivially destroyed, so readable to the very end

SlowerStore::~SlowerStore() {
    for (void* block : blocks) ::operator delete(block);
    t_StoreGone = true;
}

SlowerStore& Store() {
    thread_local SlowerStore store;
    return store;
}

}  // namespace

// Only requests of exactly this class's size reuse a block; a larger derived class goes to the
// global heap. Testing t_StoreGone first keeps Store() from being used after its destructor ran.
void* AgentSlower::operator new(std::size_t size) {
    if (size == sizeof(AgentSlower) && !t_StoreGone && !Store().blocks.empty()) {
        void* block = Store().blocks.back();
        Store().blocks.pop_back();
        return block;
    }
    return ::operator new(size);
}

void AgentSlower::operator delete(void* memory, std::size_t size) noexcept {
    if (!memory) return;
    if (size == sizeof(AgentSlower) && !t_StoreGone) {
        // Growing the list can throw, and this function is noexcept, so the exception must end
        // here; the block then goes back to the heap.
        try {
            Store().blocks.push_back(memory);
            return;
        } catch (const std::bad_alloc&) {
        }
    }
    ::operator delete(memory);
}

AgentSlower::AgentSlower() {
    if (t_StoreGone || Store().effectLists.empty()) return;
    m_CurrentEffects = std::move(Store().effectLists.back());
    Store().effectLists.pop_back();
}

AgentSlower::~AgentSlower() {
    if (t_StoreGone || m_CurrentEffects.capacity() == 0) return;
    // Clearing keeps the capacity, which is what the next slower gains from taking over this list.
    m_CurrentEffects.clear();
    try {
        Store().effectLists.push_back(std::move(m_CurrentEffects));
    } catch (const std::bad_alloc&) {
    }
}

void AgentEffect::OnCreate() { m_Agent = GetComponent<Agent>(); }

void AgentSlower::Initialize(float slowFactor, SceneObject* slowFxTemplate, Vector3 position, float scale) {
    Agent* slowed = m_Agent.Get();
    if (!slowed || m_Reset) return;
    m_CurrentEffects.push_back(slowFactor);
    // Factors apply to the original speed and do not multiply: with 0.6 and 0.5 held and an
    // original speed of 10, the agent moves at 5.
    if (PathAgent* nav = slowed->navMeshNavMeshAgent())
        nav->speed = *std::min_element(m_CurrentEffects.begin(), m_CurrentEffects.end()) * slowed->originalMovementSpeed();
    if (!m_SlowFx && slowFxTemplate) {
        SceneObject& fx = Poolable::TryGetPoolable(*slowFxTemplate);
        fx.SetParent(&slowed->Owner(), false);
        fx.GetTransform().SetLocalPosition(position);
        fx.GetTransform().SetLocalScale(fx.GetTransform().LocalScale() * scale);
        m_SlowFx = &fx;
    }
    if (!m_Subscribed) {
        m_Subscribed = slowed;
        slowed->removed.Subscribe(this, &AgentSlower::OnRemoved);
    }
}

void AgentSlower::RemoveSlow(float slowFactor) {
    // Erases one matching entry, so two equal slows need two releases. The comparison is exact:
    // callers must pass the same number they gave to Initialize.
    auto it = std::find(m_CurrentEffects.begin(), m_CurrentEffects.end(), slowFactor);
    if (it != m_CurrentEffects.end()) m_CurrentEffects.erase(it);
    if (m_CurrentEffects.empty()) ResetAgent();
}

void AgentSlower::OnRemoved(DamageableBehaviour* /*removed*/) { ResetAgent(); }

void AgentSlower::Unsubscribe() {
    if (Agent* subscribed = m_Subscribed.Get()) subscribed->removed.Unsubscribe(this, &AgentSlower::OnRemoved);
    m_Subscribed = nullptr;
}

void AgentSlower::ResetAgent() {
    if (m_Reset) return;
    // Set before anything else, so a repeated call returns at once and Initialize accepts no
    // further slows.
    m_Reset = true;
    Unsubscribe();
    m_CurrentEffects.clear();
    if (Agent* slowed = m_Agent.Get())
        if (PathAgent* nav = slowed->navMeshNavMeshAgent()) nav->speed = slowed->originalMovementSpeed();
    if (SceneObject* fx = m_SlowFx.Get()) {
        // Initialize multiplies the scale it finds, so a pooled effect must go back at 1;
        // otherwise a scale of 1.5 would become 2.25 on the next use.
        fx->GetTransform().SetLocalScale(Vector3{1});
        Poolable::TryPool(*fx);
    }
    m_SlowFx = nullptr;
    Engine::Current().Destroy(this);
}

void AgentSlower::OnDestroy() { Unsubscribe(); }

}  // namespace hb
