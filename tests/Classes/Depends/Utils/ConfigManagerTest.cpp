/*
 * Writes small plists, loads them into a ConfigManager and checks what its getters return, print
 * and log. The fixture stores one standard catalogue before each test, but loads nothing: a test
 * calls loadFile first and then asks for category buttons, decoration records, colours or prices.
 * Results are read through three channels: return values, standard output caught by gtest's
 * capture, and log lines looked up with the fixture's helpers. One test goes through the shared
 * getInstance object; the others use the fixture's own member, so what they load is gone when the
 * test ends.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Depends/Utils/ConfigManager.h"
#include "../../GameServiceTest.h"

using kiln::Color4B;
using kiln::Value;
using kiln::ValueMap;
using kiln::ValueVector;

namespace {

// A null typeName or path leaves its key out of the map altogether, which is not the same case as
// a key holding an empty string. button(nullptr, "btn_blank.png") gives a map with IconImageName
// alone.
ValueMap button(const char* typeName, const char* icon, const char* path = nullptr)
{
    ValueMap map;
    if (typeName)
        map["TypeName"] = typeName;
    map["IconImageName"] = icon;
    if (path)
        map["path"] = path;
    return map;
}

// The tests count on the numbers here: five top-level keys, three buttons, two usable colours and
// three prices. A new entry changes the expected sizes and the expected number of "===" log lines.
ValueMap catalogue()
{
    // Each value differs from a fresh record's: the four false flags start as true, small starts
    // as false and both numbers start at 0. A key that was not read would therefore show up in the
    // checks.
    ValueMap cake{{"totalcount", 12},  {"beginIndex", 3},  {"rotatable", false},
                  {"zoomable", false}, {"eatable", false}, {"single", false},
                  {"small", true},     {"unknown", 99}};
    // The count is text on purpose, to be read as the number 6, and typename gives a path name
    // other than the category's own. The flags are left out, so the fresh record's values must
    // stay.
    ValueMap plate{{"typename", "plates"}, {"totalcount", "6"}};
    // The three colours cover a part with a fraction, an entry with too few parts and parts with
    // spaces after the commas.
    return ValueMap{
        {"dectype", ValueMap{{"normal", ValueVector{button("icing", "btn_icing.png"),
                                                     button("fruit", "btn_fruit.png", "fruits"),
                                                     button(nullptr, "btn_blank.png")}}}},
        {"decoration", ValueMap{{"cake", cake}, {"plate", plate}}},
        {"color", ValueVector{Value("255,128.9,0,255"), Value("1,2,3"), Value("10, 20, 30, 40")}},
        {"price", ValueVector{Value(5), Value(8), Value(13)}},
        {"extra", "kept"},
    };
}

class ConfigManagerTest : public GameServiceTest {
protected:
    void SetUp() override
    {
        // The catalogue is only written to a file here. Loading is left to the tests, so one of
        // them can start from an empty ConfigManager and name a file that does not exist.
        GameServiceTest::SetUp();
        writePlist("config/config.plist", catalogue());
    }
    // Each test has a catalogue of its own; the game's lives in getInstance.
    ConfigManager config;
};

// What start-up loads into the game's catalogue is what every later screen
// reads from it. (The key is this test's own: the instance lives on.)
TEST_F(ConfigManagerTest, TheGameLoadsOneCatalogueForEveryScreen)
{
    writePlist("config/probe.plist", ValueMap{{"probe_seen_by_later_screens", 7}});
    ConfigManager::getInstance()->loadFile("config/probe.plist");
    // Fetching the instance again stands for a later screen: the value must come from the shared
    // object, not from a reference kept since the load.
    const ValueMap& later = ConfigManager::getInstance()->getConfigMap();
    // This has to stop the test on failure, because at() on the next line throws when the key is
    // absent.
    ASSERT_EQ(later.count("probe_seen_by_later_screens"), 1u);
    EXPECT_EQ(later.at("probe_seen_by_later_screens").asInt(), 7);
    EXPECT_EQ(config.getConfigMap().count("probe_seen_by_later_screens"), 0u) << "a catalogue of its own";
}

TEST_F(ConfigManagerTest, LoadingKeepsEveryTopLevelKeyAndLogsEachEntry)
{
    config.loadFile("config/config.plist");
    const ValueMap& map = config.getConfigMap();
    EXPECT_EQ(map.size(), 5u);
    EXPECT_EQ(map.at("extra").asString(), "kept");
    EXPECT_EQ(countLogged("==="), 5 + 1);  // one line per entry, one skipped colour
}

// Fractions are cut, not rounded: "128.9" gives 128, where rounding would give 129. The spaces in
// "10, 20, 30, 40" do not disturb the numbers.
TEST_F(ConfigManagerTest, ColoursDropTheFractionAndShortEntriesAreSkippedWithALog)
{
    config.loadFile("config/config.plist");
    // "1,2,3" has no alpha part: reading it as four parts would go past the
    // end of the split result.
    EXPECT_EQ(config.getColor(), (std::vector<Color4B>{{255, 128, 0, 255}, {10, 20, 30, 40}}));
    EXPECT_TRUE(wasLogged("1,2,3"));
}

// Start-up and the loading screen both load the file: the second load adds
// the colours again but changes no value, even where the file now differs.
TEST_F(ConfigManagerTest, ASecondLoadKeepsTheFirstValuesButAddsTheColoursAgain)
{
    config.loadFile("config/config.plist");
    config.loadFile("config/config.plist");
    EXPECT_EQ(config.getConfigMap().size(), 5u);
    EXPECT_EQ(config.getColor(), (std::vector<Color4B>{{255, 128, 0, 255}, {10, 20, 30, 40},
                                                        {255, 128, 0, 255}, {10, 20, 30, 40}}));

    // Three of these keys are already in the catalogue and one is new, so a single load shows both
    // sides of the merge: "price", "extra" and "color" keep their first values, while "new" is
    // added.
    writePlist("config/other.plist", ValueMap{{"price", ValueVector{Value(1)}},
                                              {"extra", "changed"},
                                              {"color", ValueVector{Value("9,9,9,9")}},
                                              {"new", 7}});
    config.loadFile("config/other.plist");
    EXPECT_EQ(config.getPrice(0), 5);
    EXPECT_EQ(config.getConfigMap().at("extra").asString(), "kept");
    EXPECT_EQ(config.getConfigMap().at("new").asInt(), 7);
    // Three loads at two usable colours each make 6. The colours are taken from the merged
    // catalogue, where the first "color" list stayed, so 9,9,9,9 never gets in.
    EXPECT_EQ(config.getColor().size(), 6u) << "the kept colours once more, not the new file's";
    EXPECT_EQ(config.getColor().back(), Color4B(10, 20, 30, 40));
}

// The getters must also cope with a catalogue that has none of their sections: they give empty
// lists here.
TEST_F(ConfigManagerTest, AMissingFileLeavesTheCatalogueEmpty)
{
    config.loadFile("config/none.plist");
    EXPECT_TRUE(config.getConfigMap().empty());
    EXPECT_TRUE(config.getDecorateType("normal", "", "").empty());
    EXPECT_TRUE(config.getPriceDataVector().empty());
}

// icingName is expected as both name and path of the first button, which has no path of its own.
// fruitName is expected as a name only, since that button brings the path "fruits".
struct TypeCase {
    const char* suffix1;
    const char* suffix2;
    const char* icingName;
    const char* fruitName;
};

// An underscore goes in front of each suffix that is not empty, so "icing" with "" and "star"
// gives icing_star, with no doubled underscore. A path given in the catalogue is used as it
// stands, without suffixes.
TEST_F(ConfigManagerTest, CategoryButtonsTakeTheSuffixesAndFallBackToTheirNameForThePath)
{
    config.loadFile("config/config.plist");
    const TypeCase cases[] = {
        {"1", "heart", "icing_1_heart", "fruit_1_heart"},
        {"", "", "icing", "fruit"},
        {"4", "", "icing_4", "fruit_4"},
        {"", "star", "icing_star", "fruit_star"},
    };
    for (const TypeCase& c : cases) {
        // gtest allows one stdout capture at a time, so each round must end its own before the
        // next begins. Ending it ahead of the checks also keeps their failure messages out of the
        // captured text.
        testing::internal::CaptureStdout();
        std::vector<DecorateTypeConfigData> buttons =
            config.getDecorateType("normal", c.suffix1, c.suffix2);
        std::string printed = testing::internal::GetCapturedStdout();
        ASSERT_EQ(buttons.size(), 3u);
        EXPECT_EQ(buttons[0].decTypeName, c.icingName);
        EXPECT_EQ(buttons[0].decPath, c.icingName);
        EXPECT_EQ(buttons[0].decIconName, "btn_icing.png");
        EXPECT_EQ(buttons[1].decTypeName, c.fruitName);
        EXPECT_EQ(buttons[1].decPath, "fruits");
        // No TypeName: the name and the path stay empty, suffixes or not.
        EXPECT_EQ(buttons[2].decTypeName, "");
        EXPECT_EQ(buttons[2].decPath, "");
        EXPECT_EQ(buttons[2].decIconName, "btn_blank.png");
        // The search starts at 1 to step over the label at position 0, so it finds where the
        // second button's text begins. What is cut out is the first button's three lines.
        EXPECT_EQ(printed.substr(0, printed.find("decTypeName:", 1)),
                  std::string("decTypeName:") + c.icingName + "\ndecPath:" + c.icingName +
                      "\ndecIconName:btn_icing.png\n");
    }
}

TEST_F(ConfigManagerTest, AMissingSetGivesNoButtonsAndPrintsNothing)
{
    config.loadFile("config/config.plist");
    testing::internal::CaptureStdout();
    EXPECT_TRUE(config.getDecorateType("festive", "1", "heart").empty());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

// The part before the first underscore is the key: "cake_1_star" looks up "cake". The record keeps
// the full name in decTypeName, and pathName falls back to the key because this entry has no
// typename.
TEST_F(ConfigManagerTest, ACategoryIsFoundByTheNameBeforeItsSuffixes)
{
    config.loadFile("config/config.plist");
    testing::internal::CaptureStdout();
    DecorateConfigData cake = config.getDecorateFile("cake_1_star");
    // The flags print as 0 or 1. small, eatable and single are not part of the printed text, so
    // they are checked on the record below.
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "rotatable:0\nzoomable:0\nbeginIndex:3\ntotalCount:12\n"
              "decTypeName:cake_1_star\npathName:cake\n");
    EXPECT_TRUE(cake.small);
    EXPECT_FALSE(cake.eatable);
    EXPECT_FALSE(cake.single);

    // A copy holds every field of the record; each differs from a fresh
    // record's, so none can be left out unseen.
    DecorateConfigData kept = DecorateConfigData::copy(cake);
    EXPECT_TRUE(kept.small);
    EXPECT_FALSE(kept.rotatable || kept.zoomable || kept.eatable || kept.single);
    EXPECT_EQ(kept.beginIndex, 3);
    EXPECT_EQ(kept.totalCount, 12);
    EXPECT_EQ(kept.decTypeName, "cake_1_star");
    EXPECT_EQ(kept.pathName, "cake");

    // A name without an underscore is used whole as the key. Here typename sets pathName only;
    // decTypeName stays the name that was asked for.
    DecorateConfigData plate = config.getDecorateFile("plate");
    EXPECT_EQ(plate.pathName, "plates");
    EXPECT_EQ(plate.decTypeName, "plate");
    EXPECT_EQ(plate.totalCount, 6);
    EXPECT_TRUE(plate.rotatable);
}

// Unlike a missing set of buttons, a missing category still gives a record and still prints it.
// The name is cut as usual, so pathName becomes "candy" although the catalogue has no such entry.
TEST_F(ConfigManagerTest, AMissingCategoryGivesTheFreshRecordNamedAsAskedAndPrintsIt)
{
    config.loadFile("config/config.plist");
    testing::internal::CaptureStdout();
    DecorateConfigData record = config.getDecorateFile("candy_2_tree");
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "rotatable:1\nzoomable:1\nbeginIndex:0\ntotalCount:0\n"
              "decTypeName:candy_2_tree\npathName:candy\n");
    EXPECT_FALSE(record.small);
    EXPECT_TRUE(record.eatable);
    EXPECT_TRUE(record.single);
}

TEST_F(ConfigManagerTest, PricesOutsideTheListLogAndGiveZero)
{
    config.loadFile("config/config.plist");
    EXPECT_EQ(config.getPriceDataVector(), (ValueVector{Value(5), Value(8), Value(13)}));
    EXPECT_EQ(config.getPrice(2), 13);
    for (int index : {-1, 3}) {
        // Without this, the message logged for -1 would also satisfy the check for 3.
        clearLog();
        EXPECT_EQ(config.getPrice(index), 0) << index;
        EXPECT_TRUE(wasLogged("index is out of the price array count")) << index;
    }
}

TEST_F(ConfigManagerTest, ValuesOfUnexpectedTypesGiveNeutralAnswers)
{
    // Each section holds the wrong kind of value: text or a list of numbers in place of a list of
    // maps, a number in place of a map, a map in place of the colour list and a number in place of
    // the price list.
    writePlist("config/odd.plist",
               ValueMap{{"dectype", ValueMap{{"normal", "not a list"}, {"other", ValueVector{5}}}},
                        {"decoration", ValueMap{{"cake", 3}}},
                        {"color", ValueMap{{"r", 1}}},
                        {"price", 4}});
    config.loadFile("config/odd.plist");
    // The capture only keeps the printed records out of the test output; its text is dropped.
    testing::internal::CaptureStdout();
    EXPECT_TRUE(config.getDecorateType("normal", "1", "").empty());
    std::vector<DecorateTypeConfigData> other = config.getDecorateType("other", "", "");
    DecorateConfigData cake = config.getDecorateFile("cake");
    testing::internal::GetCapturedStdout();
    // A list item that is not a map still counts as a button, with an empty name, whereas text in
    // place of the whole list gives no buttons.
    ASSERT_EQ(other.size(), 1u);
    EXPECT_EQ(other[0].decTypeName, "");
    EXPECT_EQ(cake.pathName, "cake");
    EXPECT_EQ(cake.totalCount, 0);
    EXPECT_TRUE(config.getColor().empty());
    EXPECT_EQ(config.getPrice(0), 0);
}

}  // namespace
