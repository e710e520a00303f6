/*
 * Holds the drink steps that CupLayer and DrinkUtil share. It keeps no state: the caller owns the
 * level and percentage, which stepLevel changes through references, and passes its name for the
 * log lines.
 */
#include "Spare/DrinkHelp.h"

#include <vector>

#include "kiln/action/FadeTo.h"
#include "kiln/base/Log.h"
#include "kiln/clip/ClippingNode.h"
#include "kiln/sprite/RenderTexture.h"
#include "kiln/sprite/Sprite.h"

using namespace kiln;

int DrinkHelp::clampPercent(int percent, ClippingNode* clip, const char* who)
{
    if (percent > 100)
        return 100;
    // Exactly 0 returns here, so the bubbles stay; only a negative value reaches the removal
    // below.
    if (percent >= 0)
        return percent;
    if (!clip)
        log("%s: no drink yet, no bubbles to remove", who);
    else if (Node* bubble = clip->getChildByName("bubble"))
        bubble->removeFromParent();
    return 0;
}

bool DrinkHelp::stepLevel(float& level, float speed, float height, int& percent, const char* who)
{
    // This check must come before the percentage, which divides by the height.
    if (height <= 0) {
        percent = 0;
        log("%s: the drink picture has no height, filling stops", who);
        return false;
    }
    level += speed;
    if (level >= height)
        level = height;
    else if (level < 0)
        level = 0;
    // The cast drops the fraction: level 199 of 200 gives 99, and 100 appears only when the drink
    // is full.
    percent = static_cast<int>(level * 100 / height);
    log("====percent===%d", percent);
    return true;
}

float DrinkHelp::sodaHeight(float level, float height)
{
    // Heights count from the drink's middle. For a drink 300 high, level 79 gives -30, level 100
    // gives 0 and level 290 gives 150.
    if (level < 80)
        return 120 - height / 2;
    if (level > height - 20)
        return height / 2;
    return level - height / 2 + 50;
}

void DrinkHelp::leaveFadedCopy(Sprite* drink, Node* parent)
{
    Sprite* copy = Sprite::createWithTexture(drink->getTexture());
    copy->setAnchorPoint(drink->getAnchorPoint());
    copy->setPosition(drink->getPosition());
    copy->setScale(drink->getScaleX(), drink->getScaleY());
    parent->addChild(copy);
    copy->runAction(FadeTo::create(2.0f, 50));
}

void DrinkHelp::saveClipPicture(ClippingNode* clip, const Size& size)
{
    RenderTexture* texture = RenderTexture::create(static_cast<int>(size.width), static_cast<int>(size.height));
    if (!texture)
        return;
    // Copied: drawing runs no game code, but the list is the clip's own.
    std::vector<Node*> children = clip->getChildren();
    texture->begin();
    // Each child is moved only while it is drawn and put back in the same pass, so the drink on
    // screen keeps its place.
    for (Node* child : children) {
        Vec2 kept = child->getPosition();
        child->setPosition(size.width / 2, 0);
        texture->drawNode(child);
        child->setPosition(kept);
    }
    texture->end();
    texture->stopListeningBackgroundEvents();
    texture->saveToFile("water.png");
}
