/*
 * Checks how copies of a template object are handed out and taken back, with and without a pool
 * manager in the scene. Requests and returns go through Poolable's static functions, which use a
 * pool when there is a manager and the template carries a Poolable, and otherwise fall back to
 * making a fresh copy and destroying it on return. Pools come into being either on the first
 * request or on the manager's first frame from its list, and the tests cover both orders.
 * Destruction is checked after a Step, through a Ref that turns false once its object is gone.
 */
#include <gtest/gtest.h>

#include "game/core/PoolManager.h"
#include "game/core/Poolable.h"
#include "tests/engine/content/ContentTestTypes.h"
#include "tests/support/EngineFixture.h"

namespace hb::test {
namespace {

class PoolManagerTest : public EngineFixture {
protected:
    // The label repeats the object's name, so a test can tell from a copy which template it came
    // from. The capacity has no effect when poolable is false.
    SceneObject& Template(const std::string& name, bool poolable, int capacity = 10) {
        SceneObject& t = Create(name);
        t.AddComponent<TestLinker>().label = name;
        if (poolable) t.AddComponent<Poolable>().initialPoolCapacity = capacity;
        return t;
    }
    PoolManager& AddManager() { return Create("Pools").AddComponent<PoolManager>(); }
};

TEST_F(PoolManagerTest, WithoutAPoolManagerCopiesAreMadeFreshAndDestroyed) {
    SceneObject& arrow = Template("Arrow", true);
    SceneObject& copy = Poolable::TryGetPoolable(arrow);
    EXPECT_NE(&copy, &arrow);
    // An expired pool link marks a copy that belongs to no pool, which is why returning it below
    // destroys it.
    EXPECT_TRUE(copy.GetComponent<Poolable>()->pool.expired());
    Ref<SceneObject> handle(&copy);
    Poolable::TryPool(copy);
    Step();
    EXPECT_FALSE(handle);
}

TEST_F(PoolManagerTest, TemplateWithoutPoolableIsCopiedAndDestroyedEvenWithAManager) {
    AddManager();
    SceneObject& rock = Template("Rock", false);
    TestLinker* copy = Poolable::TryGetPoolable<TestLinker>(rock);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->label, "Rock");
    Ref<SceneObject> handle(&copy->Owner());
    Poolable::TryPool(copy->Owner());
    Step();
    EXPECT_FALSE(handle);
}

TEST_F(PoolManagerTest, FirstRequestMakesThePoolWithTheTemplatesCapacityAndRecyclesCopies) {
    PoolManager& manager = AddManager();
    SceneObject& arrow = Template("Arrow", true);
    Poolable& arrowTemplate = *arrow.GetComponent<Poolable>();

    SceneObject& copy = Poolable::TryGetPoolable(arrow);
    PoolManager::TemplatePool* pool = manager.FindPool(arrowTemplate);
    ASSERT_NE(pool, nullptr);
    // The first request fills the pool to the template's capacity and then takes one item out: 10
    // exist and 9 remain available.
    EXPECT_EQ(pool->AllItems().size(), 10u);
    EXPECT_EQ(pool->AvailableItems().size(), 9u);
    EXPECT_EQ(manager.PooledCount(), 10u);
    EXPECT_TRUE(copy.ActiveSelf());
    EXPECT_EQ(copy.Parent(), &manager.Owner());
    EXPECT_EQ(copy.GetComponent<Poolable>()->pool.lock().get(), pool);
    EXPECT_EQ(copy.GetComponent<TestLinker>()->label, "Arrow");

    // Moved out from under the manager first, so the parent check below proves that returning a
    // copy puts it back there.
    copy.SetParent(nullptr);
    Poolable::TryPool(copy);
    EXPECT_FALSE(copy.ActiveSelf());
    EXPECT_EQ(copy.Parent(), &manager.Owner());
    EXPECT_EQ(pool->AvailableItems().size(), 10u);
    EXPECT_EQ(&Poolable::TryGetPoolable(arrow), &copy);

    // The copy was just handed out again by the line above, so this return is valid and the next
    // one, straight through the manager, is a second return of the same item. The pool refuses it
    // with an exception instead of listing the item as available twice.
    Poolable::TryPool(copy);
    try {
        manager.ReturnPoolable(*copy.GetComponent<Poolable>());
        FAIL();
    } catch (const InvalidOperationError& e) {
        EXPECT_STREQ(e.what(),
                     "Trying to return an item to a pool that does not contain it: Arrow (Poolable), "
                     "AutoComponentTemplatePool<Poolable>");
    }
}

TEST_F(PoolManagerTest, ListedTemplatesArePooledOnTheFirstFrame) {
    PoolManager& manager = AddManager();
    SceneObject& bolt = Template("Bolt", true, 2);
    // The null entry stands for an empty slot in the list and must be passed over without stopping
    // the listed template from getting its pool.
    manager.poolables = {bolt.GetComponent<Poolable>(), nullptr};
    EXPECT_EQ(manager.FindPool(*bolt.GetComponent<Poolable>()), nullptr);
    Step();
    ASSERT_NE(manager.FindPool(*bolt.GetComponent<Poolable>()), nullptr);
    EXPECT_EQ(manager.FindPool(*bolt.GetComponent<Poolable>())->AvailableItems().size(), 2u);
    for (Poolable* item : manager.FindPool(*bolt.GetComponent<Poolable>())->AllItems())
        EXPECT_FALSE(item->Owner().ActiveInHierarchy());
}

TEST_F(PoolManagerTest, PoolMadeOnDemandBeforeTheFirstFrameIsKept) {
    PoolManager& manager = AddManager();
    SceneObject& bolt = Template("Bolt", true, 2);
    manager.poolables = {bolt.GetComponent<Poolable>()};
    SceneObject& early = Poolable::TryGetPoolable(bolt);
    Step();
    // The early request already made this pool with two items. Had the first frame built another
    // in its place, the early copy would belong to a pool the manager no longer finds, and
    // returning it would not bring the available count back to two.
    EXPECT_EQ(manager.FindPool(*bolt.GetComponent<Poolable>())->AllItems().size(), 2u);
    Poolable::TryPool(early);
    EXPECT_EQ(manager.FindPool(*bolt.GetComponent<Poolable>())->AvailableItems().size(), 2u);
}

TEST_F(PoolManagerTest, TemplateListedTwiceIsAnError) {
    PoolManager& manager = AddManager();
    SceneObject& bolt = Template("Bolt", true, 1);
    // Unlike a pool made on demand earlier, a repeat within the list itself is refused. The
    // exception does not leave Step; it ends up in the log with the component and object named.
    manager.poolables = {bolt.GetComponent<Poolable>(), bolt.GetComponent<Poolable>()};
    Step();
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "Exception in OnStart of PoolManager on 'Pools': An item with the same key has already been "
                             "added. Key: Bolt (Poolable)"));
}

// The manager remembers each object's Poolable between calls; a Poolable destroyed since
// must count as absent, as a fresh search would find it.
TEST_F(PoolManagerTest, APoolableDestroyedSinceTheLastCallNoLongerCounts) {
    PoolManager& manager = AddManager();
    SceneObject& arrow = Template("Arrow", true, 1);
    SceneObject& copy = Poolable::TryGetPoolable(arrow);
    Poolable::TryPool(copy);
    // With a capacity of one the same copy comes back, so both the template and the copy have been
    // looked up before their Poolables are destroyed below.
    ASSERT_EQ(&Poolable::TryGetPoolable(arrow), &copy);

    // A copy without its Poolable is destroyed rather than handed back.
    Ref<SceneObject> copyHandle(&copy);
    engine.Destroy(copy.GetComponent<Poolable>());
    // Called with no Step after the Destroy, so the remembered Poolable has to count as gone at
    // once and not from the next frame.
    Poolable::TryPool(copy);
    Step();
    EXPECT_FALSE(copyHandle);

    // A template without its Poolable is copied afresh, outside every pool.
    engine.Destroy(arrow.GetComponent<Poolable>());
    SceneObject& fresh = Poolable::TryGetPoolable(arrow);
    // Pooled copies are parented to the manager, so a different parent shows that this copy came
    // from outside the pool.
    EXPECT_NE(fresh.Parent(), &manager.Owner());
}

}  // namespace
}  // namespace hb::test
