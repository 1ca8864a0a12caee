/*
 * Loads the test content folder's scenes and checks what the loader built: hierarchy, placement,
 * field values, and references to objects, components, assets and templates. References are
 * compared by address, so an equal copy would not pass. Later tests load the scene twice, load it
 * in the background, look at what creation steps could see, and write fields back to JSON. The
 * expected values repeat what the content files hold, so the two must change together. The last
 * test needs no engine and covers the rules for scene names and file paths.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/base/Transform.h"
#include "engine/content/ContentPaths.h"
#include "tests/engine/content/ContentFixture.h"
#include "tests/engine/content/ContentTestTypes.h"

namespace hb::test {
namespace {

class ContentLoaderTest : public ContentFixture {
protected:
    // The path must name an object of the active scene that carries a TestLinker. The message
    // prints the path, since many checks go through here.
    TestLinker& LinkerOf(const std::string& path) {
        SceneObject* o = ActiveScene().Find(path);
        EXPECT_NE(o, nullptr) << path;
        return *o->GetComponent<TestLinker>();
    }
};

TEST_F(ContentLoaderTest, BuildsSceneWithHierarchyPlacementAndEveryFieldKind) {
    ASSERT_TRUE(engine.Scenes().LoadSceneImmediately("RoundTrip"));
    EXPECT_EQ(engine.Scenes().ActiveSceneName(), "RoundTrip");
    EXPECT_EQ(engine.Scenes().ActiveSceneBuildIndex(), 0);
    // Wired has an index although only RoundTrip has been loaded, so the index does not depend on
    // a scene being loaded.
    EXPECT_EQ(engine.Scenes().BuildIndexOf("Wired"), 1);

    SceneObject& stable = *ActiveScene().Find("Stable");
    EXPECT_EQ(stable.layer, 3);
    EXPECT_EQ(stable.tag, "Home");
    EXPECT_EQ(stable.GetTransform().LocalPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(stable.GetTransform().LocalScale(), Vector3(2, 2, 2));
    EXPECT_NEAR(stable.GetTransform().LocalEulerAngles().y, 90.0f, 1e-3f);

    TestLinker& s = LinkerOf("Stable");
    EXPECT_EQ(s.label, "stable");
    EXPECT_TRUE(s.flag);
    EXPECT_EQ(s.mood, TestMood::Wild);
    EXPECT_EQ(s.offset, Vector3(1, 0, 0));
    EXPECT_EQ(s.tint, Color(1, 0, 0, 1));
    EXPECT_EQ(s.stats.hp, 7);
    EXPECT_FLOAT_EQ(s.stats.speed, 1.5f);
    EXPECT_EQ(s.stats.tags, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(s.count, 4);

    SceneObject* stall = ActiveScene().Find("Stable/Stall");
    ASSERT_NE(stall, nullptr);
    EXPECT_FALSE(stall->ActiveSelf());
    EXPECT_EQ(s.target.Get(), stall);
    // Stable and Stall name each other as partner, so whichever is read first refers to one whose
    // fields are still to be read.
    EXPECT_EQ(s.partner.Get(), stall->GetComponent<TestLinker>());
    EXPECT_EQ(s.anchor.Get(), &stall->GetTransform());
    // Asserted before the indexing below. The third entry is an empty reference, which must keep
    // its place in the list and not be dropped.
    ASSERT_EQ(s.others.size(), 3u);
    EXPECT_EQ(s.others[0].Get(), stall->GetComponent<TestLinker>());
    EXPECT_EQ(s.others[1].Get(), &LinkerOf("Outside"));
    EXPECT_EQ(s.others[2].Get(), nullptr);
    EXPECT_EQ(stall->GetComponent<TestLinker>()->partner.Get(), &s);  // by component id
    EXPECT_FALSE(LinkerOf("Outside").IsEnabled());

    // One shared asset instance, its after-load step run once.
    ASSERT_NE(s.data.Get(), nullptr);
    EXPECT_EQ(s.data.Get(), LinkerOf("Outside").data.Get());
    EXPECT_EQ(s.data->text, "hello");
    EXPECT_EQ(s.data->number, 3);
    EXPECT_EQ(s.data->afterLoads, 1);
    // Asking for the file directly must give the instance the scene already uses, not load a
    // second one.
    EXPECT_EQ(&library.LoadAsset<TestNote>("assets/note.json"), s.data.Get());

    // The template is a prototype: never active, in no loaded scene, its own references inside it.
    SceneObject* pony = s.prefab.Get();
    ASSERT_NE(pony, nullptr);
    EXPECT_TRUE(library.IsPrototype(*pony));
    EXPECT_FALSE(pony->ActiveInHierarchy());
    EXPECT_EQ(pony->GetComponent<TestLinker>()->partner.Get(), pony->Find("Leg")->GetComponent<TestLinker>());
    EXPECT_EQ(pony->GetComponent<TestLinker>()->data.Get(), s.data.Get());
    // OnCreate overwrites this text, so finding the initial value shows that the step has not run
    // on the prototype.
    EXPECT_EQ(pony->GetComponent<TestLinker>()->partnerLabelAtCreate, "<not created>");
    for (Scene* scene : engine.Scenes().LoadedScenes()) EXPECT_EQ(scene->Find("Pony"), nullptr);
    // The three are Stable, Stall and Outside. Stall is inactive and still counted, while the
    // linkers on the prototype and its Leg are not.
    EXPECT_EQ(engine.FindComponents<TestLinker>(true).size(), 3u);
    EXPECT_EQ(&library.LoadTemplate("templates/Pony.json"), pony);
}

// The addresses are kept from the first load and compared after the second. Finding afterLoads
// still at 1 also rules out a second run of the after-load step on the shared note.
TEST_F(ContentLoaderTest, SecondSceneLoadSharesAssetsAndPrototypes) {
    ASSERT_TRUE(engine.Scenes().LoadSceneImmediately("RoundTrip"));
    TestNote* note = LinkerOf("Stable").data.Get();
    SceneObject* pony = LinkerOf("Stable").prefab.Get();
    ASSERT_TRUE(engine.Scenes().LoadSceneImmediately("RoundTrip"));
    EXPECT_EQ(LinkerOf("Stable").data.Get(), note);
    EXPECT_EQ(LinkerOf("Stable").prefab.Get(), pony);
    EXPECT_EQ(note->afterLoads, 1);
}

TEST_F(ContentLoaderTest, LoadsInTheBackgroundAndSwitchesOnceReady) {
    auto op = engine.Scenes().LoadSceneAsync("RoundTrip");
    ASSERT_NE(op, nullptr);
    // The files are read on a worker thread: each frame waits for it.
    for (int i = 0; i < 5000 && !op->IsDone(); ++i) {
        // The loop is limited to 5000 frames, so a load that never reports done fails at the
        // assertion below and does not step forever.
        Step();
        engine.Scenes().WaitForBackgroundWork();
    }
    ASSERT_TRUE(op->IsDone());
    EXPECT_FALSE(op->Failed());
    EXPECT_EQ(engine.Scenes().ActiveSceneName(), "RoundTrip");
    EXPECT_EQ(LinkerOf("Stable").label, "stable");
}

TEST_F(ContentLoaderTest, CreationStepsSeeTheWholeSceneWired) {
    ASSERT_TRUE(engine.Scenes().LoadSceneImmediately("RoundTrip"));
    // The stall comes later in the file, yet its fields were read before any step ran.
    EXPECT_EQ(LinkerOf("Stable").partnerLabelAtCreate, "stall");
}

TEST_F(ContentLoaderTest, FieldsWriteBackInTheFormsTheLoaderReads) {
    ASSERT_TRUE(engine.Scenes().LoadSceneImmediately("RoundTrip"));
    const TypeInfo& type = *TypeRegistry::Instance().Find("TestLinker");
    Json written;
    WriteRecordFields(type, &LinkerOf("Stable"), written);
    // A reference to a component is written with the component's type beside the path; one to an
    // object, as in target, has the path alone.
    EXPECT_EQ(written["partner"], Json::parse(R"({"ref": "Stable/Stall", "component": "TestLinker"})"));
    EXPECT_EQ(written["target"], Json::parse(R"({"ref": "Stable/Stall"})"));
    EXPECT_EQ(written["data"], Json::parse(R"({"asset": "assets/note.json"})"));
    EXPECT_EQ(written["prefab"], Json::parse(R"({"template": "templates/Pony.json"})"));
    EXPECT_EQ(written["mood"], "Wild");
    EXPECT_EQ(written["stats"]["tags"], Json::parse(R"(["a", "b"])"));
}

// Scene names may hold no separator at all, while content paths may use single forward slashes:
// "a/b" fails as a name, but "templates/Horse.json" passes as a path. Two dots are refused even
// inside a name, as in "x..y".
TEST(ContentPathsTest, SceneNamesAndFilesStayInsideTheContentFolder) {
    for (const char* bad : {"", "../x", "a/b", "a\\b", "..", "x..y"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(IsValidSceneName(bad));
    }
    EXPECT_TRUE(IsValidSceneName("MainMenu"));
    // Beside the empty and absolute paths, the list covers parent, current-folder and empty parts,
    // a backslash, a colon and a trailing slash.
    for (const char* bad : {"", "/etc/passwd", "a/../b", "./a", "a//b", "a\\b", "c:x", "a/"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(IsSafeContentPath(bad));
    }
    EXPECT_TRUE(IsSafeContentPath("templates/Horse.json"));
}

}  // namespace
}  // namespace hb::test
