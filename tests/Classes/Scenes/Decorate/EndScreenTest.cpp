/*
 * Puts the shared managers into a known state around each test and supplies the steps a test
 * strings together: write the decorated picture, answer the rate prompt, pick a pack, then read
 * the screen or the album folder for the outcome. Answering the prompt leads to the chooser, which
 * choosePack() then taps. The waits inside these steps must outlast the screens' animations, so a
 * longer animation needs a longer wait here. A failed ASSERT ends only the helper it stands in,
 * and the calling test runs on.
 */
#include "EndScreenTest.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "Dialog.h"
#include "ExtensionScene.h"
#include "RateUsManager.h"
#include "RuntimePermissionManager.h"
#include "Scenes/Decorate/DecorateManager.h"
#include "Scenes/Decorate/EndScreenHelper.h"
#include "Scenes/Caramel/CaramelMeltSugarScene.h"
#include "Scenes/Classic/ClassicChooseScene.h"
#include "Scenes/Decorate/SaleManager.h"
#include "Scenes/Start/ChoosePackageLayer.h"
#include "Unit/LockItem.h"
#include "VKXInternalLibManager.h"
#include "kiln/image/Image.h"
#include "kiln/label/Label.h"
#include "kiln/node/Scene.h"
#include "kiln/sprite/RenderTexture.h"
#include "kiln/sprite/Scale9Sprite.h"
#include "kiln/sprite/Sprite.h"
#include "kiln/ui/Button.h"

using namespace kiln;

// The answer is the picture of the prompt button to tap, and null skips that step. Pack 0 must end
// on ClassicChooseScene, pack 1 on CaramelMeltSugarScene.
const std::vector<EndScreenTest::NextCase> EndScreenTest::kNextCases = {
    {"not now, then classic", false, "dialog/btn_notnow.png", 0},
    {"rate, then caramel", false, "dialog/btn_sure.png", 1},
    {"already rated, classic", true, nullptr, 0},
};

void EndScreenTest::SetUp()
{
    ScreenTest::SetUp();
    RuntimePermissionManager::getInstance()->reset();
    VKXInternalLibManager::getInstance()->reset();
    // Set after the reset, so that the reset cannot undo it.
    VKXInternalLibManager::getInstance()->setPicturesFolder(writablePath() + "Pictures");
    RateUsManager::getInstance()->rateCallback = nullptr;
    SaleManager::resetTurnForTests();
    DecorateManager::getInstance()->reset();
}

void EndScreenTest::TearDown()
{
    ScreenTest::TearDown();
    // The managers are singletons and outlive the fixture, so what is left in them would reach the
    // next test.
    RuntimePermissionManager::getInstance()->reset();
    VKXInternalLibManager::getInstance()->reset();
    RateUsManager::getInstance()->rateCallback = nullptr;
    SaleManager::resetTurnForTests();
}

void EndScreenTest::writeDecoratedCookie(int width, int height)
{
    RenderTexture* picture = RenderTexture::create(width, height);
    Sprite* cookie = Sprite::create("content/make/classic/eat/round_1.png");
    // At the default size this leaves (360 - 300) / 2 = 30 clear pixels on the left and right and
    // (336 - 280) / 2 = 28 above and below.
    cookie->setPosition(width / 2.0f, height / 2.0f);
    picture->beginWithClear(0, 0, 0, 0);
    picture->drawNode(cookie);
    picture->end();
    ASSERT_TRUE(picture->saveToFile("dec.png"));
}

void EndScreenTest::tapButton(const ui::Button* button)
{
    ASSERT_NE(button, nullptr);
    tapNode(button);
}

// Null both when the running screen is no ExtensionScene and when its UI layer holds no chooser.
// Only direct children are looked at.
ChoosePackageLayer* EndScreenTest::chooser() const
{
    ExtensionScene* screen = dynamic_cast<ExtensionScene*>(runningScreen());
    if (!screen)
        return nullptr;
    for (Node* child : screen->getUILayer()->getChildren())
        if (ChoosePackageLayer* found = dynamic_cast<ChoosePackageLayer*>(child))
            return found;
    return nullptr;
}

void EndScreenTest::choosePack(int pack)
{
    ChoosePackageLayer* layer = chooser();
    ASSERT_NE(layer, nullptr);
    // The board lands 1.5 s after the chooser came.
    runFor(1.6f);
    // Read after the wait: until the board has landed, the pack's place still changes.
    const Vec2 centre = layer->getPackItems().at(pack)->convertToWorldSpace(Vec2::ZERO);
    tap(centre.x, centre.y);
    // The choice is reported 1.58 s after the tap; then the 1 s fade.
    runFor(1.7f);
    settle(2.0f);
}

Node* EndScreenTest::ratePromptButton(const std::string& picture) const
{
    std::vector<ui::Button*> found = findNodes<ui::Button>(
        director()->getRunningScene(), [&](ui::Button* button) { return button->getNormalFile() == picture; });
    return found.empty() ? nullptr : found.front();
}

void EndScreenTest::answerRatePromptAndChoose(const char* answer, int pack)
{
    if (answer) {
        EXPECT_EQ(chooser(), nullptr) << "the prompt comes first";
        Node* button = ratePromptButton(answer);
        ASSERT_NE(button, nullptr);
        tapNode(button);
    }
    // From here both ways are the same: the chooser must be up and the prompt gone before a pack
    // is picked.
    ASSERT_NE(chooser(), nullptr);
    EXPECT_EQ(chooser()->getLocalZOrder(), 1000);
    EXPECT_EQ(ratePromptButton("dialog/btn_notnow.png"), nullptr);
    choosePack(pack);
    if (pack == 0)
        EXPECT_NE(running<ClassicChooseScene>(), nullptr);
    else
        EXPECT_NE(running<CaramelMeltSugarScene>(), nullptr);
    EXPECT_EQ(director()->getSceneStackSize(), 1u) << "the screens below are let go";
}

bool EndScreenTest::aChooserFollowsTheHomeRatePrompt()
{
    RateUsManager::getInstance()->showRateUs(false);
    Node* notNow = ratePromptButton("dialog/btn_notnow.png");
    // EXPECT rather than ASSERT, because a fatal assertion cannot stand in a function that returns
    // a value; the null check below guards the tap instead.
    EXPECT_NE(notNow, nullptr);
    if (notNow)
        tapNode(notNow);
    runFor(2.0f);
    // Searches the whole scene, where chooser() looks only at the UI layer of an ExtensionScene.
    return !findNodes<ChoosePackageLayer>(director()->getRunningScene(), [](ChoosePackageLayer*) { return true; })
                .empty();
}

void EndScreenTest::expectMessage(const std::string& text, const Size& panel) const
{
    Dialog* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getContentLabel()->getString(), text);
    EXPECT_EQ(dialog->getDialogType(), 1);
    EXPECT_EQ(dialog->getDialogPanel()->getContentSize(), panel);
}

std::string EndScreenTest::albumFolder() const
{
    return writablePath() + "Pictures/" + EndScreenHelper::kAlbumName + "/";
}

void EndScreenTest::blockAlbum() const
{
    std::filesystem::create_directories(writablePath() + "Pictures");
    // The folder path ends in a slash, which is cut off to name a plain file. While a file has
    // that name, no folder can be created there.
    std::ofstream(albumFolder().substr(0, albumFolder().size() - 1)) << "a file where the album goes";
}

std::vector<std::string> EndScreenTest::albumFiles() const
{
    std::vector<std::string> files;
    std::error_code ec;
    // With an error code passed, a missing folder gives an empty range instead of an exception, so
    // no album reads as no files.
    for (const auto& entry : std::filesystem::directory_iterator(albumFolder(), ec))
        files.push_back(entry.path().string());
    // The order of a directory listing is unspecified; sorting makes the result repeatable.
    std::sort(files.begin(), files.end());
    return files;
}

Image* EndScreenTest::loadAsset(const std::string& path) const
{
    Image* image = new Image();
    image->initWithImageFile(assetRoot() + path);
    return image;
}

void EndScreenTest::expectPixelOf(const Image* picture, Vec2 at, const Image* source, Vec2 topLeft, const char* what)
{
    // World y counts up from the bottom, picture rows count down from the top: in a picture 960
    // high, y = 0 is row 959.
    const uint8_t* got = picture->pixelAt(static_cast<int>(at.x), picture->getHeight() - 1 - static_cast<int>(at.y));
    // With topLeft (100, 500), the world point (110, 480) is source pixel (10, 20). The point must
    // lie within the source picture.
    const uint8_t* want = source->pixelAt(static_cast<int>(at.x - topLeft.x), static_cast<int>(topLeft.y - at.y));
    for (int channel = 0; channel < 3; ++channel)
        EXPECT_NEAR(got[channel], want[channel], 6) << what << ", channel " << channel;
}
