/*
 * Builds a draggable node whose frame, zoom handle and close button appear and vanish together,
 * and turns one finger's touches into moving, or into zooming and turning. The start of a touch
 * flips frameShown and picks touchMode, the moves act on that mode, and the end clears it and
 * either hides the parts or starts the hide timer. Entering the stage starts the same timer under
 * the same key, so a touch can cancel it. init has to come first, because touch and drawing
 * methods use the parts it builds.
 */
#include "Scenes/Decorate/DecorationUtil.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "Scenes/Decorate/HandleZoom.h"
#include "kiln/base/Log.h"
#include "kiln/event/EventDispatcher.h"
#include "kiln/event/EventListenerTouchOneByOne.h"
#include "kiln/event/Touch.h"
#include "kiln/sprite/Scale9Sprite.h"
#include "kiln/sprite/Sprite.h"
#include "kiln/ui/Button.h"

using namespace kiln;

namespace {

constexpr const char* kHideKey = "DecorationUtil::hide";
constexpr float kHideDelay = 1.5f;
constexpr float kFrameInset = 10;
constexpr int kPartsZOrder = 100;

}  // namespace

DecorationUtil* DecorationUtil::createDefault(const Size& size)
{
    return create(size, "content/common/decorate/public_frame_small.png", "content/common/decorate/public_zoom.png",
                  "content/common/decorate/public_btn_close.png");
}

DecorationUtil* DecorationUtil::create(const Size& size, const std::string& framePicture,
                                       const std::string& zoomPicture, const std::string& closePicture)
{
    DecorationUtil* node = new (std::nothrow) DecorationUtil();
    if (node && node->init(size, framePicture, zoomPicture, closePicture)) {
        node->autorelease();
        return node;
    }
    // A failed init still leaves the reference that new gave, so it is given back here and the
    // caller gets null.
    if (node)
        node->release();
    return nullptr;
}

DecorationUtil::~DecorationUtil()
{
    // Balances the retain in onEnter. The pointer is still null if the node never entered the
    // stage.
    if (touchListener)
        touchListener->release();
}

bool DecorationUtil::init(const Size& size, const std::string& framePicture, const std::string& zoomPicture,
                          const std::string& closePicture)
{
    if (!Node::init())
        return false;
    // Each side is raised separately: a size of 100 x 200 gives a frame of 130 x 200.
    const Size frameSize(std::max(size.width, kMinFrameSide), std::max(size.height, kMinFrameSide));

    frameSprite = Scale9Sprite::create(framePicture);
    frameSprite->setInsetLeft(kFrameInset);
    frameSprite->setInsetRight(kFrameInset);
    frameSprite->setInsetTop(kFrameInset);
    frameSprite->setInsetBottom(kFrameInset);
    frameSprite->setPreferredSize(frameSize);
    addChild(frameSprite, kPartsZOrder);
    // Read after setPreferredSize, because the handle and the button are centred on corners of
    // this final box.
    const Rect frameBox = frameSprite->getBoundingBox();

    zoomHandle = Sprite::create(zoomPicture);
    zoomHandle->setPosition(frameBox.getMaxX(), frameBox.getMinY());
    addChild(zoomHandle, kPartsZOrder);

    closeButton = ui::Button::create(closePicture, closePicture, closePicture);
    closeButton->setPosition(Vec2(frameBox.getMinX(), frameBox.getMaxY()));
    closeButton->addTouchEventListener([this](Ref*, ui::Widget::TouchEventType type) {
        // The button keeps itself alive through its own handler.
        if (type == ui::Widget::TouchEventType::ENDED)
            removeFromParent();
    });
    addChild(closeButton, kPartsZOrder);

    const Size& zoomSize = zoomHandle->getContentSize();
    // Room for half a handle on each side: a 130 x 130 frame with a 40 x 40 handle makes 170 x
    // 170.
    setContentSize(Size(frameSize.width + zoomSize.width, frameSize.height + zoomSize.height));
    return true;
}

void DecorationUtil::onEnter()
{
    Node::onEnter();
    scheduleOnce([this](float dt) { updateFrameStatus(dt); }, kHideDelay, kHideKey);
    exiting = false;
    // The engine keeps a node's listeners while it is off the stage: a
    // second one would move the node twice for each touch.
    if (!touchListener) {
        touchListener = EventListenerTouchOneByOne::create();
        touchListener->retain();
        touchListener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
        touchListener->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
        touchListener->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
        touchListener->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
        getEventDispatcher()->addEventListenerWithSceneGraphPriority(touchListener, this);
    }
    // Outside the first-entry block, so a changed swallow value takes effect at the next entry
    // even though the listener is kept.
    touchListener->setSwallowTouches(swallow);
}

void DecorationUtil::onExitTransitionDidStart()
{
    Node::onExitTransitionDidStart();
    exiting = true;
}

void DecorationUtil::onExit()
{
    exiting = true;
    Node::onExit();
}

void DecorationUtil::visit(Renderer* renderer, const AffineTransform& parentTransform, uint8_t parentOpacity,
                           const Color3B& parentColor)
{
    // A snapshot of a leaving screen shows no frame.
    if (exiting)
        updateFrameStatus(0);
    Node::visit(renderer, parentTransform, parentOpacity, parentColor);
}

void DecorationUtil::showParts(bool shown)
{
    // Changes visibility only. The callers keep frameShown, which can be false for a while with
    // the parts still on screen.
    closeButton->setVisible(shown);
    zoomHandle->setVisible(shown);
    frameSprite->setVisible(shown);
}

void DecorationUtil::updateFrameStatus(float)
{
    showParts(false);
    frameShown = false;
}

void DecorationUtil::updateFrameStatusToVisible()
{
    showParts(true);
    frameShown = true;
}

void DecorationUtil::setIgnoreTip(bool ignore)
{
    ignoreTip = ignore;
    updateFrameStatus(0);
    // With the tip ignored, onTouchBegan returns before it picks a mode, so moving is set here.
    // Later touches start from 0, which onTouchMoved turns into 1.
    touchMode = 1;
}

Rect DecorationUtil::toWorld(const Rect& local) const
{
    // The transform carries this node's own scale and rotation, so the hit areas follow a zoomed
    // decoration.
    Rect inParent = getNodeToParentAffineTransform().apply(local);
    if (getParent())
        inParent.origin = getParent()->convertToWorldSpace(inParent.origin);
    return inParent;
}

bool DecorationUtil::onTouchBegan(Touch* touch, Event*)
{
    if (!touchEnable)
        return false;
    const Vec2 location = touch->getLocation();
    Rect hit(frameSprite->getPosition() - frameSprite->getAnchorPointInPoints(), getContentSize());
    if (frameShown) {
        const Size& zoom = zoomHandle->getContentSize();
        // Grows the area by half a handle on every side, so the outer halves of the corner parts
        // can be touched: a 40-wide handle moves the left edge by 20 and adds 40 to the width.
        hit = Rect(hit.origin.x - zoom.width / 2, hit.origin.y - zoom.height / 2, hit.size.width + zoom.width,
                   hit.size.height + zoom.height);
    }
    if (!toWorld(hit).containsPoint(location)) {
        log("dont contain");
        return false;
    }
    if (ignoreTip) {
        updateFrameStatus(0);
        return true;
    }
    unschedule(kHideKey);
    // A tap on a hidden frame shows it at once. A tap on a shown frame only clears the flag: the
    // parts stay until onTouchEnded hides them, unless a move sets the flag again.
    frameShown = !frameShown;
    if (frameShown)
        showParts(true);
    touchMode = toWorld(zoomHandle->getBoundingBox()).containsPoint(location) ? 2 : 1;
    startRotation = getRotation();
    return true;
}

void DecorationUtil::onTouchMoved(Touch* touch, Event*)
{
    // A drag counts as use of the frame, so the end of the touch starts the 1.5 s wait instead of
    // hiding it at once.
    frameShown = !ignoreTip;
    if (touchMode == 0)
        touchMode = 1;
    if (touchMode == 1) {
        Vec2 next = getPosition() + touch->getDelta();
        if (!moveLimit.equals(Rect::ZERO) && !moveLimit.containsPoint(next)) {
            // Each axis is clamped alone, so the node slides along the edge: with x limited to
            // 0..300, a next x of 320 becomes 300 while a y within range is kept.
            next.x = std::min(std::max(next.x, moveLimit.getMinX()), moveLimit.getMaxX());
            next.y = std::min(std::max(next.y, moveLimit.getMinY()), moveLimit.getMaxY());
        }
        setPosition(next);
        return;
    }
    if (touchMode != 2)
        return;
    const Vec2 centre = getParent() ? getParent()->convertToWorldSpace(getPosition()) : getPosition();
    const Size& frame = frameSprite->getContentSize();
    // For a square frame the root is the distance from centre to corner, where the handle sits: a
    // side of 130 gives about 92.
    HandleZoom::apply(this, centre, std::sqrt(frame.width * frame.height * 0.5f), touch, startRotation,
                      {closeButton, zoomHandle});
}

void DecorationUtil::onTouchEnded(Touch*, Event*)
{
    if (frameShown)
        scheduleOnce([this](float dt) { updateFrameStatus(dt); }, kHideDelay, kHideKey);
    else
        updateFrameStatus(0);
    touchMode = 0;
}

void DecorationUtil::onTouchCancelled(Touch* touch, Event* event) { onTouchEnded(touch, event); }
