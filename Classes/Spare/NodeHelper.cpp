/*
 * Collects static helpers that keep no state of their own between calls. The three add-sprite
 * helpers end in addTo, which parents the new sprite or logs and hands it back. isPointInNode
 * rests on getNodeRectInWorld. The text parsers go through wholeNumbers, which cuts the text with
 * splitString, so they share its treatment of separators.
 */
#include "Spare/NodeHelper.h"

#include <sys/time.h>

#include <cstdio>
#include <cstdlib>

#include "kiln/base/Log.h"
#include "kiln/base/RefPtr.h"
#include "kiln/image/Image.h"
#include "kiln/image/Texture2D.h"
#include "kiln/menu/MenuItemSprite.h"
#include "kiln/particle/ParticleSystemQuad.h"
#include "kiln/platform/FileUtils.h"
#include "kiln/sprite/Animate.h"
#include "kiln/sprite/Animation.h"
#include "kiln/sprite/Sprite.h"
#include "kiln/sprite/SpriteFrameCache.h"
#include "kiln/ui/Button.h"

using namespace kiln;

namespace {

Sprite* addTo(Sprite* sprite, Node* parent, int z, int tag, const char* operation)
{
    if (!parent) {
        log("NodeHelper::%s: no parent; the sprite is not added", operation);
        return sprite;
    }
    parent->addChild(sprite, z, tag);
    return sprite;
}

// The first `count` pieces read as whole numbers, 0 for missing ones.
std::vector<long> wholeNumbers(const std::string& text, const std::string& separators, size_t count)
{
    std::vector<std::string> pieces;
    NodeHelper::splitString(text, pieces, separators);
    // Sized to count up front, so callers can index every value without checking how many pieces
    // came. Empty pieces are dropped, not counted as 0: "5,,7" cut at commas gives 5 and 7.
    std::vector<long> values(count, 0);
    for (size_t i = 0; i < count && i < pieces.size(); ++i)
        values[i] = std::strtol(pieces[i].c_str(), nullptr, 10);
    return values;
}

// Going through unsigned long makes negative numbers wrap as well: -1 gives 255.
uint8_t lowByte(long v) { return static_cast<uint8_t>(static_cast<unsigned long>(v) & 0xFFu); }

}  // namespace

void NodeHelper::convertToNewParent(Node* node, Node* newParent)
{
    if (!node || !node->getParent() || !newParent)
        return;
    // The walk starts at the new parent itself, so passing the node as its own parent is refused
    // too. Without this test the tree would become a loop.
    for (Node* n = newParent; n; n = n->getParent()) {
        if (n == node) {
            log("NodeHelper::convertToNewParent: the new parent lies inside the node; nothing moves");
            return;
        }
    }
    // Leaving the old parent may drop the last reference; this one keeps the node alive until the
    // new parent has it.
    RefPtr<Node> keep(node);
    // Has to be read while the node still has its old parent. With that parent's origin at world
    // (100, 50) and the node at (10, 10), world is (110, 60); a new parent with its origin at (60,
    // 60), both unscaled, gives (50, 0). Only the position is converted: scale and rotation keep
    // their local values.
    const Vec2 world = node->getParent()->convertToWorldSpace(node->getPosition());
    const Vec2 local = newParent->convertToNodeSpace(world);
    node->removeFromParentAndCleanup(false);
    newParent->addChild(node, node->getLocalZOrder());
    node->setPosition(local);
}

Animate* NodeHelper::createAnimate(const std::string& prefix, int count, float delay, unsigned loops)
{
    std::vector<SpriteFrame*> frames;
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    for (int i = 1; i <= count; ++i) {
        const std::string name = prefix + std::to_string(i) + ".png";
        // A gap closes up: with only 1, 2 and 4 in the cache, index 2 in getSpriteFromAnimate
        // gives the picture numbered 4.
        if (SpriteFrame* frame = cache->getSpriteFrameByName(name))
            frames.push_back(frame);
        else
            log("NodeHelper::createAnimate: frame %s is not in the cache and is left out", name.c_str());
    }
    return Animate::create(Animation::createWithSpriteFrames(frames, delay, loops));
}

Sprite* NodeHelper::getSpriteFromAnimate(Animate* animate, int index)
{
    if (!animate || !animate->getAnimation() || index < 0)
        return nullptr;
    const auto& frames = animate->getAnimation()->getFrames();
    if (static_cast<size_t>(index) >= frames.size())
        return nullptr;
    return Sprite::createWithSpriteFrame(frames[static_cast<size_t>(index)].get());
}

ParticleSystemQuad* NodeHelper::showParticle(const std::string& file, const Vec2& position)
{
    ParticleSystemQuad* particle = ParticleSystemQuad::create(file);
    if (particle)
        particle->setPosition(position);
    return particle;
}

Sprite* NodeHelper::createWithNoCache(const std::string& file)
{
    RefPtr<Image> image(new Image());
    // The new object starts with a reference of its own. It is given up only after the RefPtr has
    // taken one; the other way round, the image would be destroyed here.
    image->release();  // the RefPtr holds it now
    const std::string path = FileUtils::getInstance()->fullPathForFilename(file);
    if (path.empty() || !image->initWithImageFile(path)) {
        log("NodeHelper::createWithNoCache: missing picture %s", file.c_str());
        // An empty sprite instead of null, so addSpriteNoCache can pass the result straight to
        // addTo.
        return Sprite::create();
    }
    RefPtr<Texture2D> texture(new Texture2D());
    texture->release();
    texture->initWithImage(image.get());
    // The local reference ends with this function; from then on the sprite is what holds the
    // texture.
    return Sprite::createWithTexture(texture.get());
}

Sprite* NodeHelper::addSpriteNoCache(const std::string& file, Node* parent, int z, int tag)
{
    return addTo(createWithNoCache(file), parent, z, tag, "addSpriteNoCache");
}

Sprite* NodeHelper::AddSprite(const std::string& file, Node* parent, int z, int tag)
{
    return addTo(Sprite::create(file), parent, z, tag, "AddSprite");
}

Sprite* NodeHelper::AddSpriteByFrame(const std::string& frameName, Node* parent, int z, int tag)
{
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
    if (!frame)
        return nullptr;
    return addTo(Sprite::createWithSpriteFrame(frame), parent, z, tag, "AddSpriteByFrame");
}

MenuItemSprite* NodeHelper::menuItemSprite(const std::string& file, const MenuItem::Callback& callback)
{
    // Each look needs a sprite of its own, because the grey tint is set on the sprite and not on
    // the picture.
    Sprite* pressed = Sprite::create(file);
    pressed->setColor(Color3B::GRAY);
    Sprite* disabled = Sprite::create(file);
    disabled->setColor(Color3B::GRAY);
    return MenuItemSprite::create(Sprite::create(file), pressed, disabled, callback);
}

MenuItemSprite* NodeHelper::menuItemSprite(const std::string& normal, const std::string& pressed,
                                           const MenuItem::Callback& callback)
{
    return MenuItemSprite::create(Sprite::create(normal), Sprite::create(pressed), callback);
}

void NodeHelper::addTouchEventToChildButtons(Node* parent, const ui::Widget::TouchEventCallback& callback)
{
    if (!parent)
        return;
    // Binds once, to the buttons present now: later additions and buttons nested deeper are not
    // reached.
    for (Node* child : parent->getChildren())
        if (auto* button = dynamic_cast<ui::Button*>(child))
            button->addTouchEventListener(callback);
}

Rect NodeHelper::getNodeRectInWorld(Node* node)
{
    if (!node)
        return Rect::ZERO;
    const Vec2 origin = node->convertToWorldSpace(Vec2::ZERO);
    const Size& size = node->getContentSize();
    // A node of content size 100 x 50 drawn at scale 2 still gives a width of 100 and a height of
    // 50.
    return Rect(origin.x, origin.y, size.width, size.height);
}

bool NodeHelper::isPointInNode(Node* node, const Vec2& worldPoint)
{
    return node && getNodeRectInWorld(node).containsPoint(worldPoint);
}

Vec2 NodeHelper::getNodeCenterLocal(Node* node)
{
    if (!node)
        return Vec2::ZERO;
    const Size& size = node->getContentSize();
    // In the node's own space, whatever its position or anchor; convertToWorldSpace on the same
    // node takes it to the world.
    return Vec2(size.width / 2, size.height / 2);
}

int32_t NodeHelper::milliSecondNow()
{
    timeval now{};
    gettimeofday(&now, nullptr);
    // Multiplied in 64 bits, since epoch seconds times 1000 do not fit in 32.
    const int64_t ms = static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_usec / 1000;
    // The result can be negative, and a later reading can be smaller than an earlier one.
    // Subtracting two readings as uint32_t gives the right span across a wrap, up to about 49
    // days.
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(ms)));
}

std::time_t NodeHelper::getDateNow()
{
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // mktime undoes localtime_r, whose daylight-saving flag settles the hour that occurs twice in
    // autumn, so the count equals now.
    return std::mktime(&local);
}

void NodeHelper::splitString(const std::string& text, std::vector<std::string>& out, const std::string& separators)
{
    // Runs before the text is read, so neither text nor separators may refer to an element of out.
    out.clear();
    size_t start = text.find_first_not_of(separators);
    // "1,,2," cut at commas gives "1" and "2". Text made only of separators gives nothing, and
    // without separators the whole text is one piece.
    while (start != std::string::npos) {
        const size_t end = text.find_first_of(separators, start);
        out.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            break;
        start = text.find_first_not_of(separators, end);
    }
}

std::string NodeHelper::pointToString(const Vec2& point)
{
    // Room for the extremes: a float prints at most 43 characters here, so two with brackets,
    // comma and space take 90, plus the terminator.
    char text[96];
    std::snprintf(text, sizeof text, "(%.2f, %.2f)", static_cast<double>(point.x), static_cast<double>(point.y));
    return text;
}

std::string NodeHelper::rectToString(const Rect& rect)
{
    // Four floats of up to 43 characters and 8 of punctuation make 180, plus the terminator.
    char text[192];
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f, %.2f)", static_cast<double>(rect.origin.x),
                  static_cast<double>(rect.origin.y), static_cast<double>(rect.size.width),
                  static_cast<double>(rect.size.height));
    return text;
}

Vec2 NodeHelper::stringToPoint(const std::string& text, const std::string& separators)
{
    // To read pointToString's output, the separators must include the brackets: "(1.50, 2.00)" cut
    // at "(, )" gives 1 and 2, but cut at commas alone gives 0 and 2, as "(1.50" does not start
    // with a number.
    const std::vector<long> v = wholeNumbers(text, separators, 2);
    return Vec2(static_cast<float>(v[0]), static_cast<float>(v[1]));
}

Rect NodeHelper::stringToRect(const std::string& text, const std::string& separators)
{
    // In the order x, y, width, height: "10,20,30" leaves the height 0.
    const std::vector<long> v = wholeNumbers(text, separators, 4);
    return Rect(static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2]),
                static_cast<float>(v[3]));
}

Color3B NodeHelper::stringToColor3B(const std::string& text, const std::string& separators)
{
    // In the order red, green, blue: "255,128" leaves blue 0.
    const std::vector<long> v = wholeNumbers(text, separators, 3);
    return Color3B(lowByte(v[0]), lowByte(v[1]), lowByte(v[2]));
}
