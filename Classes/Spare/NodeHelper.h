#pragma once
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "kiln/math/Color.h"
#include "kiln/math/Rect.h"
#include "kiln/menu/MenuItem.h"
#include "kiln/ui/Widget.h"

namespace kiln {
class Animate;
class MenuItemSprite;
class Node;
class ParticleSystemQuad;
class Sprite;
}  // namespace kiln

// Static helpers over nodes and texts: moving a node to a new parent
// without moving it on screen, sprites and menu items in one call, frame
// animations from numbered frames, hit tests and rectangles in world space,
// clock readings, and conversions between texts and points, rectangles and
// colours.
//
// The text-to-value conversions read whole numbers ("12.7" gives 12) and
// keep a colour channel's low 8 bits (300 gives 44); the value-to-text ones
// print two decimals, so the two are not exact inverses. The world rectangle
// of a node is its content size at the world position of its local origin,
// not converted to world scale or rotation. milliSecondNow wraps at 32 bits.
//
// Missing input never crashes: a missing node, parent or frame gives the
// neutral result stated with each operation, logged where it hides a fault.
class NodeHelper {
public:
    // Keeps the node where it is on screen, its actions and timers running.
    // Nothing happens without a node, a current parent or a new parent, or
    // (logged) when the new parent lies inside the node's own subtree.
    static void convertToNewParent(kiln::Node* node, kiln::Node* newParent);

    // Frames prefix + "1.png" to prefix + count + ".png" of the sprite-frame
    // cache; a frame missing from the cache is left out, logged.
    static kiln::Animate* createAnimate(const std::string& prefix, int count, float delay, unsigned loops);
    // A new sprite of frame `index` (from 0), or none outside the frames.
    static kiln::Sprite* getSpriteFromAnimate(kiln::Animate* animate, int index);
    // Placed, not added.
    static kiln::ParticleSystemQuad* showParticle(const std::string& file, const kiln::Vec2& position);

    // A sprite of a texture decoded afresh and kept out of the texture cache.
    static kiln::Sprite* createWithNoCache(const std::string& file);
    // These add the sprite to the parent with the z-order and tag; without a
    // parent they log and hand the sprite back unparented.
    static kiln::Sprite* addSpriteNoCache(const std::string& file, kiln::Node* parent, int z, int tag);
    static kiln::Sprite* AddSprite(const std::string& file, kiln::Node* parent, int z, int tag);
    // None when the frame is not in the cache.
    static kiln::Sprite* AddSpriteByFrame(const std::string& frame, kiln::Node* parent, int z, int tag);

    // Normal, pressed and disabled looks of one picture, the last two grey.
    static kiln::MenuItemSprite* menuItemSprite(const std::string& file, const kiln::MenuItem::Callback& callback);
    static kiln::MenuItemSprite* menuItemSprite(const std::string& normal, const std::string& pressed,
                                                const kiln::MenuItem::Callback& callback);
    // Binds the callback to every direct child that is a button.
    static void addTouchEventToChildButtons(kiln::Node* parent,
                                            const kiln::ui::Widget::TouchEventCallback& callback);

    static bool isPointInNode(kiln::Node* node, const kiln::Vec2& worldPoint);
    // The zero rectangle for a missing node.
    static kiln::Rect getNodeRectInWorld(kiln::Node* node);
    static kiln::Vec2 getNodeCenterLocal(kiln::Node* node);

    // Wall-clock milliseconds, cut to 32 bits.
    static int32_t milliSecondNow();
    // The local time now, as seconds since the epoch.
    static std::time_t getDateNow();

    // Every non-empty piece between any of the separator characters.
    static void splitString(const std::string& text, std::vector<std::string>& out, const std::string& separators);
    static std::string pointToString(const kiln::Vec2& point);
    static std::string rectToString(const kiln::Rect& rect);
    // Missing pieces count 0.
    static kiln::Vec2 stringToPoint(const std::string& text, const std::string& separators);
    static kiln::Rect stringToRect(const std::string& text, const std::string& separators);
    static kiln::Color3B stringToColor3B(const std::string& text, const std::string& separators);
};
