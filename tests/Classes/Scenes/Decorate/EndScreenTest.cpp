#include "EndScreenTest.h"

#include <algorithm>
#include <filesystem>

#include "ExtensionScene.h"
#include "RateUsManager.h"
#include "RuntimePermissionManager.h"
#include "Scenes/Decorate/DecorateManager.h"
#include "Scenes/Decorate/EndScreenHelper.h"
#include "Scenes/Decorate/SaleManager.h"
#include "Scenes/Start/ChoosePackageLayer.h"
#include "Unit/LockItem.h"
#include "VKXInternalLibManager.h"
#include "kiln/image/Image.h"
#include "kiln/node/Scene.h"
#include "kiln/sprite/RenderTexture.h"
#include "kiln/sprite/Sprite.h"
#include "kiln/ui/Button.h"

using namespace kiln;

void EndScreenTest::SetUp()
{
    ScreenTest::SetUp();
    RuntimePermissionManager::getInstance()->reset();
    VKXInternalLibManager::getInstance()->reset();
    VKXInternalLibManager::getInstance()->setPicturesFolder(writablePath() + "Pictures");
    RateUsManager::getInstance()->rateCallback = nullptr;
    SaleManager::resetTurnForTests();
    DecorateManager::getInstance()->reset();
}

void EndScreenTest::TearDown()
{
    ScreenTest::TearDown();
    RuntimePermissionManager::getInstance()->reset();
    VKXInternalLibManager::getInstance()->reset();
    RateUsManager::getInstance()->rateCallback = nullptr;
    SaleManager::resetTurnForTests();
}

void EndScreenTest::writeDecoratedCookie(int width, int height)
{
    RenderTexture* picture = RenderTexture::create(width, height);
    Sprite* cookie = Sprite::create("content/make/classic/eat/round_1.png");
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

std::string EndScreenTest::albumFolder() const
{
    return writablePath() + "Pictures/" + EndScreenHelper::kAlbumName + "/";
}

std::vector<std::string> EndScreenTest::albumFiles() const
{
    std::vector<std::string> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(albumFolder(), ec))
        files.push_back(entry.path().string());
    std::sort(files.begin(), files.end());
    return files;
}

Image* EndScreenTest::loadAsset(const std::string& path) const
{
    Image* image = new Image();
    image->initWithImageFile(assetRoot() + path);
    return image;
}
