// The shared name tables: in range they give the names screens build picture
// paths from; out of range an empty name and a log line, never a read past.
#include <gtest/gtest.h>

#include "GameDefine.h"
#include "ScreenTest.h"

namespace {

using GameDefineTest = ScreenTest;

TEST_F(GameDefineTest, NameTablesAreGuarded)
{
    struct Case {
        bool shape;
        int index;
        const char* name;
    };
    const Case cases[] = {
        {true, 0, "round"},  {true, 5, "tree"},      {true, 6, ""},      {true, -1, ""},
        {false, 0, "vanilla"}, {false, 3, "strawberry"}, {false, 4, ""}, {false, 5, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        clearLog();
        EXPECT_EQ(c.shape ? shapeNameAt(c.index) : flavourNameAt(c.index), c.name);
        const std::string warning = std::string("===no ") + (c.shape ? "shapeNames" : "flavourNames") +
                                    " at index " + std::to_string(c.index);
        EXPECT_EQ(countLogged(warning), *c.name ? 0 : 1);
    }
}

}  // namespace
