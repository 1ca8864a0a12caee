#pragma once
// Rules about authored values that no field's codec can see alone: a list that must not
// be empty, weights that must add up to something, a companion component that must sit
// on the same object. A type registers its rules once, next to its registration:
//
//   HB_CONTENT_CHECK(RandomNodeSelector, selector, report) {
//       if (selector.TotalLinkedNodeWeights() <= 0) report.Problem("linkedNodes", "the weights sum to 0");
//   }
//
// The validator runs them on everything it builds (components of scenes and templates,
// data assets), after their fields are read and before any step, and lists each problem
// with its file, object, component and field. Loading in the game does not run them: a
// rule that loading must keep belongs to the type itself (TypeBuilder::Check), which the
// loader runs and so the validator too.
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Object.h"
#include "engine/content/ContentError.h"

namespace hb {

class Scene;
class SceneObject;

class ContentCheckReport {
public:
    ContentCheckReport(std::vector<ContentProblem>& out, ContentProblem where) : m_Out(out), m_Where(std::move(where)) {}
    // `field` as in other problems ("spawnInstructions[2].startingNode"), or empty.
    void Problem(const std::string& field, const std::string& message);

private:
    std::vector<ContentProblem>& m_Out;
    ContentProblem m_Where;
};

using ContentCheck = std::function<void(const Object&, ContentCheckReport&)>;

// Runs `check` on every built object for which `matches` holds.
void AddContentCheck(std::function<bool(const Object&)> matches, ContentCheck check);

// Runs `check` on every built object that is a T (or derives from it).
template <typename T>
void AddContentCheck(std::function<void(const T&, ContentCheckReport&)> check) {
    AddContentCheck(
        [](const Object& o) { return dynamic_cast<const T*>(&o) != nullptr; },
        [check = std::move(check)](const Object& o, ContentCheckReport& r) { check(dynamic_cast<const T&>(o), r); });
}

// A rule about a scene as a whole, as the game would build it (the navigation mesh of all
// its geometry); it reports with `file`, the scene's file.
using SceneContentCheck = std::function<void(const Scene&, const std::string& file, std::vector<ContentProblem>&)>;
void AddSceneContentCheck(SceneContentCheck check);

// The checks of every component in the hierarchies under `roots`, of `asset`, or of every
// component of `scene` and then the scene's own.
void RunContentChecks(const std::string& file, const std::vector<const SceneObject*>& roots, std::vector<ContentProblem>& out);
void RunContentChecks(const std::string& file, const Object& asset, std::vector<ContentProblem>& out);
void RunContentChecks(const std::string& file, const Scene& scene, std::vector<ContentProblem>& out);

struct SceneContentCheckRegistrar {
    explicit SceneContentCheckRegistrar(SceneContentCheck check) { AddSceneContentCheck(std::move(check)); }
};

template <typename T>
struct ContentCheckRegistrar {
    explicit ContentCheckRegistrar(void (*check)(const T&, ContentCheckReport&)) { AddContentCheck<T>(check); }
};

#define HB_CONTENT_CHECK(T, value, report)                                                                       \
    static void HB_CONTENT_CHECK_CONCAT(s_ContentCheck_, __LINE__)(const T& value, ::hb::ContentCheckReport& report); \
    static const ::hb::ContentCheckRegistrar<T> HB_CONTENT_CHECK_CONCAT(s_ContentCheckRegistrar_, __LINE__){         \
        &HB_CONTENT_CHECK_CONCAT(s_ContentCheck_, __LINE__)};                                                      \
    static void HB_CONTENT_CHECK_CONCAT(s_ContentCheck_, __LINE__)([[maybe_unused]] const T& value,               \
                                                                   [[maybe_unused]] ::hb::ContentCheckReport& report)
#define HB_CONTENT_CHECK_CONCAT_INNER(a, b) a##b
#define HB_CONTENT_CHECK_CONCAT(a, b) HB_CONTENT_CHECK_CONCAT_INNER(a, b)

}  // namespace hb
