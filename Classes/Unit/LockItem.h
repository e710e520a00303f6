#pragma once
#include <functional>
#include <string>

#include "kiln/math/Rect.h"
#include "kiln/node/Node.h"

namespace kiln {
class Event;
class EventListenerTouchOneByOne;
class Sprite;
class Touch;
}  // namespace kiln

// The tappable picture of every chooser (line, flavour, cutter shape). It
// calls its owner back with itself when a touch that began on the picture is
// lifted on the picture. It never swallows, so overlapping items and the
// nodes under them hear the same touch.
//
// The picture is centred on the item's position (the sprite keeps its
// default place and anchor); the choosers keep their choice in the tag.
class LockItem : public kiln::Node {
public:
    using ItemCallback = std::function<void(LockItem*)>;

    // An item without a picture, touch on.
    static LockItem* create();
    bool init() override;

    // Puts the picture in; an empty name leaves the item without one, and
    // such an item never reacts. The lock picture and flag are what the
    // choosers pass ("" and false): every item of the game can always be
    // chosen, so nothing is shown for them.
    virtual bool initWithName(const std::string& contentImage, const std::string& lockImage = "",
                              bool locked = false);

    // Off: the item claims no new touch (a touch already claimed still
    // completes its tap).
    void setItemTouchEnable(bool enable) { itemTouchEnable = enable; }
    bool getItemTouchEnable() const { return itemTouchEnable; }
    kiln::Sprite* getContentSprite() const { return contentSprite; }
    // The area a touch must begin and end in, in world space: the picture's
    // box through the item's own transform, its corner taken to world space.
    kiln::Rect getTouchRect() const;

    virtual bool ccTouchBegan(kiln::Touch* touch, kiln::Event* event);
    virtual void ccTouchMoved(kiln::Touch* touch, kiln::Event* event);
    virtual void ccTouchEnded(kiln::Touch* touch, kiln::Event* event);
    virtual void ccTouchCancelled(kiln::Touch* touch, kiln::Event* event);

    ItemCallback itemCallback;

protected:
    LockItem() = default;

    kiln::Sprite* contentSprite = nullptr;  // a child
    bool itemTouchEnable = true;
    kiln::EventListenerTouchOneByOne* touchListener = nullptr;  // held by the dispatcher
};
