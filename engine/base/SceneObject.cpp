/*
 * Keeps the object tree and its cached activity consistent. An object placed in a scene sits in
 * one owning list, its parent's children or its home's roots, and moving it means taking its
 * unique_ptr out of one list and putting it into another. SetActive and SetParent share one order:
 * remember the old hierarchy activity, change flags or links, refresh the cached answer downwards,
 * and only then let Lifecycle act on the difference.
 */
#include "engine/base/SceneObject.h"

#include <algorithm>

#include "engine/base/Lifecycle.h"
#include "engine/base/Log.h"
#include "engine/base/Transform.h"

namespace hb {

SceneObject::SceneObject(std::string objectName) : Object(std::move(objectName)) {
    auto transform = std::make_unique<Transform>();
    transform->m_Owner = this;
    // Set by hand because the Transform does not pass through AddComponent and so never reaches
    // Lifecycle::CreateAndEnable.
    transform->m_Created = true;
    m_Transform = transform.get();
    m_Components.push_back(std::move(transform));
}

SceneObject::~SceneObject() {
    // Children first, so that no child outlives the components it may point at.
    m_Children.clear();
    m_Components.clear();
}

// Reads the parent's cached flag, so a parent must be up to date before its children; the
// recursion therefore runs top down. It stops where the answer stays the same, since children
// depend on this object only through that flag.
void SceneObject::RefreshActivity() noexcept {
    bool now = m_ActiveSelf && !m_PendingDestroy && (!m_Parent || m_Parent->m_ActiveInHierarchy);
    if (now == m_ActiveInHierarchy) return;
    m_ActiveInHierarchy = now;
    for (auto& child : m_Children) child->RefreshActivity();
}

std::vector<std::unique_ptr<SceneObject>>* SceneObject::OwningList() const noexcept {
    if (m_Parent) return &m_Parent->m_Children;
    return m_Home ? &m_Home->m_Roots : nullptr;
}

void SceneObject::SetActive(bool active) {
    if (m_ActiveSelf == active) return;
    // Under an inactive parent both answers are false, so only the object's own flag changes and
    // Lifecycle is not called.
    bool was = ActiveInHierarchy();
    m_ActiveSelf = active;
    RefreshActivity();
    bool now = ActiveInHierarchy();
    if (was && !now) Lifecycle::Deactivate(*this);
    else if (!was && now) Lifecycle::Activate(*this);
}

SceneObject* SceneObject::Child(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return m_Children[static_cast<size_t>(index)].get();
}

int SceneObject::SiblingIndex() const {
    const auto* list = OwningList();
    if (!list) return -1;
    for (size_t i = 0; i < list->size(); ++i)
        if ((*list)[i].get() == this) return static_cast<int>(i);
    return -1;
}

void SceneObject::SetSiblingIndex(int index) {
    int from = SiblingIndex();
    if (from < 0) return;
    auto& list = *OwningList();
    index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    auto item = std::move(list[static_cast<size_t>(from)]);
    list.erase(list.begin() + from);
    // The index counts in the list after the removal. Moving A to 2 in A B C D leaves B C D, and
    // inserting before D gives B C A D, with A at 2.
    list.insert(list.begin() + index, std::move(item));
}

void SceneObject::SetHomeRecursive(SceneRoots* home) {
    m_Home = home;
    for (auto& child : m_Children) child->SetHomeRecursive(home);
}

void SceneObject::SetParent(SceneObject* parent, bool worldPositionStays) {
    // A destroyed object goes with its hierarchy; moving it out would leave it behind.
    if (parent == m_Parent || !IsAlive()) return;
    // A cycle would leave the objects owning each other, with no scene holding them.
    if (parent && (parent == this || parent->IsDescendantOf(*this))) {
        Log::Error("Cannot make '{}' a child of its own descendant '{}'", name, parent->name);
        return;
    }
    // World values run through the parent chain, so they must be read before the links change.
    Vector3 worldPos = m_Transform->Position();
    Quaternion worldRot = m_Transform->Rotation();
    Vector3 worldScale = m_Transform->LossyScale();
    bool was = ActiveInHierarchy();

    std::unique_ptr<SceneObject> self;
    SceneRoots* home = m_Home;
    if (m_Parent) {
        auto& siblings = m_Parent->m_Children;
        auto it = std::find_if(siblings.begin(), siblings.end(), [this](auto& p) { return p.get() == this; });
        self = std::move(*it);
        siblings.erase(it);
    } else if (home) {
        self = home->TakeRoot(*this);
    }
    // Happens for an object with neither parent nor home, such as one still held by its creator:
    // there is no list to take it from.
    if (!self) {
        Log::Error("Cannot move '{}': it belongs to no scene", name);
        return;
    }
    m_Parent = parent;
    if (parent) {
        SetHomeRecursive(parent->m_Home);
        parent->m_Children.push_back(std::move(self));
        RefreshActivity();
    } else {
        home->AdoptRoot(std::move(self));
    }
    if (worldPositionStays) {
        m_Transform->SetPosition(worldPos);
        m_Transform->SetRotation(worldRot);
        // Divides per axis: a world scale of 6 under a parent scale of 2 becomes a local 3. Where
        // the parent's axis is 0, the world value is used as it is.
        Vector3 parentScale = parent ? parent->GetTransform().LossyScale() : Vector3{1};
        auto safeDiv = [](float a, float b) { return b != 0.0f ? a / b : a; };
        m_Transform->SetLocalScale({safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                                    safeDiv(worldScale.z, parentScale.z)});
    } else {
        // The local values stay, but the world placement may differ under the new parent, so the
        // change count must grow here.
        m_Transform->Touch();
    }
    bool now = ActiveInHierarchy();
    if (was && !now) Lifecycle::Deactivate(*this);
    else if (!was && now) Lifecycle::Activate(*this);
}

SceneObject& SceneObject::CreateChild(std::string childName) {
    auto child = std::make_unique<SceneObject>(std::move(childName));
    SceneObject& ref = *child;
    child->m_Parent = this;
    child->m_Home = m_Home;
    m_Children.push_back(std::move(child));
    // A new object starts out active; under an inactive parent this turns the cached flag off, and
    // Activate is skipped.
    ref.RefreshActivity();
    if (ref.ActiveInHierarchy()) Lifecycle::Activate(ref);
    return ref;
}

// Takes the first child with a matching name at each level and never backtracks: with two children
// named "Body", "Body/Head" is looked for only in the first. An empty path answers this object.
SceneObject* SceneObject::Find(std::string_view path) const {
    const SceneObject* current = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const SceneObject* next = nullptr;
        for (const auto& child : current->m_Children)
            if (child->name == part) {
                next = child.get();
                break;
            }
        if (!next) return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<SceneObject*>(current);
}

bool SceneObject::IsDescendantOf(const SceneObject& ancestor) const {
    for (const SceneObject* o = m_Parent; o; o = o->m_Parent)
        if (o == &ancestor) return true;
    return false;
}

SceneObject& SceneObject::Root() {
    SceneObject* o = this;
    while (o->m_Parent) o = o->m_Parent;
    return *o;
}

Component& SceneObject::AddComponent(std::unique_ptr<Component> component) {
    Component& ref = *component;
    component->m_Owner = this;
    m_Components.push_back(std::move(component));
    // On an inactive object the component is only stored here.
    if (ActiveInHierarchy()) Lifecycle::CreateAndEnable(ref);
    return ref;
}

namespace {

// Geometric like the list's own growth, so a caller asking for one more each time still
// allocates rarely.
template <typename List>
void ReserveRoom(List& list, int count) {
    // A negative count becomes 0; cast directly, it would wrap to a huge size.
    const size_t wanted = count > 0 ? static_cast<size_t>(count) : 0;
    // With a capacity of 8, asking for 9 reserves 16.
    if (wanted > list.capacity()) list.reserve(std::max(wanted, 2 * list.capacity()));
}

}  // namespace

void SceneObject::ReserveChildren(int count) { ReserveRoom(m_Children, count); }

void SceneObject::ReserveComponents(int count) { ReserveRoom(m_Components, count); }

}  // namespace hb
