/*
 * Checks the starting values of GameDataManager, the settings it keeps in UserDefault and the text
 * form of FoodData. The storage tests write through the setters, drop the store's instance so that
 * the next read comes from its file, and then read back by key or through a manager. The FoodData
 * tests need no fixture: they only convert between a record and its comma-separated text, the same
 * form that setPriceData stores.
 */
#include <gtest/gtest.h>

#include <string>

#include "Depends/Utils/GameDataManager.h"
#include "../../GameServiceTest.h"
#include "kiln/platform/UserDefault.h"

using kiln::UserDefault;

namespace {

class GameDataManagerTest : public GameServiceTest {
protected:
    // What the next launch of the game would read: the store starts again
    // from its file.
    void relaunch() { UserDefault::destroyInstance(); }
};

TEST_F(GameDataManagerTest, EveryRunStartsWithTheSameFood)
{
    GameDataManager data;
    EXPECT_EQ(data.foodType, 4);
    EXPECT_EQ(data.shapeIndex, 1);
    EXPECT_EQ(data.plateIndex, 1);
    EXPECT_EQ(data.packIndex, 0);
}

TEST_F(GameDataManagerTest, CoinsStartAtZeroAndSurviveANewProcess)
{
    GameDataManager data;
    EXPECT_EQ(data.getCoint(), 0.0f);
    data.setCoint(12);
    relaunch();
    // Only the presence of a stored text is checked, not its form. The number is read through a
    // second manager, so it cannot come from a member of the first.
    EXPECT_FALSE(UserDefault::getInstance()->getStringForKey("Coint").empty());
    GameDataManager next;
    EXPECT_EQ(next.getCoint(), 12.0f);
}

TEST_F(GameDataManagerTest, StoredAccessorsHaveTheirDefaultsAndKeys)
{
    GameDataManager data;
    EXPECT_TRUE(data.getFirstTimePrice());
    EXPECT_EQ(data.getBoxName(), "");
    EXPECT_EQ(data.getPriceDataString(3), "");
    FoodData none = data.getPriceData(3);
    EXPECT_EQ(none.convertToString(), FoodData().convertToString());

    data.setFirstTimePrice(false);
    data.setBoxName("tin");
    FoodData record;
    record.firstInt = 3;
    record.textValue = "tart";
    data.setPriceData(12, record);
    relaunch();
    UserDefault* store = UserDefault::getInstance();
    EXPECT_FALSE(store->getBoolForKey("FirstTime", true));
    EXPECT_EQ(store->getStringForKey("Box"), "tin");
    // The index is joined to the key, so 12 is stored under "Price12". The 1 and 0 after the 3 are
    // the flags of a fresh record, which this test leaves alone.
    EXPECT_EQ(store->getStringForKey("Price12"), "3,1,0,tart,0,0,0");
    EXPECT_EQ(data.getPriceData(12).textValue, "tart");
}

struct WriteCase {
    int firstInt;
    bool firstFlag, secondFlag;
    const char* text;
    float firstFloat, secondFloat;
    int secondInt;
    const char* form;
};

// Floats take the short form: 3 has no decimals and 1000000 becomes 1e+06. Commas in the text
// value are not escaped, so "a,b" gives a form with eight parts.
TEST(FoodDataTest, TextFormJoinsSevenPartsWithShortFloats)
{
    const WriteCase cases[] = {
        {3, true, false, "tart", 2.5f, 0, 7, "3,1,0,tart,2.5,0,7"},
        {0, false, true, "", 3, 1000000, -2, "0,0,1,,3,1e+06,-2"},
        {1, true, true, "a,b", 0.125f, 1.5f, 0, "1,1,1,a,b,0.125,1.5,0"},
    };
    for (const WriteCase& c : cases) {
        FoodData record;
        record.firstInt = c.firstInt;
        record.firstFlag = c.firstFlag;
        record.secondFlag = c.secondFlag;
        record.textValue = c.text;
        record.firstFloat = c.firstFloat;
        record.secondFloat = c.secondFloat;
        record.secondInt = c.secondInt;
        EXPECT_EQ(record.convertToString(), c.form);
    }
    EXPECT_EQ(FoodData().convertToString(), "0,1,0,,0,0,0");
}

struct ReadCase {
    const char* form;
    const char* readBack;  // the record read, in text form
};

// Empty parts count, so "abc,0,1,,,," has seven and is read, with "abc" and the empty numbers as
// 0. In the second row the flag "2" reads as true and "x" as false, and "1.5kg" gives 1.5.
TEST(FoodDataTest, ReadingNeedsExactlySevenPartsAndReadsLeadingNumbers)
{
    const ReadCase cases[] = {
        {"3,1,0,tart,2.5,0,7", "3,1,0,tart,2.5,0,7"},
        {"9,2,x,pie,1.5kg,-3,4", "9,1,0,pie,1.5,-3,4"},
        {"abc,0,1,,,,", "0,0,1,,0,0,0"},
        // A comma in the text value makes eight parts: the default record.
        {"1,1,1,a,b,0.125,1.5,0", "0,1,0,,0,0,0"},
        {"", "0,1,0,,0,0,0"},
        {"1,0,0,x,1,2", "0,1,0,,0,0,0"},
    };
    for (const ReadCase& c : cases)
        EXPECT_EQ(FoodData::convertToFoodData(c.form).convertToString(), c.readBack) << c.form;
}

}  // namespace
