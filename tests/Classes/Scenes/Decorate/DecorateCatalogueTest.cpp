// The pack's decorating catalogue against the pack's pictures: every
// category of the bar has its two button pictures and one strip icon per
// item, so no button or cell of the decorating screen comes up empty.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../ScreenTest.h"
#include "Depends/Utils/ConfigManager.h"
#include "GameDefine.h"
#include "kiln/platform/FileUtils.h"

using namespace kiln;

namespace {

using DecorateCatalogueTest = ScreenTest;

TEST_F(DecorateCatalogueTest, EveryCategoryHasItsButtonsAndAnIconPerItem)
{
    ConfigManager config;
    config.loadFile("config/config.plist");
    FileUtils* files = FileUtils::getInstance();
    for (int shape = 0; shape < kShapeCount; ++shape) {
        std::vector<DecorateTypeConfigData> types = config.getDecorateType("normal", "1", shapeNames[shape]);
        std::vector<std::string> names;
        for (const DecorateTypeConfigData& type : types) {
            const std::string& category = type.decIconName;
            names.push_back(category);
            EXPECT_TRUE(files->isFileExist("content/category/icon/" + category + ".png")) << category;
            EXPECT_TRUE(files->isFileExist("content/category/icon/" + category + "_h.png")) << category;

            DecorateConfigData items = config.getDecorateFile(type.decTypeName);
            EXPECT_EQ(items.pathName, category);
            EXPECT_GT(items.totalCount, 0) << category;
            // Tags 1 to 6: clear of the button bar's own 7, 8, 16 and 17.
            EXPECT_LE(items.beginIndex + items.totalCount - 1, 6) << category;
            std::string icons = "content/category/" + items.pathName + "_icon/";
            if (items.pathName == "icing")
                icons += shapeNames[shape] + "/";
            for (int n = items.beginIndex; n < items.beginIndex + items.totalCount; ++n)
                EXPECT_TRUE(files->isFileExist(icons + std::to_string(n) + ".png")) << icons << n;
        }
        EXPECT_EQ(names, (std::vector<std::string>{"icing", "fruit", "candy", "sprinkle", "plate", "sticker", "topper"}));
    }
}

}  // namespace
