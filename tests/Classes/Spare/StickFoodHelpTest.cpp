// Skewers and grill pieces: threading pieces of unequal widths 8 points
// apart, the picture variants, and entries that cannot be read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Spare/StickFoodHelp.h"
#include "SpareTest.h"
#include "kiln/sprite/Sprite.h"

using namespace kiln;

namespace {

using StickFoodHelpTest = SpareTest;

// Feeds lists of "type,number" strings to two static factories and examines the sprites that come
// back. createStick returns one sprite with the readable pieces as its children, tagged from 0 in
// list order, while createBBQMeat returns a vector of separate sprites without a parent. The flag
// passed beside the list picks between two pictures of the same piece. Entries that cannot be read
// show up as missing pieces and as "skipped" messages in the log.
TEST_F(StickFoodHelpTest, AnEmptyListGivesABareStickOrNoPieces)
{
    Sprite* stick = StickFoodHelp::createStick({}, false);
    ASSERT_NE(stick, nullptr);
    EXPECT_TRUE(shows(stick, "content/make/skewer/stick.png"));
    EXPECT_EQ(stick->getChildrenCount(), 0u);
    EXPECT_EQ(stick->getParent(), nullptr);
    EXPECT_TRUE(StickFoodHelp::createBBQMeat({}, true).empty());
}

TEST_F(StickFoodHelpTest, PiecesOfUnequalWidthsLineUpEightPointsApart)
{
    // Meat 1 is 80 wide, vegetable 1 60, seafood 5 70; the stick 40 high.
    Sprite* stick = StickFoodHelp::createStick({"0,1", "1,1", "2,5"}, false);
    ASSERT_EQ(stick->getChildrenCount(), 3u);
    // With the anchor on the left edge, each x is where a piece begins: 150, then 150 + 80 + 8 =
    // 238, then 238 + 60 + 8 = 306. The last width, 70, does not enter.
    const float expectedX[] = {150, 150 + 80 + 8, 150 + 80 + 8 + 60 + 8};
    for (int tag = 0; tag < 3; ++tag) {
        Node* piece = stick->getChildByTag(tag);
        ASSERT_NE(piece, nullptr) << tag;
        EXPECT_EQ(piece, stick->getChildren()[static_cast<size_t>(tag)]);
        EXPECT_EQ(piece->getAnchorPoint(), Vec2(0, 0.5f));
        // The y of 20 is half the stick's height of 40, so the pieces sit on its middle line.
        EXPECT_EQ(piece->getPosition(), Vec2(expectedX[tag], 20)) << tag;
    }
    EXPECT_TRUE(shows(stick->getChildByTag(2), "content/make/skewer/seafood/seafood5_1.png"));
}

// The stick field chooses the factory: true goes through createStick, false through createBBQMeat.
struct VariantCase {
    bool stick;
    const char* entry;
    bool variant;
    const char* picture;
};

TEST_F(StickFoodHelpTest, TheVariantFlagPicksEachPiecesPicture)
{
    // The suffix depends on the type as well as the flag: marinade goes from _1 to _4, but sausage
    // from _2 to _3.
    const VariantCase cases[] = {
        {true, "0,2", false, "content/make/skewer/meat/meat2_1.png"},
        {true, "0,2", true, "content/make/skewer/meat/meat2_3.png"},
        {true, "3,1", true, "content/make/skewer/other/other1_3.png"},
        {false, "0,1", false, "content/make/bbq/marinade/marinade1_1.png"},
        {false, "0,1", true, "content/make/bbq/marinade/marinade1_4.png"},
        {false, "1,1", false, "content/make/bbq/sausage/sausage1_2.png"},
        {false, "1,1", true, "content/make/bbq/sausage/sausage1_3.png"},
    };
    for (const VariantCase& c : cases) {
        Sprite* piece = nullptr;
        if (c.stick) {
            Sprite* stick = StickFoodHelp::createStick({c.entry}, c.variant);
            piece = dynamic_cast<Sprite*>(stick->getChildByTag(0));
        } else {
            std::vector<Sprite*> pieces = StickFoodHelp::createBBQMeat({c.entry}, c.variant);
            ASSERT_EQ(pieces.size(), 1u) << c.entry;
            piece = pieces[0];
            EXPECT_EQ(piece->getParent(), nullptr);
        }
        EXPECT_TRUE(shows(piece, c.picture)) << c.entry << " " << c.variant;
        // A width above zero shows that the picture was really loaded, since a missing one leaves
        // a piece of zero size.
        EXPECT_GT(piece->getContentSize().width, 0) << c.picture;
    }
}

TEST_F(StickFoodHelpTest, EntriesThatCannotBeReadAreSkippedAndTheTagsStayConsecutive)
{
    // Three of the eight entries make pieces: "0,1", "1,1" and "0,9". The other five are logged:
    // type 4 is past the last one, x is no number, two entries lack a pair, and -1 is negative.
    Sprite* stick = StickFoodHelp::createStick({"0,1", "4,1", "x,2", "1", "", "-1,1", "1,1", "0,9"}, false);
    ASSERT_EQ(stick->getChildrenCount(), 3u);
    Node* first = stick->getChildByTag(0);
    Node* second = stick->getChildByTag(1);
    EXPECT_TRUE(shows(second, "vegetable/vegetable1_1.png"));
    // Skipped entries use up neither a tag nor a gap, so "1,1" follows "0,1" directly.
    EXPECT_EQ(second->getPositionX(), first->getBoundingBox().getMaxX() + 8);
    // A missing picture is an empty piece, threaded all the same.
    Node* third = stick->getChildByTag(2);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->getContentSize(), Size::ZERO);
    EXPECT_EQ(third->getPositionX(), second->getBoundingBox().getMaxX() + 8);
    EXPECT_EQ(countLogged("skipped"), 5);

    // Grill pieces accept fewer types than skewers: type 2 is refused here, and "1;1" has no
    // comma, which leaves "1,1".
    EXPECT_EQ(StickFoodHelp::createBBQMeat({"2,1", "1,1", "1;1"}, false).size(), 1u);
}

}  // namespace
