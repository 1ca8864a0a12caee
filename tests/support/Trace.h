#pragma once
// A component that records each step it receives, for tests of the frame's order.
#include <string>
#include <vector>

#include "engine/base/Component.h"

namespace hb::test {

struct TraceLog {
    std::vector<std::string> lines;
    void Clear() { lines.clear(); }
};

class Tracer : public Component {
public:
    TraceLog* trace = nullptr;
    std::string label = "t";

protected:
    void Note(const char* step) {
        if (trace) trace->lines.push_back(label + ":" + step);
    }
    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnStart() override { Note("start"); }
    void OnFrame() override { Note("frame"); }
    void OnPhysicsStep() override { Note("physics"); }
    void OnLateFrame() override { Note("late"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
};

// Adds a tracer that is wired to `log` before any of its steps run.
inline Tracer& AddTracer(SceneObject& object, TraceLog& log, std::string label);

}  // namespace hb::test

#include "engine/base/SceneObject.h"

namespace hb::test {
inline Tracer& AddTracer(SceneObject& object, TraceLog& log, std::string label) {
    auto tracer = std::make_unique<Tracer>();
    tracer->trace = &log;
    tracer->label = std::move(label);
    return static_cast<Tracer&>(object.AddComponent(std::move(tracer)));
}
}  // namespace hb::test
