/*
 * A sprite whose own texture is the frame, with the item picture, a close button and a zoom handle
 * as children. A touch flips frameShown and lifts the model above its neighbours, the moves drag
 * it or pass to HandleZoom, and the end lowers it again and hides the frame now or after a delay.
 * While shotScreen is set, by leaving the stage or by a notification, each visit hides the frame
 * before drawing.
 */
#include "Scenes/Decorate/FillMaterialModel.h"

#include <cmath>
#include <new>

#include "Scenes/Decorate/HandleZoom.h"
#include "kiln/base/StringRef.h"
#include "kiln/event/EventDispatcher.h"
#include "kiln/event/EventListenerTouchOneByOne.h"
#include "kiln/event/NotificationCenter.h"
#include "kiln/event/Touch.h"
#include "kiln/ui/ControlButton.h"

using namespace kiln;

namespace {

constexpr const char* kShotScreenEvent = "ShotScreenEvent";
constexpr const char* kHideKey = "FillMaterialModel::hide";
constexpr float kHideDelay = 1.5f;
// How far around the shown frame a touch still takes the model.
constexpr float kGrab = 27;
// The lift of a touched model above its neighbours.
constexpr int kTouchLift = 50;

const char* kFrame = "content/common/decorate/public_frame.png";
const char* kHiddenFrame = "content/common/decorate/transparent.png";
const char* kSmallFrame = "content/common/decorate/public_frame_small.png";
const char* kHiddenSmallFrame = "content/common/decorate/transparent_small.png";
const char* kClose = "content/common/decorate/public_btn_close.png";
const char* kZoom = "content/common/decorate/public_zoom.png";
const Size kCloseSize(64, 64);

}  // namespace

FillMaterialModel* FillMaterialModel::create(const std::string& picture, bool small)
{
    FillMaterialModel* model = new (std::nothrow) FillMaterialModel();
    if (model && model->init(picture, small)) {
        model->autorelease();
        return model;
    }
    if (model)
        model->release();
    return nullptr;
}

FillMaterialModel::FillMaterialModel()
{
    // The handler holds a plain pointer to this model, so the destructor has to remove the
    // observer. It is added before init, and therefore also for a model whose init fails.
    NotificationCenter::getInstance()->addObserver(
        this,
        [this](Ref* object) {
            auto* answer = dynamic_cast<StringRef*>(object);
            if (!answer)
                return;
            // "No" keeps the frame hidden at every draw, and "Yes" ends that without showing it
            // again; the next touch does. Other texts change nothing.
            if (answer->getString() == "Yes")
                shotScreen = false;
            else if (answer->getString() == "No")
                shotScreen = true;
        },
        kShotScreenEvent);
}

FillMaterialModel::~FillMaterialModel()
{
    NotificationCenter::getInstance()->removeAllObservers(this);
    // Null when init stopped at the frame picture, before the listener was made.
    if (touchListener)
        touchListener->release();
}

EventListenerTouchOneByOne* FillMaterialModel::makeTouchListener()
{
    EventListenerTouchOneByOne* listener = EventListenerTouchOneByOne::create();
    // A touch claimed by one model goes no further, so of two overlapping models only one is
    // dragged.
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    listener->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    listener->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    listener->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    return listener;
}

bool FillMaterialModel::init(const std::string& picture, bool small)
{
    modelSize = small ? kSmallModelSize : kModelSize;
    framePictureName = small ? kSmallFrame : kFrame;
    hiddenFramePictureName = small ? kHiddenSmallFrame : kHiddenFrame;
    if (!initWithFile(framePictureName))
        return false;
    resourceName = picture;

    touchListener = makeTouchListener();
    touchListener->retain();
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(touchListener, this);

    closeButton = ui::ControlButton::create(kClose);
    closeButton->setPreferredSize(kCloseSize);
    // Node space starts at the lower-left corner: with a modelSize of 200 the button sits at (0,
    // 200), the zoom handle at (200, 0) and the item at (100, 100).
    closeButton->setPosition(Vec2(0, static_cast<float>(modelSize)));
    closeButton->addTouchEventListener([this](Ref*, ui::Widget::TouchEventType type) {
        // The button keeps itself alive through its own handler.
        if (type == ui::Widget::TouchEventType::ENDED)
            removeFromParent();
    });
    zoomHandle = Sprite::create(kZoom);
    zoomHandle->setPosition(static_cast<float>(modelSize), 0);
    itemSprite = Sprite::create(picture);
    itemSprite->setPosition(modelSize / 2.0f, modelSize / 2.0f);

    // Added first, so that the button and the handle are drawn over the item.
    addChild(itemSprite);
    addChild(closeButton);
    addChild(zoomHandle);
    return true;
}

void FillMaterialModel::onEnter()
{
    Sprite::onEnter();
    scheduleOnce([this](float dt) { updateTipsFrameStatus(dt); }, kHideDelay, kHideKey);
    shotScreen = false;
    // Skips the 1.5 s showing that the timer above would otherwise allow.
    if (isHidden)
        updateTipsFrameStatus(0);
}

void FillMaterialModel::onExitTransitionDidStart()
{
    Sprite::onExitTransitionDidStart();
    shotScreen = true;
}

void FillMaterialModel::onExit()
{
    shotScreen = true;
    Sprite::onExit();
}

void FillMaterialModel::visit(Renderer* renderer, const AffineTransform& parentTransform, uint8_t parentOpacity,
                              const Color3B& parentColor)
{
    if (shotScreen)
        updateTipsFrameStatus(0);
    Sprite::visit(renderer, parentTransform, parentOpacity, parentColor);
}

void FillMaterialModel::showHandles(bool shown)
{
    closeButton->setVisible(shown);
    zoomHandle->setVisible(shown);
    // The frame is this sprite's own texture, and making the sprite invisible would take the item
    // with it. So hiding swaps in another picture.
    const std::string& picture = shown ? framePictureName : hiddenFramePictureName;
    // Drawn often while a picture is taken: change the picture only when it differs.
    if (getDescriptionPicture() != picture)
        setTexture(picture);
}

void FillMaterialModel::updateTipsFrameStatus(float)
{
    showHandles(false);
    frameShown = false;
}

void FillMaterialModel::updateTipsFrameStatusToVisibal()
{
    showHandles(true);
    frameShown = true;
}

bool FillMaterialModel::onTouchBegan(Touch* touch, Event*)
{
    if (!enable)
        return false;
    // Testing in node space lets the hit area follow the model's scale and rotation.
    const Vec2 point = convertToNodeSpace(touch->getLocation());
    const Size& size = getContentSize();
    // A shown 200 x 200 frame takes touches from -27 to 227 on both axes; with the frame hidden
    // only the item's box counts.
    const Rect hit = frameShown ? Rect(-kGrab, -kGrab, size.width + 2 * kGrab, size.height + 2 * kGrab)
                                : itemSprite->getBoundingBox();
    if (!hit.containsPoint(point))
        return false;
    unschedule(kHideKey);
    // Tapping a shown frame clears the flag but leaves the handles up until the touch ends; a move
    // sets the flag again and so keeps them for another 1.5 s.
    frameShown = !frameShown;
    if (frameShown)
        showHandles(true);
    if (getParent())
        getParent()->reorderChild(this, getLocalZOrder() + kTouchLift);
    // On the handle the mode stays 0, and the first move turns it into 2, zooming and turning.
    // Anywhere else it becomes 1, moving.
    if (!zoomHandle->getBoundingBox().containsPoint(point))
        touchMode = 1;
    startRotation = getRotation();
    return true;
}

void FillMaterialModel::onTouchMoved(Touch* touch, Event*)
{
    frameShown = true;
    if (touchMode == 0)
        touchMode = 2;
    if (touchMode == 1) {
        const Vec2 next = getPosition() + touch->getDelta();
        // A step that would leave the limit is dropped whole, not clamped: with x limited to 300,
        // a next x of 305 leaves y unchanged too.
        if (moveLimit.equals(Rect::ZERO) || moveLimit.containsPoint(next))
            setPosition(next);
        return;
    }
    // The distance mixes the touch (world) with the position (parent space):
    // the manager's layers sit at the world origin.
    const float side = static_cast<float>(modelSize);
    // The root is half the diagonal of the model's square, from centre to corner: a side of 200
    // gives about 141.
    HandleZoom::apply(this, getPosition(), std::sqrt(side * side * 0.5f), touch, startRotation,
                      {closeButton, zoomHandle});
}

void FillMaterialModel::onTouchEnded(Touch*, Event*)
{
    if (frameShown)
        scheduleOnce([this](float dt) { updateTipsFrameStatus(dt); }, kHideDelay, kHideKey);
    else
        updateTipsFrameStatus(0);
    touchMode = 0;
    // Back to its resting place among its peers; being reordered also draws
    // it last among those of equal z-order.
    if (getParent())
        getParent()->reorderChild(this, getLocalZOrder() - kTouchLift);
}

// A cancelled touch needs the same ending, or the model would keep its lift and its mode.
void FillMaterialModel::onTouchCancelled(Touch* touch, Event* event) { onTouchEnded(touch, event); }

void FillMaterialModel::removeTouch() { getEventDispatcher()->removeEventListenersForTarget(this); }

void FillMaterialModel::enableTouch()
{
    // Uses a new listener, known only to the dispatcher; touchListener still points to the one
    // made in init.
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(makeTouchListener(), this);
}

void FillMaterialModel::removeCloseBtn()
{
    // Opacity is used because showHandles makes the button visible again at the next touch and
    // would undo setVisible(false). Disabling it stops the unseen button from removing the model.
    closeButton->setOpacity(0);
    closeButton->setEnabled(false);
}

void FillMaterialModel::changeItemTexture(const std::string& picture)
{
    // Kept in step with the sprite, so that the stored name matches the picture shown.
    resourceName = picture;
    itemSprite->setTexture(picture);
}
