/*
 * Builds small physics scenes for tests. Constructing the fixture installs physics into the engine
 * it inherits; the builders then create a named object, set its layer and position, and add the
 * shape and body last. Recorders append the notices they receive to one shared trace, so entries
 * from several objects stand in the order in which the notices arrived.
 */
#pragma once
// A headless world with physics installed, plus small builders and a notice recorder.
#include <string>
#include <vector>

#include "engine/base/Transform.h"
#include "engine/physics/BoxShape.h"
#include "engine/physics/MeshShape.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/SphereShape.h"
#include "tests/support/EngineFixture.h"

namespace hb::test {

// Writes "enter:Other", "exit:Other" and "hit:Other" for every notice it receives.
class NoticeRecorder : public Component {
public:
    // Borrowed from the fixture; while it is null, notices are dropped.
    std::vector<std::string>* trace = nullptr;
    std::string prefix;

protected:
    void Note(const std::string& what, const CollisionShape& other) {
        if (trace) trace->push_back(prefix + what + ":" + other.Owner().name);
    }
    void OnTriggerEntered(CollisionShape& other) override { Note("enter", other); }
    void OnTriggerExited(CollisionShape& other) override { Note("exit", other); }
    void OnCollided(const Collision& collision) override {
        // Note dereferences the shape to get its owner's name, so a collision without a shape is
        // not recorded.
        if (collision.shape) Note("hit", *collision.shape);
    }
};

class PhysicsFixture : public EngineFixture {
protected:
    PhysicsFixture() {
        InstallPhysics(engine);
    }

    BoxShape& StaticBox(const std::string& name, Vector3 position, Vector3 size, int layer = 0) {
        SceneObject& o = Create(name);
        o.layer = layer;
        o.GetTransform().SetPosition(position);
        auto& box = o.AddComponent<BoxShape>();
        // The size is the full extent: height 1 at y = 0 puts the top face at 0.5.
        box.SetSize(size);
        return box;
    }
    PhysicsBody& Ball(const std::string& name, Vector3 position, float radius = 0.5f, int layer = 0) {
        SceneObject& o = Create(name);
        o.layer = layer;
        o.GetTransform().SetPosition(position);
        o.AddComponent<SphereShape>().SetRadius(radius);
        return o.AddComponent<PhysicsBody>();
    }
    NoticeRecorder& Record(SceneObject& object, const std::string& prefix = {}) {
        auto& r = object.AddComponent<NoticeRecorder>();
        r.trace = &trace;
        // The prefix brings its own separator: "zone." gives "zone.enter:Ball".
        r.prefix = prefix;
        return r;
    }
    static float Height(const Component& c) { return c.GetTransform().Position().y; }

    std::vector<std::string> trace;
};

}  // namespace hb::test
