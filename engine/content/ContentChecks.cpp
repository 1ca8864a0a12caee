/*
 * Keeps two lists of rules, one for single objects and one for whole scenes, and runs them over
 * built content. The hierarchy walk visits an object's components, then its children, and hands
 * each component to the rules whose `matches` accepts it. Problems are appended to the caller's
 * list, with the place filled in by the walk and the field and message by the rule.
 */
#include "engine/content/ContentChecks.h"

#include "engine/base/SceneObject.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Scene.h"

namespace hb {

namespace {
struct Entry {
    std::function<bool(const Object&)> matches;
    ContentCheck check;
};
// Filled by static registrars before main; read only afterwards.
std::vector<Entry>& Checks() {
    // Built on first use, so a registrar in another source file can add to it whatever order
    // static objects are initialised in.
    static std::vector<Entry> s_Checks;
    return s_Checks;
}
std::vector<SceneContentCheck>& SceneChecks() {
    static std::vector<SceneContentCheck> s_Checks;
    return s_Checks;
}

void Run(const Object& target, const ContentProblem& where, std::vector<ContentProblem>& out) {
    for (const Entry& entry : Checks()) {
        if (!entry.matches(target)) continue;
        ContentCheckReport report(out, where);
        entry.check(target, report);
    }
}

// Paths grow on the way down, as in "Enemy/Body/Head". A component whose type is not registered is
// reported under its own TypeName.
void RunHierarchy(const std::string& file, const SceneObject& object, const std::string& path, std::vector<ContentProblem>& out) {
    for (const auto& component : object.Components()) {
        const TypeInfo* type = TypeRegistry::Instance().TypeOf(*component);
        Run(*component, ContentProblem{file, path, type ? type->name : component->TypeName(), "", ""}, out);
    }
    for (const auto& child : object.Children()) RunHierarchy(file, *child, path + "/" + child->name, out);
}
}  // namespace

void ContentCheckReport::Problem(const std::string& field, const std::string& message) {
    ContentProblem p = m_Where;
    p.field = field;
    p.message = message;
    m_Out.push_back(std::move(p));
}

void AddContentCheck(std::function<bool(const Object&)> matches, ContentCheck check) {
    Checks().push_back(Entry{std::move(matches), std::move(check)});
}

void RunContentChecks(const std::string& file, const std::vector<const SceneObject*>& roots, std::vector<ContentProblem>& out) {
    for (const SceneObject* root : roots)
        if (root) RunHierarchy(file, *root, root->name, out);
}

void RunContentChecks(const std::string& file, const Object& asset, std::vector<ContentProblem>& out) {
    Run(asset, ContentProblem{file, "", "", "", ""}, out);
}

void AddSceneContentCheck(SceneContentCheck check) { SceneChecks().push_back(std::move(check)); }

void RunContentChecks(const std::string& file, const Scene& scene, std::vector<ContentProblem>& out) {
    std::vector<const SceneObject*> roots;
    for (const auto& root : scene.Roots()) roots.push_back(root.get());
    // Component rules run before the scene's own, so their problems come first in the list.
    RunContentChecks(file, roots, out);
    for (const SceneContentCheck& check : SceneChecks()) check(scene, file, out);
}

}  // namespace hb
