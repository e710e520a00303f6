/*
 * Builds the cloud from child sprites in showDialog and hangs sentence pictures on it in showText.
 * The timing lies in actions queued on the sprites themselves, so both methods return at once and
 * the pieces appear later on their own. showText takes its base point from cloudSprite, which is
 * why showDialog should come first. The textSprites list holds just the newest set, while the node
 * keeps older pictures alive until their removal action runs.
 */
#include "Scenes/Start/DialogCloud.h"

#include <new>
#include <vector>

#include "ActionHelper.h"
#include "kiln/action/DelayTime.h"
#include "kiln/action/FadeIn.h"
#include "kiln/action/RemoveSelf.h"
#include "kiln/action/Sequence.h"
#include "kiln/action/Show.h"
#include "kiln/sprite/Sprite.h"

using namespace kiln;

namespace {

constexpr float kStartScale = 0.2f;
constexpr float kFadeTime = 0.1f;
constexpr float kSecondPuffDelay = 0.2f;
constexpr float kCloudDelay = 0.4f;
constexpr int kTextZOrder = 10;
constexpr float kTextGap = 10.0f;
constexpr float kTextStep = 0.5f;

// A path prefix rather than a folder: the cloud's number and the suffix follow with no slash
// between.
const std::string kCloudFolder = "content/animation/dialogue";

struct CloudOffsets {
    Vec2 secondPuff;
    Vec2 cloud;
};

// By side flag: false, true.
const CloudOffsets kOffsets[2] = {
    {Vec2(15, 50), Vec2(-46, 200)},
    {Vec2(-50, 40), Vec2(-80, 200)},
};

// The content size ignores the node's scale, so the height on the cloud needs the factor.
float scaledHeight(const Sprite* sprite) { return sprite->getContentSize().height * sprite->getScaleY(); }

// Pops a piece in from its small start: fade in, then the wobble, whose
// absolute scales bring it to full size.
void popIn(Sprite* piece, float delay)
{
    piece->setScale(kStartScale);
    // Hidden by opacity, so a piece still waiting out its delay does not show at its small size.
    piece->setOpacity(0);
    std::vector<FiniteTimeAction*> steps;
    if (delay > 0)
        steps.push_back(DelayTime::create(delay));
    steps.push_back(FadeIn::create(kFadeTime));
    steps.push_back(ActionHelper::getJellyAction());
    piece->runAction(Sequence::create(steps));
}

}  // namespace

DialogCloud* DialogCloud::create()
{
    DialogCloud* cloud = new (std::nothrow) DialogCloud();
    if (cloud && cloud->init()) {
        cloud->autorelease();
        return cloud;
    }
    delete cloud;
    return nullptr;
}

bool DialogCloud::init() { return Node::init(); }

void DialogCloud::showDialog(int index, bool side)
{
    const std::string number = std::to_string(index + 1);
    const std::string puffPicture = kCloudFolder + number + "_0.png";
    const std::string cloudPicture = kCloudFolder + number + "_1.png";

    firstPuff = Sprite::create(puffPicture);
    addChild(firstPuff);
    secondPuff = Sprite::create(puffPicture);
    addChild(secondPuff);
    cloudSprite = Sprite::create(cloudPicture);
    addChild(cloudSprite);

    const CloudOffsets& offsets = kOffsets[side ? 1 : 0];
    secondPuff->setPosition(offsets.secondPuff);
    cloudSprite->setPosition(offsets.cloud);

    popIn(firstPuff, 0);
    popIn(secondPuff, kSecondPuffDelay);
    popIn(cloudSprite, kCloudDelay);
}

void DialogCloud::showText(float delay, const std::vector<std::string>& pictures)
{
    for (Sprite* old : textSprites)
        old->runAction(Sequence::create(DelayTime::create(delay), RemoveSelf::create()));
    // Forgets the old set at once, so another call before `delay` is over does not queue a second
    // removal for it.
    textSprites.clear();

    for (const std::string& picture : pictures) {
        Sprite* sprite = Sprite::create(picture);
        addChild(sprite, kTextZOrder);
        textSprites.push_back(sprite);
    }

    // Several pictures are centred as a column on the big cloud, measured by
    // the last one; a single picture sits right on it.
    float offset = 0;
    // Two pictures 100 high give (100 + 10) / 2 = 55, so they stand at +55 and 55 - 110 = -55
    // around the centre.
    if (textSprites.size() >= 2)
        offset = (scaledHeight(textSprites.back()) + kTextGap) / 2;

    // Sentences asked for before the cloud exists stack on the origin.
    const Vec2 base = cloudSprite ? cloudSprite->getPosition() : Vec2::ZERO;
    for (size_t k = 0; k < textSprites.size(); ++k) {
        Sprite* sprite = textSprites[k];
        sprite->setVisible(false);
        sprite->setPosition(base + Vec2(0, offset));
        offset -= scaledHeight(sprite) + kTextGap;
        sprite->runAction(Sequence::create(DelayTime::create(delay + kTextStep * static_cast<float>(k)), Show::create()));
    }
}
