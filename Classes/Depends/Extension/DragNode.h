#pragma once
#include <functional>
#include <string>

#include "kiln/math/Rect.h"
#include "kiln/math/Vec2.h"
#include "kiln/node/Node.h"

namespace kiln {
class Event;
class EventListenerTouchOneByOne;
class Sprite;
class Texture2D;
class Touch;
}  // namespace kiln

// The one draggable prop of the game: a picture that follows the finger by
// the finger's movement, stays inside an optional limit rectangle and tells
// its owner when it was grabbed, moved, dropped after a real drag, or only
// clicked. It can fly back to the place it was set down at.
//
// One finger at a time: while a touch is claimed, every other touch is
// declined and leaves the drag's state alone.
class DragNode : public kiln::Node {
public:
    // Every report gets the node and its action point in world space.
    using DragCallback = std::function<void(DragNode*, kiln::Vec2)>;

    static DragNode* create(const std::string& path);
    static DragNode* createWithSpriteFrameName(const std::string& frameName);
    static DragNode* create(kiln::Texture2D* texture);

    bool init() override;
    void onEnter() override;
    void onExit() override;

    virtual bool init(const std::string& path);
    virtual bool initWithSpriteFrameName(const std::string& frameName);
    virtual bool initWithTexture(kiln::Texture2D* texture);

    virtual bool getTouchEnabled() const { return touchEnabled; }
    virtual void setTouchEnabled(bool enabled) { touchEnabled = enabled; }
    virtual bool getMovable() const { return movable; }
    virtual void setMovable(bool value) { movable = value; }
    // Kept for the owner; the drawing order decides who hears a touch first.
    virtual int getTouchPriority() const { return touchPriority; }
    virtual void setTouchPriority(int priority) { touchPriority = priority; }
    // A point in the drag sprite's own space.
    virtual kiln::Vec2 getActionPoint() const { return actionPoint; }
    virtual void setActionPoint(const kiln::Vec2& point) { actionPoint = point; }
    // World coordinates; the zero rectangle means no limit.
    virtual kiln::Rect getLimitRect() const { return limitRect; }
    virtual void setLimitRect(const kiln::Rect& rect) { limitRect = rect; }
    // In the parent's space: where back() returns to.
    virtual kiln::Vec2 getOrgPosition() const { return orgPosition; }
    virtual void setOrgPosition(const kiln::Vec2& position) { orgPosition = position; }
    virtual kiln::Sprite* getDragSprite() const { return dragSprite; }
    // Puts the sprite in place of the current one, below any other child,
    // and takes its size. The action point stays where it was.
    virtual void setDragSprite(kiln::Sprite* sprite);

    virtual bool ccTouchBegan(kiln::Touch* touch, kiln::Event* event);
    virtual void ccTouchMoved(kiln::Touch* touch, kiln::Event* event);
    virtual void ccTouchEnded(kiln::Touch* touch, kiln::Event* event);
    virtual void ccTouchCancelled(kiln::Touch* touch, kiln::Event* event);

    // The origin becomes the current position.
    void setOrgPositionDefault();
    kiln::Vec2 getWorldSpaceActionPoint() const;
    // The finger's movement at the last accepted move.
    kiln::Vec2 getOffset() const { return offset; }
    void resetOffset() { offset = kiln::Vec2::ZERO; }
    bool isMoving() const { return moving; }
    // The area a touch must land in, in world space.
    kiln::Rect getTouchRect() const;

    // Stops every action of the node and flies it home in 1.0 s (elastic
    // out), then sets its z-order and calls `done` when given.
    void back(int zOrder, std::function<void()> done = nullptr);

    DragCallback touchBeganCallback;
    DragCallback touchMovedCallback;
    DragCallback touchEndedCallback;
    DragCallback clickedCallback;

    // Free for the owning screen; the node never reads it.
    int userState = 0;
    // The same number, under the name some screens use for it.
    int& state = userState;

protected:
    DragNode() = default;
    ~DragNode() override;
    void report(const DragCallback& callback);
    void finishTouch(kiln::Touch* touch);

    bool touchEnabled = true;
    bool movable = true;
    int touchPriority = 0;
    kiln::Vec2 actionPoint;
    kiln::Rect limitRect;
    kiln::Vec2 orgPosition;
    kiln::Sprite* dragSprite = nullptr;
    kiln::Vec2 touchStart;
    kiln::Vec2 offset;
    bool moved = false;
    bool moving = false;
    bool swallowTouches = true;
    kiln::EventListenerTouchOneByOne* touchListener = nullptr;
    // The id of the claimed touch, or -1 while none is.
    int activeTouchId = -1;
};
