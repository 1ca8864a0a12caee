// Handle lookups read a view of the global slot table; the view must follow the table
// when it grows, and a destroyed object's handle must stay dead when its slot is reused.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/base/Ref.h"

namespace hb::test {
namespace {

struct Token : Object {
    using Object::Object;
};

TEST(ObjectHandle, RefsStayTrueWhileTheTableGrowsAndEmptyOnceTheirSlotIsReused) {
    auto first = std::make_unique<Token>("first");
    const Ref<Token> ref(first.get());
    // Enough objects to move the table elsewhere in memory more than once.
    std::vector<std::unique_ptr<Token>> crowd;
    for (int i = 0; i < 20000; ++i) crowd.push_back(std::make_unique<Token>("crowd"));
    EXPECT_EQ(ref.Get(), first.get());
    EXPECT_EQ(Object::Resolve(crowd.back()->Handle()), crowd.back().get());

    const ObjectHandle gone = first->Handle();
    first.reset();
    EXPECT_FALSE(ref);
    const Token successor("successor");  // the freed slot is handed out again
    EXPECT_EQ(successor.Handle().index, gone.index);
    EXPECT_NE(successor.Handle().generation, gone.generation);
    EXPECT_FALSE(Object::IsAlive(gone));
    EXPECT_FALSE(ref);
    EXPECT_TRUE(successor.IsAlive());
}

TEST(ObjectHandle, HandlesThatNameNoSlotResolveToNothing) {
    const Token token("token");
    EXPECT_EQ(Object::Resolve(ObjectHandle{}), nullptr);
    EXPECT_EQ(Object::Resolve(ObjectHandle{token.Handle().index, 0}), nullptr);
    EXPECT_EQ(Object::Resolve(ObjectHandle{1u << 30, 1}), nullptr);  // far beyond the table
}

}  // namespace
}  // namespace hb::test
