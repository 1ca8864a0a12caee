/*
 * Scales an agent's speed by a slow factor and gives the speed back when the last source leaves or
 * the agent is removed. Initialize adds a source, RemoveSlow takes one away, and both RemoveSlow
 * and the agent's removed event lead to ResetAgent, which m_Reset limits to one run. The
 * component's memory and its effect list are recycled separately, through SpareBlocks and a
 * per-thread EffectLists.
 */
#include "game/battle/agents/AgentSlower.h"

#include <algorithm>
#include <new>

#include "engine/base/SpareBlocks.h"
#include "engine/base/Transform.h"
#include "engine/content/TypeRegistry.h"
#include "engine/nav/PathAgent.h"
#include "engine/scene/Engine.h"
#include "game/core/Poolable.h"

namespace hb {

HB_REGISTER(AgentEffect) { type.Base<Component>(); }
HB_REGISTER(AgentSlower) { type.Base<AgentEffect>(); }

namespace {

// Emptied effect lists, per thread, each with room for a crowd of slow fields. They are made
// in batches like the slowers' memory (SpareBlocks), so a new high of slowed enemies in a
// warm battle allocates nothing, and there is always room to hand one back.
struct EffectLists {
    static constexpr size_t k_FirstBatch = 16;
    static constexpr size_t k_Room = 8;

    std::vector<std::vector<float>> spare;
    size_t made = 0;

    std::vector<float> Take() {
        if (spare.empty()) {
            // Grows by half of what exists, but at least 16: the total runs 16, 32, 48, 72. The
            // reserve covers every list made so far, not just the new batch.
            const size_t batch = std::max(k_FirstBatch, made / 2);
            spare.reserve(made + batch);
            for (size_t i = 0; i < batch; ++i) spare.emplace_back().reserve(k_Room);
            made += batch;
        }
        std::vector<float> list = std::move(spare.back());
        spare.pop_back();
        return list;
    }
    ~EffectLists();
};

thread_local bool t_ListsGone = false;  // trivially destroyed, so readable to the very end

EffectLists::~EffectLists() { t_ListsGone = true; }

EffectLists& Lists() {
    thread_local EffectLists lists;
    return lists;
}

}  // namespace

void* AgentSlower::operator new(std::size_t size) {
    // A derived class of another size goes to the plain heap. The delete below repeats this test,
    // so a block returns to where it came from.
    if (size == sizeof(AgentSlower)) return SpareBlocks<AgentSlower>::Take();
    return ::operator new(size);
}

void AgentSlower::operator delete(void* memory, std::size_t size) noexcept {
    if (size == sizeof(AgentSlower)) SpareBlocks<AgentSlower>::Give(memory);
    else ::operator delete(memory);
}

AgentSlower::AgentSlower() {
    // Once this thread's spare lists are destroyed, the member stays an ordinary empty vector.
    if (!t_ListsGone) m_CurrentEffects = Lists().Take();
}

AgentSlower::~AgentSlower() {
    if (t_ListsGone || m_CurrentEffects.capacity() == 0) return;
    // Clearing keeps the capacity, which is what makes the list worth handing back.
    m_CurrentEffects.clear();
    try {
        // Growing the spare vector can throw, and a destructor must not let that out; the list is
        // then simply freed with the member.
        Lists().spare.push_back(std::move(m_CurrentEffects));
    } catch (const std::bad_alloc&) {
    }
}

void AgentEffect::OnCreate() { m_Agent = GetComponent<Agent>(); }

void AgentSlower::Initialize(float slowFactor, SceneObject* slowFxTemplate, Vector3 position, float scale) {
    Agent* slowed = m_Agent.Get();
    // After ResetAgent the component is already due for destruction and takes no new source.
    if (!slowed || m_Reset) return;
    m_CurrentEffects.push_back(slowFactor);
    // The factor applies to the original speed, so sources do not multiply: speed 4 with 0.5 and
    // 0.8 gives 2, not 1.6.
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
    // Matches by exact equality, so the caller must pass the same value it added. Of two equal
    // factors only one is erased.
    auto it = std::find(m_CurrentEffects.begin(), m_CurrentEffects.end(), slowFactor);
    if (it != m_CurrentEffects.end()) m_CurrentEffects.erase(it);
    if (m_CurrentEffects.empty()) ResetAgent();
}

void AgentSlower::OnRemoved(DamageableBehaviour* /*removed*/) { ResetAgent(); }

// Clearing m_Subscribed makes a second call do nothing, as when OnDestroy follows ResetAgent.
void AgentSlower::Unsubscribe() {
    if (Agent* subscribed = m_Subscribed.Get()) subscribed->removed.Unsubscribe(this, &AgentSlower::OnRemoved);
    m_Subscribed = nullptr;
}

void AgentSlower::ResetAgent() {
    if (m_Reset) return;
    m_Reset = true;
    Unsubscribe();
    m_CurrentEffects.clear();
    if (Agent* slowed = m_Agent.Get())
        if (PathAgent* nav = slowed->navMeshNavMeshAgent()) nav->speed = slowed->originalMovementSpeed();
    if (SceneObject* fx = m_SlowFx.Get()) {
        fx->GetTransform().SetLocalScale(Vector3{1});
        Poolable::TryPool(*fx);
    }
    m_SlowFx = nullptr;
    Engine::Current().Destroy(this);
}

void AgentSlower::OnDestroy() { Unsubscribe(); }

}  // namespace hb
