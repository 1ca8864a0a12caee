#pragma once
// Registered types used only by the content tests: one component with a field of every
// kind the loader reads, and one data asset.
#include <string>
#include <vector>

#include "engine/base/Component.h"
#include "engine/base/Math.h"
#include "engine/content/DataAsset.h"
#include "engine/content/TypeRegistry.h"
#include "engine/content/WiredEvent.h"

namespace hb::test {

enum class TestMood { Calm, Wild };

struct TestStats {
    int32_t hp = 0;
    float speed = 0;
    std::vector<std::string> tags;
    std::string scene;  // names a scene
    int32_t price = 0;  // 0 or more
};

class TestNote : public DataAsset {
public:
    std::string text;
    int32_t number = 0;
    bool refuse = false;  // makes the after-load step fail, like a catalogue with a duplicate id
    std::string sceneName;  // names a scene
    int afterLoads = 0;
    void OnAfterLoad() override;
};

class TestLinker : public Component {
public:
    std::string label;
    bool flag = false;
    TestMood mood = TestMood::Calm;
    Vector3 offset{0};
    Color tint{1, 1, 1, 1};
    TestStats stats;
    int32_t count = 0;
    Ref<SceneObject> target;
    Ref<TestLinker> partner;
    Ref<Transform> anchor;
    Ref<TestNote> data;
    Ref<SceneObject> prefab;
    std::vector<Ref<TestLinker>> others;
    WiredEvent clicked;

    // Not authored: what the creation step saw, to show that a copy is whole before it starts.
    std::string partnerLabelAtCreate = "<not created>";
    static int s_Creates;
    static std::vector<std::string>& CallLog();

    void Hit();
    void Add(int amount);
    void Say(std::string text);

protected:
    void OnCreate() override;
};

// A component the registry does not know; copies of objects carrying it are refused.
class UnregisteredComponent : public Component {};

}  // namespace hb::test
