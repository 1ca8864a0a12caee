/*
 * Checks a list that its members join and leave through a place object they carry themselves.
 * Walks visit members in order of joining, also when membership changes during the walk. Either
 * side may be destroyed first: a dying member drops out, and a dying list leaves its members
 * unjoined.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/base/EnabledList.h"
#include "tests/support/AllocationCounter.h"

namespace hb {
namespace {

struct Member {
    explicit Member(int memberId) : id(memberId) {}
    int id;
    // The membership lives inside the member, so destroying the member ends it too.
    ListPlace<Member> place;
};

std::vector<int> Ids(EnabledList<Member>& list) {
    std::vector<int> ids;
    list.ForEach([&](Member& m) { ids.push_back(m.id); });
    return ids;
}

TEST(EnabledListTest, MembersStayInOrderOfJoiningAcrossLeavesAndCompaction) {
    EnabledList<Member> list;
    Member a{1}, b{2}, c{3}, d{4};
    for (Member* m : {&a, &b, &c}) m->place.Join(list, *m);
    b.place.Leave();
    // The newcomer goes to the end and does not take the gap left by b, hence 1, 3, 4.
    d.place.Join(list, d);
    EXPECT_EQ(Ids(list), (std::vector<int>{1, 3, 4}));
    b.place.Join(list, b);  // joins again at the end
    a.place.Leave();
    EXPECT_EQ(Ids(list), (std::vector<int>{3, 4, 2}));
    EXPECT_EQ(list.Count(), 3u);
}

// A renderer's list is walked only when there is a window; headless, members still come
// and go with pooled objects, and the list keeps to its most members at once.
TEST(EnabledListTest, AListNobodyWalksStopsGrowingOnceItsMembersComeAndGo) {
    EnabledList<Member> list;
    std::vector<std::unique_ptr<Member>> members;
    for (int i = 0; i < 8; ++i) members.push_back(std::make_unique<Member>(i));
    const auto churn = [&] {
        for (auto& m : members) m->place.Join(list, *m);
        for (auto& m : members) m->place.Leave();
    };
    // The first round lets the list grow to its eight members before the counter starts; the 100
    // rounds after it must manage with that storage, though no walk ever tidies it.
    churn();
    test::AllocationCounter counter;
    for (int round = 0; round < 100; ++round) churn();
    EXPECT_EQ(counter.Count(), 0u);
    EXPECT_EQ(list.Count(), 0u);
    for (int i : {5, 2}) members[static_cast<size_t>(i)]->place.Join(list, *members[static_cast<size_t>(i)]);
    EXPECT_EQ(Ids(list), (std::vector<int>{5, 2}));
}

TEST(EnabledListTest, AMemberDestroyedWithoutLeavingIsGoneAndJoiningTwiceCountsOnce) {
    EnabledList<Member> list;
    Member a{1};
    a.place.Join(list, a);
    a.place.Join(list, a);
    {
        // Goes out of scope while still joined, so the walk below would meet a dead object if
        // destruction did not remove it.
        Member b{2};
        b.place.Join(list, b);
    }
    EXPECT_EQ(Ids(list), (std::vector<int>{1}));
}

TEST(EnabledListTest, AWalkSkipsMembersThatLeaveAndVisitsMembersThatJoinDuringIt) {
    EnabledList<Member> list;
    Member a{1}, b{2}, c{3}, late{4};
    for (Member* m : {&a, &b, &c}) m->place.Join(list, *m);
    std::vector<int> seen;
    list.ForEach([&](Member& m) {
        seen.push_back(m.id);
        if (m.id == 1) {
            // Member 2 has not been reached yet and is skipped, while the late one lands at the
            // end and is still visited in this walk.
            b.place.Leave();
            late.place.Join(list, late);
            list.Compact();  // waits for the walk to end
        }
    });
    EXPECT_EQ(seen, (std::vector<int>{1, 3, 4}));
    EXPECT_EQ(Ids(list), (std::vector<int>{1, 3, 4}));
}

TEST(EnabledListTest, MembersOutlivingTheirListLeaveNothing) {
    Member a{1};
    {
        // Declared in an inner scope so that the list goes before its member; the member must then
        // know that it is no longer joined, and leaving must do nothing.
        EnabledList<Member> list;
        a.place.Join(list, a);
    }
    EXPECT_FALSE(a.place.Joined());
    a.place.Leave();
}

}  // namespace
}  // namespace hb
