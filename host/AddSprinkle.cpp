/*
 * Turns a released touch into sprinkle sprites that fall onto a food picture. caculatePos measures
 * the render node into two arrays with one number per pixel column, planDrop chooses landing
 * points from them, and pourAt makes a sprite for each. The render node must be set before
 * caculatePos, which has to run again when the food changes, since the arrays are not updated
 * otherwise. Without columns or pictures a pour makes nothing.
 */
#include "AddSprinkle.h"

#include <algorithm>
#include <set>

#include "kiln/action/DelayTime.h"
#include "kiln/action/EaseIn.h"
#include "kiln/action/MoveTo.h"
#include "kiln/action/Sequence.h"
#include "kiln/action/Show.h"
#include "kiln/base/Log.h"
#include "kiln/base/Random.h"
#include "kiln/event/EventDispatcher.h"
#include "kiln/event/EventListenerTouchOneByOne.h"
#include "kiln/event/Touch.h"
#include "kiln/image/Image.h"
#include "kiln/image/ImageColumnScan.h"
#include "kiln/sprite/RenderTexture.h"
#include "kiln/sprite/Sprite.h"

using kiln::Vec2;

bool AddSprinkle::init()
{
    if (!Node::init())
        return false;
    _listener = kiln::EventListenerTouchOneByOne::create();
    // This reference is released in the destructor, so the pointer stays valid for the node's
    // whole life.
    _listener->retain();
    // Claimed whether on or not: the screen may switch the node on in the
    // same touch's end (a listener above it hears that end first), and that
    // tap must pour. Not swallowed, so what lies below still hears it.
    _listener->onTouchBegan = [this](kiln::Touch* touch, kiln::Event*) {
        return inArea(convertTouchToNodeSpace(touch));
    };
    _listener->onTouchEnded = [this](kiln::Touch* touch, kiln::Event*) {
        // Tested again because the finger may have left the area since it went down.
        Vec2 point = convertTouchToNodeSpace(touch);
        if (_enabled && inArea(point))
            pourAt(point);
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(_listener, this);
    return true;
}

AddSprinkle::~AddSprinkle()
{
    if (_listener)
        _listener->release();
    if (_renderNode)
        _renderNode->release();
}

void AddSprinkle::setRenderNode(kiln::Node* food)
{
    // The new node is retained before the old one is released, so setting the same node twice
    // cannot destroy it in between.
    if (food)
        food->retain();
    if (_renderNode)
        _renderNode->release();
    _renderNode = food;
}

void AddSprinkle::setSprinklePath(const std::vector<std::string>& pictures) { _pictures = pictures; }

bool AddSprinkle::inArea(const Vec2& point) const
{
    const kiln::Size& size = getContentSize();
    // The right and top edges are outside: at width 300, x = 299.5 is in and 300 is not.
    return point.x >= 0 && point.y >= 0 && point.x < size.width && point.y < size.height;
}

void AddSprinkle::caculatePos(const kiln::Size& area)
{
    // Fractions are cut off, so 200.7 becomes 200 and the content size matches the snapshot's
    // whole pixels.
    int w = static_cast<int>(area.width), h = static_cast<int>(area.height);
    setContentSize(kiln::Size(static_cast<float>(std::max(w, 0)), static_cast<float>(std::max(h, 0))));
    // Cleared before the checks, so after an early return a pour finds no columns instead of those
    // of an earlier food.
    _tops.clear();
    _bottoms.clear();
    if (!_renderNode) {
        kiln::log("AddSprinkle::caculatePos: no food to measure");
        return;
    }
    if (w <= 0 || h <= 0) {
        kiln::log("AddSprinkle::caculatePos: empty area %gx%g", area.width, area.height);
        return;
    }
    kiln::RenderTexture* snapshot = kiln::RenderTexture::create(w, h);
    if (!snapshot) {
        kiln::log("AddSprinkle::caculatePos: no snapshot of %dx%d", w, h);
        return;
    }
    // The food is moved only for the snapshot; its own position is put back right after drawing.
    Vec2 position = _renderNode->getPosition();
    _renderNode->setPosition(w / 2.0f, h / 2.0f);
    // Alpha 0 keeps pixels that the food does not cover below the threshold of the scan.
    snapshot->beginWithClear(1, 1, 1, 0);
    snapshot->drawNode(_renderNode);
    snapshot->end();
    _renderNode->setPosition(position);

    kiln::Image* image = snapshot->newImage(true);
    if (!image) {
        kiln::log("AddSprinkle::caculatePos: no memory for the snapshot");
        return;
    }
    kiln::ImageColumnScan::scan(image, _tops, _bottoms, kAlphaThreshold);
    image->release();
}

std::vector<AddSprinkle::Drop> AddSprinkle::planDrop(const Vec2& touch, const std::vector<int>& tops,
                                                     const std::vector<int>& bottoms, size_t pictureCount)
{
    std::vector<Drop> drops;
    int width = static_cast<int>(std::min(tops.size(), bottoms.size()));
    int span = width - 2 * kMargin;
    // Also guards the remainders below against a zero divisor. A width of 20 leaves no column, 21
    // leaves only x = 10.
    if (span <= 0 || pictureCount == 0)
        return drops;
    std::set<int> heights;
    for (int i = 0; i < kMaxSprinkles; ++i) {
        int x = kMargin + kiln::random::rand() % span;
        // With touch y 200, tops[x] 150 and bottoms[x] 20, top is 150, low is max(20, 30) = 30,
        // and the height is one of the 121 values from 30 to 150.
        int top = std::min(static_cast<int>(touch.y), tops[x]);
        int low = std::max(bottoms[x], top - kMaxFall);
        int height = top >= low ? low + kiln::random::rand() % (top - low + 1) : low;
        int picture = static_cast<int>(kiln::random::rand() % static_cast<int>(pictureCount));
        float rotation = static_cast<float>(kiln::random::rand() % 360);
        // The insert comes last, so a try already refused for its column or touch does not use up
        // a height. Picture and rotation are drawn before this test, so refused tries take them
        // from the random stream too.
        if (tops[x] <= 0 || top < low || !heights.insert(height).second)
            continue;
        drops.push_back({picture, rotation, Vec2(static_cast<float>(x), touch.y),
                         Vec2(static_cast<float>(x), static_cast<float>(height)), 0});
    }
    std::stable_sort(drops.begin(), drops.end(), [](const Drop& a, const Drop& b) { return a.to.y < b.to.y; });
    // The division is whole: drops 0 to 3 start at once, 4 to 7 after 0.15 s, 8 to 11 after 0.3 s,
    // the rest after 0.45 s.
    for (size_t i = 0; i < drops.size(); ++i)
        drops[i].delay = kGroupDelay * static_cast<float>(i / kGroupSize);
    return drops;
}

std::vector<AddSprinkle::Drop> AddSprinkle::pourAt(const Vec2& point)
{
    // Passing the size of _pictures keeps each drop's picture a valid index into it.
    std::vector<Drop> drops = planDrop(point, _tops, _bottoms, _pictures.size());
    for (const Drop& drop : drops) {
        kiln::Sprite* sprinkle = kiln::Sprite::create(_pictures[drop.picture]);
        sprinkle->setRotation(drop.rotation);
        sprinkle->setPosition(drop.from);
        sprinkle->setVisible(drop.delay <= 0);
        addChild(sprinkle);
        sprinkle->runAction(kiln::Sequence::create(
            kiln::DelayTime::create(drop.delay), kiln::Show::create(),
            kiln::EaseIn::create(kiln::MoveTo::create(kFallTime, drop.to), kEaseRate)));
    }
    return drops;
}
