/*
 * Tests the generic pool and two component versions built around it. A pool makes items through a
 * factory, keeps track of the ones that are free, and grows when a request finds none. The plain
 * tests use numbered items, so that creation order and the count of factory calls can be read off.
 * The component tests add the rule that waiting objects are switched off and handed-out ones on,
 * and that a template pool copies an existing object.
 */
#include <gtest/gtest.h>

#include <memory>

#include "game/core/AutoComponentTemplatePool.h"
#include "game/core/ComponentPool.h"
#include "game/core/Pool.h"
#include "tests/engine/content/ContentTestTypes.h"
#include "tests/support/EngineFixture.h"

namespace hb::test {
namespace {

struct Item {
    int serial;
};
using ItemPtr = std::shared_ptr<Item>;

class PoolTest : public ::testing::Test {
protected:
    // Numbers items from 0 in the order they are made. The factory holds a pointer to the fixture,
    // so it must not be called after the test has ended.
    Pool<ItemPtr>::Factory Counting() {
        return [this] { return std::make_shared<Item>(Item{made++}); };
    }
    int made = 0;
};

TEST_F(PoolTest, InitialCapacityIsMadeAtOnceAndAnEmptyGetGrowsByExactlyOne) {
    Pool<ItemPtr> pool(Counting(), 3);
    EXPECT_EQ(pool.AllItems().size(), 3u);
    EXPECT_EQ(pool.AvailableItems().size(), 3u);
    for (int i = 0; i < 3; ++i) (void)pool.Get();
    EXPECT_TRUE(pool.AvailableItems().empty());
    EXPECT_EQ(made, 3);
    // Serials 0 to 2 are out, so this request makes exactly one more, numbered 3.
    ItemPtr fourth = pool.Get();
    EXPECT_EQ(made, 4);
    EXPECT_EQ(fourth->serial, 3);
    EXPECT_EQ(pool.AllItems().size(), 4u);
    EXPECT_TRUE(pool.AvailableItems().empty());
}

TEST_F(PoolTest, GetHandsOutTheMostRecentlyReturnedItemFirst) {
    Pool<ItemPtr> pool(Counting());
    ItemPtr a = pool.Get();
    ItemPtr b = pool.Get();
    pool.Return(a);
    pool.Return(b);
    EXPECT_EQ(pool.Get(), b);
    EXPECT_EQ(pool.Get(), a);
    EXPECT_TRUE(pool.Contains(a));
    // Membership goes by pointer, so a new item is foreign whatever its serial.
    EXPECT_FALSE(pool.Contains(std::make_shared<Item>()));
}

TEST_F(PoolTest, ReturningTwiceOrAForeignItemIsRefusedAndLeavesThePoolAlone) {
    Engine engine;
    SceneObject& owner = engine.CreateObject("Arrow");
    TestLinker& linker = owner.AddComponent<TestLinker>();
    SceneObject& strayOwner = engine.CreateObject("Stray");
    TestLinker& stray = strayOwner.AddComponent<TestLinker>();
    // The factory gives the same component each time, and the pool does not own it; the engine
    // declared above outlives the pool and keeps the component alive.
    Pool<TestLinker*> pool([&] { return &linker; });
    TestLinker* item = pool.Get();
    pool.Return(item);
    try {
        pool.Return(item);
        FAIL();
    } catch (const InvalidOperationError& e) {
        EXPECT_STREQ(e.what(),
                     "Trying to return an item to a pool that does not contain it: Arrow (TestLinker), Pool<TestLinker*>");
    }
    // This component never came from the pool, and it is refused with the same kind of error as a
    // double return.
    EXPECT_THROW(pool.Return(&stray), InvalidOperationError);
    EXPECT_EQ(pool.AvailableItems().size(), 1u);
    EXPECT_EQ(pool.AllItems().size(), 1u);
}

// Items leave from the back, so serials 2 and 1 are out and 0 stays free. ReturnAll walks in
// creation order, giving 1 then 2, and skips 0 because it was never handed out.
TEST_F(PoolTest, ReturnAllTakesBackOnlyHandedOutItemsInCreationOrderWithTheActionOnce) {
    Pool<ItemPtr> pool(Counting(), 3);
    ItemPtr third = pool.Get();   // serial 2
    ItemPtr second = pool.Get();  // serial 1
    std::vector<int> seen;
    pool.ReturnAll([&](ItemPtr& item) { seen.push_back(item->serial); });
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
    EXPECT_EQ(pool.AvailableItems().size(), 3u);
    // Nothing is out now, so a second call must not add free entries twice.
    pool.ReturnAll();
    EXPECT_EQ(pool.AvailableItems().size(), 3u);
}

// The first Get runs the pool's own reset. The second brings its own action, which runs instead of
// it, so each counter ends at 1.
TEST_F(PoolTest, ResetRunsOnEveryGetAndAnOverrideReplacesIt) {
    int resets = 0;
    Pool<ItemPtr> pool(Counting(), [&](ItemPtr&) { ++resets; }, 0);
    (void)pool.Get();
    int overrides = 0;
    (void)pool.Get([&](ItemPtr&) { ++overrides; });
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(overrides, 1);
}

TEST_F(PoolTest, AbsentFactoryIsAnArgumentNullError) {
    try {
        Pool<ItemPtr> pool(nullptr);
        FAIL();
    } catch (const ArgumentNullError& e) {
        EXPECT_EQ(e.ParamName(), "factory");
    }
}

// A pool whose growth yields nothing.
class BarrenPool : public Pool<ItemPtr> {
public:
    // A base constructor does not reach overrides in a derived class, so the null-returning growth
    // below takes effect only once the pool is built.
    BarrenPool() : Pool([] { return std::make_shared<Item>(); }) {}

protected:
    // Get must treat a null item as a failure instead of handing it out.
    ItemPtr AddNewElement() override { return nullptr; }
};

TEST_F(PoolTest, GetFromAPoolThatCannotGrowFails) {
    BarrenPool pool;
    try {
        (void)pool.Get();
        FAIL();
    } catch (const InvalidOperationError& e) {
        EXPECT_STREQ(e.what(), "Failed to grow pool");
    }
}

class ComponentPoolTest : public EngineFixture {
protected:
    // Each call creates a new object, "Item 0", "Item 1" and so on, and returns the component on
    // it.
    ComponentPool<TestLinker>::Factory Making() {
        return [this] { return &Create("Item " + std::to_string(made++)).AddComponent<TestLinker>(); };
    }
    int made = 0;
};

TEST_F(ComponentPoolTest, ItemsWaitSwitchedOffAndTheResetRunsBeforeSwitchingOn) {
    // Starts true, so it can turn false only if the reset ran while the item was still off.
    bool activeDuringReset = true;
    ComponentPool<TestLinker> pool(Making(), [&](TestLinker*& item) { activeDuringReset = item->Owner().ActiveSelf(); }, 2);
    for (TestLinker* item : pool.AllItems()) EXPECT_FALSE(item->Owner().ActiveSelf());
    TestLinker* item = pool.Get();
    EXPECT_FALSE(activeDuringReset);
    EXPECT_TRUE(item->Owner().ActiveSelf());
    pool.Return(item);
    EXPECT_FALSE(item->Owner().ActiveSelf());
}

TEST_F(ComponentPoolTest, TemplatePoolMakesInitialisedCopiesOfTheTemplate) {
    SceneObject& source = Create("Source");
    source.AddComponent<TestLinker>().label = "template";
    SceneObject& holder = Create("Holder");
    // The second argument runs on each new copy and hangs it under the holder, which the parent
    // check below relies on.
    AutoComponentTemplatePool<TestLinker> pool(
        *source.GetComponent<TestLinker>(), [&](TestLinker*& copy) { copy->Owner().SetParent(&holder, false); }, nullptr, 3);
    ASSERT_EQ(pool.AllItems().size(), 3u);
    for (TestLinker* item : pool.AllItems()) {
        EXPECT_NE(item, source.GetComponent<TestLinker>());
        EXPECT_EQ(item->label, "template");
        EXPECT_EQ(item->Owner().Parent(), &holder);
        EXPECT_FALSE(item->Owner().ActiveSelf());
    }
    // Only the copies are switched off; the template keeps its own state.
    EXPECT_TRUE(source.ActiveSelf());
}

}  // namespace
}  // namespace hb::test
