// Reading positions of a layout file's top-level children, also after the
// frame that loaded it.
#include <gtest/gtest.h>

#include "../ScreenTest.h"
#include "Spare/LayoutFileReader.h"
#include "kiln/platform/FileUtils.h"

using namespace kiln;

namespace {

class LayoutFileReaderTest : public ScreenTest {};

TEST_F(LayoutFileReaderTest, TopLevelChildrenOnlyAndStillReadableAfterTheFrame)
{
    ASSERT_TRUE(FileUtils::getInstance()->writeStringToFile(
        R"({"children": [{"name": "box", "position": [5, 6],
                          "children": [{"name": "inner", "position": [1, 2]}]}]})",
        writablePath() + "nested.csb"));
    LayoutFileReader reader;
    ASSERT_NE(reader.loadScene(writablePath() + "nested.csb"), nullptr);
    EXPECT_EQ(reader.getPosition("box"), Vec2(5, 6));
    EXPECT_EQ(reader.getPosition("inner"), Vec2::ZERO);
    EXPECT_EQ(reader.getPosition("lid"), Vec2::ZERO);

    // The deferred release of the frames after the load.
    stepFrames(2);
    EXPECT_EQ(reader.getPosition("box"), Vec2(5, 6));
    EXPECT_EQ(reader.getPosition("inner"), Vec2::ZERO);

    // A new load replaces the old tree.
    ASSERT_NE(reader.loadScene("PriceCartNode.csb"), nullptr);
    EXPECT_EQ(reader.getPosition("shelf1_2"), Vec2(0, -70));
    EXPECT_EQ(reader.getPosition("box"), Vec2::ZERO);
}

TEST_F(LayoutFileReaderTest, NothingLoadedReadsZero)
{
    LayoutFileReader reader;
    EXPECT_EQ(reader.getPosition("box"), Vec2::ZERO);
    EXPECT_EQ(countLogged("no layout is loaded"), 1);
    EXPECT_EQ(reader.loadScene("NoSuchNode.csb"), nullptr);
    EXPECT_EQ(reader.getPosition("box"), Vec2::ZERO);
    EXPECT_EQ(countLogged("no layout is loaded"), 2);
}

}  // namespace
