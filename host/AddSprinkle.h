#pragma once
#include <string>
#include <vector>

#include "kiln/math/Vec2.h"
#include "kiln/node/Node.h"

namespace kiln {
class EventListenerTouchOneByOne;
}

// Pours sprinkles on a food picture. The node covers the food (its origin on
// the food's lower-left corner, content size = the area given to
// caculatePos); sprinkles become its children.
//
// caculatePos(area) takes a snapshot of the render node at that size (the
// node drawn alone, moved for the moment to the area's centre, as a centred
// sprite fills it) and measures per pixel column where its pixels with alpha
// above 150 begin and end (tops and bottoms, heights above the lower edge).
//
// Every touch that begins inside the area is claimed, switched on or not,
// and none is swallowed. If the node is on when such a touch is released
// inside the area, it pours: 15 tries, each drawing from kiln's rand stream, in this
// order,
//   column x  = 10 + rand() % (W - 20)        (10-pixel margins)
//   top       = min(touch y, tops[x]),  low = max(bottoms[x], top - 120)
//   height    = low + rand() % (top - low + 1)
//   picture   = rand() % number of pictures,  rotation = rand() % 360
// A try is left out when its column has no food, when the touch is below
// the column's bottom (top < low: a sprinkle never falls upwards), or when
// an earlier sprinkle of this pour lands at the same (whole) height. Each
// kept sprinkle appears at (x, touch y) and falls to (x, height) in 0.6 s,
// eased in at rate 1.2. They start in groups of four, lowest landing first,
// 0.15 s between groups; a sprinkle stays hidden until its group starts.
class AddSprinkle : public kiln::Node {
public:
    static constexpr int kMaxSprinkles = 15;
    static constexpr int kMargin = 10;
    static constexpr int kMaxFall = 120;
    static constexpr int kGroupSize = 4;
    static constexpr float kGroupDelay = 0.15f;
    static constexpr float kFallTime = 0.6f;
    static constexpr float kEaseRate = 1.2f;
    static constexpr uint8_t kAlphaThreshold = 150;

    struct Drop {
        int picture;
        float rotation;
        kiln::Vec2 from;
        kiln::Vec2 to;
        float delay;
    };

    KILN_CREATE_FUNC(AddSprinkle)
    bool init() override;
    ~AddSprinkle() override;

    void setRenderNode(kiln::Node* food);  // retained
    void setSprinklePath(const std::vector<std::string>& pictures);
    void setEnable(bool enabled) { _enabled = enabled; }
    bool isEnable() const { return _enabled; }
    void caculatePos(const kiln::Size& area);

    const std::vector<int>& getTops() const { return _tops; }
    const std::vector<int>& getBottoms() const { return _bottoms; }

    // Pours at a point of this node's space, as a released touch does; the
    // drops it made, in starting order.
    std::vector<Drop> pourAt(const kiln::Vec2& point);
    // The drop rule alone (the node's columns and pictures, kiln's rand).
    static std::vector<Drop> planDrop(const kiln::Vec2& touch, const std::vector<int>& tops,
                                      const std::vector<int>& bottoms, size_t pictureCount);

protected:
    AddSprinkle() = default;

private:
    bool inArea(const kiln::Vec2& point) const;

    kiln::Node* _renderNode = nullptr;  // retained
    std::vector<std::string> _pictures;
    std::vector<int> _tops;
    std::vector<int> _bottoms;
    bool _enabled = false;
    kiln::EventListenerTouchOneByOne* _listener = nullptr;
};
