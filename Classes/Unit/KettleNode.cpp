/*
 * Shows a liquid that ripples and pours, by nesting a water sprite in a grid node in the clipping
 * node inherited from the container. The grid node carries the ripple and the sprite carries the
 * squeeze, so the two run side by side and can be stopped separately. addWater has to come first,
 * since waves and pouring do nothing without the nodes it makes. After a pour, a callback on the
 * sprite stops the grid's actions and restores the picture.
 */
#include "Unit/KettleNode.h"

#include <new>

#include "kiln/action/CallFunc.h"
#include "kiln/action/DelayTime.h"
#include "kiln/action/RepeatForever.h"
#include "kiln/action/ScaleTo.h"
#include "kiln/action/Sequence.h"
#include "kiln/base/Log.h"
#include "kiln/clip/ClippingNode.h"
#include "kiln/grid/Liquid.h"
#include "kiln/grid/NodeGrid.h"
#include "kiln/sprite/Sprite.h"

using namespace kiln;

namespace {

const Size kWaveGrid(10, 10);

}  // namespace

KettleNode* KettleNode::create(Node* host)
{
    auto* kettle = new (std::nothrow) KettleNode();
    if (kettle && kettle->init(host)) {
        kettle->autorelease();
        return kettle;
    }
    delete kettle;
    return nullptr;
}

bool KettleNode::init(Node* host) { return ContainerNode::init(host); }

void KettleNode::addWater(const std::string& water, const std::string& maskImage, const Vec2& position)
{
    waterImage = water;
    ensureClipNode(maskImage);
    clipNode->setAlphaThreshold(0.5f);
    clipNode->setPosition(position);
    if (!gridNode) {
        gridNode = NodeGrid::create();
        clipNode->addChild(gridNode);
    }
    if (waterSprite) {
        waterSprite->setTexture(water);
    } else {
        waterSprite = Sprite::create(water);
        gridNode->addChild(waterSprite);
    }
    // Lower-left anchored, half its size down and left: centred on the clip.
    const Size& size = waterSprite->getContentSize();
    // Scaling then holds the left and bottom edges still. Water of 200 x 100 sits at (-100, -50);
    // at scale (1.0, 0.4) its bottom stays at -50 while its surface drops from 50 to -10, which
    // reads as a low level.
    waterSprite->setAnchorPoint(Vec2(0, 0));
    waterSprite->setPosition(-size.width / 2, -size.height / 2);
}

void KettleNode::waveWater(int waves)
{
    if (!gridNode)
        return;
    if (waves > 0) {
        gridNode->runAction(Liquid::create(3.0f, kWaveGrid, static_cast<unsigned>(waves), 5.0f));
    } else if (waves == 0) {
        // This has no end of its own; the callback that finishes pourWater stops it along with any
        // other action on the grid node.
        gridNode->runAction(
            RepeatForever::create(Sequence::create(Liquid::create(1.0f, kWaveGrid, 2, 3.0f), DelayTime::create(0.1f))));
    } else {
        log("KettleNode: %d waves is no ripple", waves);
    }
}

void KettleNode::pourWater(float duration)
{
    waveWater(8);
    // addWater makes the grid node before the sprite, so past this check both exist and the
    // callback can use them.
    if (!waterSprite)
        return;
    if (!pourImage.empty())
        waterSprite->setTexture(pourImage);
    // The callback runs at duration + 0.5 s. With a duration of 1 s it cuts the 3 s ripple off at
    // 1.5 s; with 4 s the ripple has already run out. The picture name is copied now, so the one
    // restored is the one in use when the pour began.
    waterSprite->runAction(Sequence::create(ScaleTo::create(duration, 0.3f, 1.0f), DelayTime::create(0.5f),
                                            CallFunc::create([grid = gridNode, water = waterSprite,
                                                              image = waterImage]() {
                                                // The water's grid node is its parent, so both are alive
                                                // while the water runs this.
                                                grid->stopAllActions();
                                                if (!image.empty())
                                                    water->setTexture(image);
                                                water->setScale(1.0f, 0.4f);
                                            })));
}
