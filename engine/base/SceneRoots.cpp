/*
 * Hands ownership of root objects out of and into the scene's list, fixing parent, home and
 * activity on adoption.
 */
#include "engine/base/SceneRoots.h"

#include <algorithm>

#include "engine/base/SceneObject.h"

namespace hb {

SceneRoots::~SceneRoots() = default;

std::unique_ptr<SceneObject> SceneRoots::TakeRoot(SceneObject& root) {
    auto it = std::find_if(m_Roots.rbegin(), m_Roots.rend(), [&](auto& p) { return p.get() == &root; });
    if (it == m_Roots.rend()) return nullptr;
    auto out = std::move(*it);
    // A reverse iterator's base lies one past its element, so it is advanced once before
    // converting.
    m_Roots.erase(std::next(it).base());
    return out;
}

void SceneRoots::AdoptRoot(std::unique_ptr<SceneObject> root) {
    SceneObject& object = *root;
    object.m_Parent = nullptr;
    object.SetHomeRecursive(this);
    m_Roots.push_back(std::move(root));
    object.RefreshActivity();
}

}  // namespace hb
