/*
 * Makes the content tests' types known to the type registry and defines their few methods. The
 * registration blocks tie the names used in content files to members, while the methods leave
 * traces such as counters, a copied label and log lines that a test can read afterwards. The
 * creation counter and the call log are static, so they are shared by all linkers and carry over
 * between tests in one process unless a test clears them.
 */
#include "tests/engine/content/ContentTestTypes.h"

#include <stdexcept>

#include "engine/base/SceneObject.h"
#include "engine/base/Transform.h"
#include "engine/content/TypeRegistry.h"

namespace hb {

using test::TestLinker;
using test::TestNote;
using test::TestStats;

// TestMood is registered here too, so that the linker's mood can be given by name, such as "Wild".
HB_REGISTER(TestStats) {
    RegisterEnum<test::TestMood>({{"Calm", test::TestMood::Calm}, {"Wild", test::TestMood::Wild}});
    type.Field("hp", &TestStats::hp);
    type.Field("speed", &TestStats::speed);
    type.Field("tags", &TestStats::tags);
    type.Field("scene", &TestStats::scene).NamesScene();
    type.Field("price", &TestStats::price).AtLeast(0);
}

HB_REGISTER(TestNote) {
    type.Base<DataAsset>();
    type.Field("text", &TestNote::text);
    type.Field("number", &TestNote::number);
    type.Field("refuse", &TestNote::refuse);
    type.Field("sceneName", &TestNote::sceneName).NamesScene();
    // The plus sign turns the lambda into a plain function pointer. A number of 0 passes and -1 is
    // reported.
    type.Check(+[](const TestNote& note, ContentCheckReport& report) {
        if (note.number < 0) report.Problem("number", "a note's number is never negative");
    });
}

// partnerLabelAtCreate is left out, so content cannot set it.
HB_REGISTER(TestLinker) {
    type.Base<Component>();
    type.Field("label", &TestLinker::label);
    type.Field("flag", &TestLinker::flag);
    type.Field("mood", &TestLinker::mood);
    type.Field("offset", &TestLinker::offset);
    type.Field("tint", &TestLinker::tint);
    type.Field("stats", &TestLinker::stats);
    type.Field("count", &TestLinker::count);
    type.Field("target", &TestLinker::target);
    type.Field("partner", &TestLinker::partner);
    type.Field("anchor", &TestLinker::anchor);
    type.Field("data", &TestLinker::data);
    type.Field("prefab", &TestLinker::prefab);
    type.Field("others", &TestLinker::others);
    type.Field("clicked", &TestLinker::clicked);
    type.Method("Hit", &TestLinker::Hit);
    type.Method("Add", &TestLinker::Add);
    type.Method("Say", &TestLinker::Say);
}

namespace test {

int TestLinker::s_Creates = 0;

std::vector<std::string>& TestLinker::CallLog() {
    static std::vector<std::string> log;
    return log;
}

// Counts before it refuses, so a refused load is counted as well.
void TestNote::OnAfterLoad() {
    ++afterLoads;
    if (refuse) throw std::invalid_argument("refused by the test");
}

// The text tells three cases apart: the step never ran, it ran without a partner, or it saw the
// partner's label.
void TestLinker::OnCreate() {
    ++s_Creates;
    partnerLabelAtCreate = partner ? partner->label : "<none>";
}

// Entries start with the label, so a linker labelled "stable" logs "stable.Hit" here and
// "stable.Add 3" for Add(3).
void TestLinker::Hit() { CallLog().push_back(label + ".Hit"); }
void TestLinker::Add(int amount) { CallLog().push_back(label + ".Add " + std::to_string(amount)); }
void TestLinker::Say(std::string text) { CallLog().push_back(label + ".Say " + text); }

}  // namespace test
}  // namespace hb
