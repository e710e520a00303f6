/*
 * Sets up the layers that screens build on and passes input to them. Button taps arrive from the
 * layout layer at onButtonCallback and go on to handleButtonTag, while drag events go to the
 * virtual hooks. The layers exist only after init, so nodes can be added only from then on.
 * Back-key handling is registered in onEnter and withdrawn in onExit, so it is tied to the time on
 * stage.
 */
#include "ExtensionScene.h"

#include "Depends/Extension/DragNode.h"
#include "Depends/Utils/AudioHelp.h"
#include "Depends/Utils/GameDataManager.h"
#include "Dialog.h"
#include "GameDefine.h"
#include "GameUIEvent.h"
#include "GameUILayoutLayer.h"
#include "GuideLayer.h"
#include "KeypadDispatchCenter.h"
#include "MenuLayer.h"
#include "SceneManager.h"
#include "Scenes/Start/HomeScene.h"
#include "kiln/armature/ArmatureDataManager.h"
#include "kiln/director/Director.h"
#include "kiln/event/NotificationCenter.h"
#include "kiln/node/Scene.h"
#include "kiln/ui/Button.h"

using namespace kiln;

ExtensionScene::ExtensionScene()
{
    // The old screen still runs while this one is built, so only what no
    // running node holds goes. Armature definitions go in any case; every
    // screen loads the ones it shows again.
    Director::getInstance()->purgeCachedData();
    ArmatureDataManager::destroyInstance();
}

// Keeps the notification centre from calling a destroyed screen.
ExtensionScene::~ExtensionScene() { NotificationCenter::getInstance()->removeAllObservers(this); }

bool ExtensionScene::init()
{
    if (!Layer::init())
        return false;
    backgroundLayer = Layer::create();
    backgroundLayer->setLocalZOrder(0);
    addChild(backgroundLayer);

    contentLayer = Layer::create();
    contentLayer->setLocalZOrder(100);
    addChild(contentLayer);

    uiLayer = Layer::create();
    uiLayer->setLocalZOrder(200);
    addChild(uiLayer);

    uiLayoutLayer = GameUILayoutLayer::create();
    uiLayer->addChild(uiLayoutLayer);
    uiLayoutLayer->setLocalZOrder(10);
    // The call is virtual, so a screen that overrides onButtonCallback gets the taps instead of
    // the default handling.
    uiLayoutLayer->buttonCallback = [this](ui::Button* button) { onButtonCallback(button); };
    guideLayer = GuideLayer::create();
    uiLayer->addChild(guideLayer);
    guideLayer->setLocalZOrder(20);
    return true;
}

void ExtensionScene::onEnter()
{
    Layer::onEnter();
    KeypadDispatchCenter::getInstance()->addDelegate(this);
}

void ExtensionScene::onExit()
{
    // Undone in the reverse order of onEnter.
    KeypadDispatchCenter::getInstance()->removeDelegate(this);
    Layer::onExit();
}

// The node's own z-order is handed on, so a value set before this call is kept.
void ExtensionScene::addChildToBGLayer(Node* node) { backgroundLayer->addChild(node, node->getLocalZOrder()); }

void ExtensionScene::addChildToContentLayer(Node* node) { contentLayer->addChild(node, node->getLocalZOrder()); }

void ExtensionScene::addChildToUILayer(Node* node) { uiLayer->addChild(node, node->getLocalZOrder()); }

DragNode* ExtensionScene::_createDrageNode(const std::string& path, bool touchEnabled)
{
    DragNode* node = DragNode::create(path);
    if (!node)
        return nullptr;
    node->setLimitRect(Rect(0, 90, visibleSize.width, visibleSize.height));
    node->setTouchEnabled(touchEnabled);
    // These callbacks capture the screen and call its virtual hooks, so the node must not report
    // events once the screen is gone.
    node->touchBeganCallback = [this](DragNode* n, Vec2 p) { dragNodeTouchBegin(n, p); };
    node->touchMovedCallback = [this](DragNode* n, Vec2 p) { dragNodeTouchMoved(n, p); };
    node->touchEndedCallback = [this](DragNode* n, Vec2 p) { dragNodeTouchEnded(n, p); };
    node->clickedCallback = [this](DragNode* n, Vec2 p) { dragNodeClicked(n, p); };
    return node;
}

std::string ExtensionScene::localPath(const std::string& name) const { return exPath + name; }

std::string ExtensionScene::localRootPath(const std::string& name) const
{
    std::string root;
    size_t last = exPath.rfind('/');
    if (last != std::string::npos)
        root = exPath.substr(0, last);
    // The first search drops the closing slash, the second finds the one before it, which is kept:
    // "a/b/c/" gives "a/b/" + name.
    size_t parent = root.rfind('/');
    if (parent != std::string::npos)
        root = exPath.substr(0, parent + 1);
    return root + name;
}

void ExtensionScene::onButtonCallback(ui::Button* button)
{
    if (button)
        handleButtonTag(button->getTag());
}

void ExtensionScene::handleButtonTag(int tag)
{
    // Set before the call, because the default next action depends on it.
    GameUIEvent::getInstance()->sceneId = sceneId;
    GameUIEvent::getInstance()->onButtonCallback(tag);
    // The menu card comes on top of the tag's default action, which has already run.
    if (tag == 20) {
        MenuLayer* menu = MenuLayer::create();
        // A card that could not be shown would dim the screen for good.
        if (!menu || !menu->showMenu(GameDataManager::getInstance()->packIndex, true))
            return;
        uiLayer->addChild(menu);
        menu->setLocalZOrder(100);
    }
}

void ExtensionScene::onKeyBackClicked()
{
    Scene* running = Director::getInstance()->getRunningScene();
    if (!running)
        return;
    // An open pop-up uses up the key press, so a second press closes the question instead of
    // stacking another. It is removed directly, without running its callbacks. The tag must stay
    // equal to Dialog::kPopupTag.
    if (Node* popup = running->getChildByTag(kPopupTag)) {
        popup->removeFromParent();
        return;
    }
    // A running scene was found above, so showQuestion has one to attach to.
    Dialog* dialog = Dialog::showQuestion(Size(504, 360), "Are you sure you want to leave this page?");
    // Captures nothing, so it does not depend on this screen still existing. Only yes leads here;
    // no merely closes the dialog.
    dialog->positiveCallback = [](void*) {
        AudioHelp::getInstance()->stopLoopEffect();
        SceneManager::popToRootScene();
        SceneManager::replaceTheScene<HomeScene>(true, -1);
    };
}
