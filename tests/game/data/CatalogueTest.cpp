/*
 * Loads the level, player and weapon catalogues from JSON and checks them as read-only collections
 * that can be reached by index, by id and by iteration. Loading fills an item list, after which
 * OnAfterLoad builds the id map; a list filled by hand needs that call too. Lookups hand out
 * addresses of the catalogue's own items, and membership is decided by those addresses. The later
 * tests cover refused writes, rejected ids, the shipped content and the checks on negative
 * amounts.
 */
#include <gtest/gtest.h>

#include <functional>

#include "game/data/LevelList.h"
#include "game/data/PlayerList.h"
#include "game/data/WeaponList.h"
#include "engine/content/ContentDocument.h"
#include "tests/engine/content/ContentFixture.h"

namespace hb::test {
namespace {

class CatalogueTest : public ContentFixture {
protected:
    LevelList& Levels() { return library.LoadAsset<LevelList>("assets/levels.json"); }
};

TEST_F(CatalogueTest, LevelsReadInCatalogueOrderAndById) {
    LevelList& levels = Levels();
    EXPECT_EQ(levels.Count(), 3);
    EXPECT_TRUE(levels.IsReadOnly());
    EXPECT_EQ(levels[0].id, "one");
    EXPECT_EQ(levels[0].name, "One");
    EXPECT_EQ(levels[0].description, "First");
    EXPECT_EQ(levels[0].sceneName, "Level01");
    const std::pair<const char*, int> placed[] = {{"one", 0}, {"two", 1}, {"three", 2}};
    // Index, id and address must all lead to the same item, so each id is resolved to an item and
    // that item's address back to its position.
    for (const auto& [id, index] : placed) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(levels.ContainsKey(id));
        EXPECT_EQ(levels[id].id, id);
        EXPECT_EQ(levels.IndexOf(&levels[id]), index);
    }
    EXPECT_EQ(levels.Keys(), (std::vector<std::string>{"one", "two", "three"}));
    EXPECT_EQ(levels.Values()[2], &levels[2]);
    std::vector<std::string> walked;
    for (const LevelItem& item : levels) walked.push_back(item.id);
    EXPECT_EQ(walked, levels.Keys());
    EXPECT_EQ(levels.IndexOf(&levels[1]), 1);
    EXPECT_TRUE(levels.Contains(&levels[2]));
    EXPECT_TRUE(levels.Contains(LevelList::KeyValue{"two", &levels[1]}));

    // Three items copied from offset 1 fill slots 1 to 3 of the five. From offset 3 just two slots
    // are left, so the copy is refused with an error.
    std::vector<const LevelItem*> copy(5, nullptr);
    levels.CopyTo(std::span<const LevelItem*>(copy), 1);
    EXPECT_EQ(copy[1], &levels[0]);
    EXPECT_EQ(copy[3], &levels[2]);
    EXPECT_THROW(levels.CopyTo(std::span<const LevelItem*>(copy), 3), ArgumentError);
}

TEST_F(CatalogueTest, IdentityNotEqualityDecidesMembership) {
    LevelList& levels = Levels();
    // The copy has equal fields but its own address, so it is not a member.
    LevelItem lookalike = levels[0];
    EXPECT_EQ(levels.IndexOf(&lookalike), -1);
    EXPECT_FALSE(levels.Contains(&lookalike));
    EXPECT_EQ(levels.IndexOf(nullptr), -1);
    // The very same items, held by another catalogue.
    LevelList other;
    // The items are assigned by value, so the second catalogue holds equal items at other
    // addresses.
    other.levels = levels.levels;
    other.OnAfterLoad();
    EXPECT_EQ(levels.IndexOf(&other[0]), -1);
    EXPECT_EQ(other.IndexOf(&other[0]), 0);
}

TEST_F(CatalogueTest, SceneLookupTakesTheLowestIndexAndIsCaseSensitive) {
    LevelList& levels = Levels();
    ASSERT_NE(levels.GetLevelByScene("Shared"), nullptr);
    EXPECT_EQ(levels.GetLevelByScene("Shared")->id, "two");
    // A scene without a match gives null, unlike the id lookup, which throws for a missing key.
    EXPECT_EQ(levels.GetLevelByScene("shared"), nullptr);
    EXPECT_EQ(levels.GetLevelByScene("Nowhere"), nullptr);
}

TEST_F(CatalogueTest, MissingKeyAndBadIndexAreErrorsWhileTheQuestionsAnswerFalse) {
    LevelList& levels = Levels();
    EXPECT_THROW((void)levels["four"], KeyNotFoundError);
    EXPECT_FALSE(levels.ContainsKey("four"));
    // Starts out pointing at a real item, so the null seen after the failed lookup must have been
    // written by the lookup.
    const LevelItem* found = &levels[0];
    EXPECT_FALSE(levels.TryGetValue("four", found));
    EXPECT_EQ(found, nullptr);
    EXPECT_TRUE(levels.TryGetValue("two", found));
    EXPECT_EQ(found, &levels[1]);
    // With three items the valid indexes are 0 to 2. The index is signed, so -1 has to be refused
    // as well.
    EXPECT_THROW((void)levels[3], IndexOutOfRangeError);
    EXPECT_THROW((void)levels[-1], IndexOutOfRangeError);
}

// Tries the mutating calls of one catalogue in turn and expects the same message from each. The
// catalogue must hold at least one item, because the removal calls use its first item and first
// key.
template <typename Catalogue, typename Item>
void ExpectEveryMutationRefused(Catalogue& catalogue, const std::string& message) {
    const int count = catalogue.Count();
    const auto keys = catalogue.Keys();
    const Item item{};
    const std::vector<std::pair<const char*, std::function<void()>>> calls = {
        {"index write", [&] { catalogue.Set(0, item); }},
        {"key write", [&] { catalogue.Set("x", item); }},
        {"Insert", [&] { catalogue.Insert(0, item); }},
        {"RemoveAt", [&] { catalogue.RemoveAt(0); }},
        {"item Add", [&] { catalogue.Add(item); }},
        {"pair Add", [&] { catalogue.Add(typename Catalogue::KeyValue{"x", &item}); }},
        {"id Add", [&] { catalogue.Add("x", item); }},
        {"Clear", [&] { catalogue.Clear(); }},
        {"item Remove", [&] { (void)catalogue.Remove(&catalogue[0]); }},
        {"pair Remove", [&] { (void)catalogue.Remove(typename Catalogue::KeyValue{keys[0], &catalogue[0]}); }},
        {"id Remove", [&] { (void)catalogue.Remove(keys[0]); }},
    };
    // The calls are stored as functions so that each gets its own try block, and one that is
    // accepted does not stop the rest from being tried.
    for (const auto& [name, call] : calls) {
        SCOPED_TRACE(name);
        try {
            call();
            // Reached when the call returned normally. An exception of another type is not caught
            // here and ends the test.
            ADD_FAILURE() << "not refused";
        } catch (const NotSupportedError& e) {
            EXPECT_EQ(e.what(), message);
        }
        // Checked after each refusal, so a call that changes the catalogue before it throws is
        // caught too.
        EXPECT_EQ(catalogue.Count(), count);
        EXPECT_EQ(catalogue.Keys(), keys);
    }
}

TEST_F(CatalogueTest, EveryMutationIsRefusedAndChangesNothing) {
    // Levels refuse with a message of their own, while players and weapons share a general one.
    ExpectEveryMutationRefused<LevelList, LevelItem>(Levels(), "Level List is read only");
    ExpectEveryMutationRefused<PlayerList, PlayerItem>(library.LoadAsset<PlayerList>("assets/players.json"),
                                                      "Specified method is not supported.");
    ExpectEveryMutationRefused<WeaponList, WeaponItem>(library.LoadAsset<WeaponList>("assets/weapons.json"),
                                                      "Specified method is not supported.");
}

TEST_F(CatalogueTest, HorsesCarryCostAndTemplate) {
    PlayerList& players = library.LoadAsset<PlayerList>("assets/players.json");
    ASSERT_EQ(players.Count(), 2);
    EXPECT_EQ(players["grey"].cost, 250);
    // Compared by address: the reference in the catalogue and a direct load must yield the same
    // template object. A player without a template, such as "grey", holds null.
    EXPECT_EQ(players["bay"].horseTemplate.Get(), &library.LoadTemplate("templates/Pony.json"));
    EXPECT_EQ(players["grey"].horseTemplate.Get(), nullptr);
    EXPECT_EQ(players.GetLevelByScene("OpenWorld"), &players[0]);
}

TEST_F(CatalogueTest, DuplicateOrAbsentIdRefusesTheAssetAndKeepsTheOldMap) {
    struct Case {
        const char* name;
        const char* levels;
        const char* message;
    };
    // An item without an id field is treated as having a null key, which gives a different message
    // from a repeated id.
    const Case cases[] = {
        {"duplicate", R"([{"id": "a"}, {"id": "a"}])",
         "assets/l.json: the asset refused its values: An item with the same key has already been added. Key: a"},
        {"absent", R"([{"id": "a"}, {"name": "nameless"}])",
         "assets/l.json: the asset refused its values: Value cannot be null. (Parameter 'key')"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own directory and library, so the shared path is read afresh.
        TempContent content;
        content.Write("assets/l.json", std::string(R"({"type": "LevelList", "fields": {"levels": )") + c.levels + "}}");
        ContentLibrary other(engine, content.Dir());
        try {
            (void)other.LoadAsset("assets/l.json");
            ADD_FAILURE() << "not refused";
        } catch (const ContentError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
    // A rebuild that fails leaves the map it had.
    LevelList list;
    list.levels = {LevelItem{"a", "", "", ""}, LevelItem{"b", "", "", ""}};
    list.OnAfterLoad();
    // Item 1 now repeats the id "a", so the rebuild throws. The old map still leads from "b" to
    // item 1, although that item's id has changed.
    list.levels[1].id = "a";
    EXPECT_THROW(list.OnAfterLoad(), ArgumentError);
    EXPECT_EQ(list.Keys(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(&list["b"], &list[1]);
}

TEST(GameCatalogueContentTest, ShippedCataloguesLoad) {
    Engine engine;
    ContentLibrary library(engine, DefaultContentDirectory());
    LevelList& levels = library.LoadAsset<LevelList>("assets/levels.json");
    PlayerList& players = library.LoadAsset<PlayerList>("assets/players.json");
    // Lower bounds let the shipped catalogues grow without breaking the test. The first player
    // must stay free of cost and have a template.
    EXPECT_GE(levels.Count(), 3);
    EXPECT_GE(players.Count(), 3);
    EXPECT_EQ(players[0].cost, 0);
    EXPECT_NE(players[0].horseTemplate.Get(), nullptr);
}

TEST(GameCatalogueContentTest, NegativeCostsAndPricesAreRefused) {
    TempContent content;
    content.Write("assets/p.json", R"({"type": "PlayerList", "fields": {"players": [{"id": "a", "cost": -250}]}})");
    content.Write("assets/w.json", R"({"type": "WeaponList", "fields": {"weapons": [{"id": "a", "price": -1}]}})");
    // The index collects problems as a list instead of throwing at the first, so both files are
    // reported in one pass, each with the path of the offending field. A value of 0 is allowed.
    ContentIndex index(content.Dir());
    index.Require("assets/p.json");
    index.Require("assets/w.json");
    std::vector<std::string> lines;
    for (const auto& p : index.Problems()) lines.push_back(p.ToString());
    EXPECT_EQ(lines, (std::vector<std::string>{"assets/p.json: field 'players[0].cost': expected 0 or more",
                                               "assets/w.json: field 'weapons[0].price': expected 0 or more"}));
}

}  // namespace
}  // namespace hb::test
