#include "RateUsManager.h"

#include "VKXInternalLibManager.h"
#include "kiln/base/Log.h"
#include "kiln/director/Director.h"
#include "kiln/event/EventDispatcher.h"
#include "kiln/event/EventListenerTouchOneByOne.h"
#include "kiln/node/LayerColor.h"
#include "kiln/node/Scene.h"
#include "kiln/platform/UserDefault.h"
#include "kiln/sprite/Sprite.h"
#include "kiln/ui/Button.h"

using namespace kiln;
using kiln::ui::Button;
using kiln::ui::Widget;

namespace {

const char* const kRatedKey = "rated";

// A button that reports only a release on it.
Button* addButton(Node* panel, const std::string& picture, const Vec2& position, const std::function<void()>& onPress)
{
    Button* button = Button::create(picture);
    button->setPosition(position);
    button->addTouchEventListener([onPress](Ref*, Widget::TouchEventType type) {
        if (type == Widget::TouchEventType::ENDED)
            onPress();
    });
    panel->addChild(button);
    return button;
}

}  // namespace

void RateUsManager::showRateUs(bool checkRated)
{
    bool rated = UserDefault::getInstance()->getBoolForKey(kRatedKey, false);
    if (checkRated && rated) {
        answer(0);
        return;
    }

    Director* director = Director::getInstance();
    Scene* scene = director->getRunningScene();
    if (!scene) {
        kiln::log("RateUsManager: no running scene to show the prompt on");
        return;
    }
    Size visible = director->getVisibleSize();
    Vec2 origin = director->getVisibleOrigin();

    Node* overlay = Node::create();
    LayerColor* dim = LayerColor::create(Color4B(0, 0, 0, 160), visible.width, visible.height);
    dim->setPosition(-visible.width / 2, -visible.height / 2);
    overlay->addChild(dim);
    Sprite* panel = Sprite::create("dialog/rate.png");
    overlay->addChild(panel);
    // Panel coordinates, from its lower-left corner.
    addButton(panel, "dialog/btn_sure.png", Vec2(370, 100), [this, overlay] { onRate(overlay); });
    addButton(panel, "dialog/btn_notnow.png", Vec2(160, 100), [this, overlay] { onNotNow(overlay); });

    scene->addChild(overlay, kZOrder);
    overlay->setPosition(origin.x + visible.width / 2, origin.y + visible.height / 2);

    // Modal: every touch that begins is claimed and goes no further; the
    // overlay's buttons, drawn above it, are asked first.
    EventListenerTouchOneByOne* swallow = EventListenerTouchOneByOne::create();
    swallow->setSwallowTouches(true);
    swallow->onTouchBegan = [](Touch*, Event*) { return true; };
    overlay->getEventDispatcher()->addEventListenerWithSceneGraphPriority(swallow, overlay);
}

void RateUsManager::answer(int result)
{
    if (rateCallback) {
        // A copy: the callback may set a new one for the next prompt.
        std::function<void(int)> callback = rateCallback;
        callback(result);
    }
    rateCallback = nullptr;
}

void RateUsManager::onRate(Node* overlay)
{
    if (rateCallback) {
        std::function<void(int)> callback = rateCallback;
        callback(1);
    }
    UserDefault::getInstance()->setBoolForKey(kRatedKey, true);
    VKXInternalLibManager::getInstance()->rateUs();
    rateCallback = nullptr;
    close(overlay);
}

void RateUsManager::onNotNow(Node* overlay)
{
    answer(0);
    close(overlay);
}

void RateUsManager::close(Node* overlay)
{
    // The press that closes it is still being handled by one of its buttons:
    // the overlay lives to the end of the frame.
    overlay->retain();
    overlay->autorelease();
    overlay->removeFromParent();
}
