/*
 * Reveals a hidden picture or node through brush strokes on an off-screen canvas. The paint calls
 * convert world points to canvas space and pass them to stamp, which composes target and brush in
 * _scratch and lays the result on _canvas; draw then shows the canvas as a sprite. Both a brush
 * and a target must be set before painting leaves any pixels. Until then paint only records the
 * stamp centres.
 */
#include "ScribbleNode.h"

#include <cmath>
#include <new>

#include "kiln/base/Log.h"
#include "kiln/texture/TextureCache.h"

using kiln::AffineTransform;
using kiln::Vec2;

namespace {

// Shared with every other user of the picture; none (and a log line) when
// it cannot be loaded.
kiln::RefPtr<kiln::Texture2D> loadTexture(const std::string& picture)
{
    return kiln::RefPtr<kiln::Texture2D>(kiln::TextureCache::getInstance()->addImage(picture));
}

}  // namespace

ScribbleNode* ScribbleNode::create(const kiln::Size& size)
{
    auto* node = new (std::nothrow) ScribbleNode();
    if (node && node->initWithSize(size)) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

bool ScribbleNode::initWithSize(const kiln::Size& size)
{
    if (!init())
        return false;
    _renderer = std::make_unique<kiln::Renderer>();
    // Fractions are cut, so 100.7 becomes 100. The content size is read back from the canvas,
    // which keeps one node unit equal to one canvas pixel.
    int w = static_cast<int>(size.width), h = static_cast<int>(size.height);
    _canvas.init(w, h);
    setContentSize(kiln::Size(static_cast<float>(_canvas.getWidth()), static_cast<float>(_canvas.getHeight())));
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

ScribbleNode::~ScribbleNode()
{
    if (_targetNode)
        _targetNode->release();
}

void ScribbleNode::useBrush(const std::string& picture, int type, float scale)
{
    if (type != kBrushNormal)
        kiln::log("ScribbleNode: brush type %d unknown, painting as type 0", type);
    // The negated test refuses NaN as well as zero and negative scales.
    if (!(scale > 0)) {
        kiln::log("ScribbleNode: brush scale %g refused, using 1", scale);
        scale = 1.0f;
    }
    _brush = loadTexture(picture);
    _brushScale = scale;
    if (_brush && !_brush->isEmpty()) {
        // Rounded up so a partial edge pixel still fits: a 25 pixel brush at scale 0.5 covers 12.5
        // and gets a 13 pixel scratch.
        int w = static_cast<int>(std::ceil(_brush->getPixelsWide() * scale));
        int h = static_cast<int>(std::ceil(_brush->getPixelsHigh() * scale));
        _scratch.init(w, h);
    } else {
        // An empty picture counts as no brush, which makes getBrushWidth return 0 and stamp draw
        // nothing.
        _brush.reset();
        _scratch.init(0, 0);
    }
}

void ScribbleNode::useTarget(const std::string& picture)
{
    // Releases an earlier node target. It also resets _targetPicture, so it has to run before the
    // new picture is stored.
    useTarget(static_cast<kiln::Node*>(nullptr));
    _targetPicture = loadTexture(picture);
}

void ScribbleNode::useTarget(kiln::Node* target)
{
    // Retained before the release, so setting the same node again cannot destroy it.
    if (target)
        target->retain();
    if (_targetNode)
        _targetNode->release();
    _targetNode = target;
    _targetPicture.reset();
}

float ScribbleNode::getBrushWidth() const { return _brush ? _brush->getPixelsWide() * _brushScale : 0.0f; }

void ScribbleNode::paint(const Vec2& worldPoint)
{
    _lastStamps.clear();
    stamp(convertToNodeSpace(worldPoint));
}

void ScribbleNode::paint(const Vec2& currentWorldPoint, const Vec2& previousWorldPoint)
{
    _lastStamps.clear();
    Vec2 from = convertToNodeSpace(previousWorldPoint);
    Vec2 to = convertToNodeSpace(currentWorldPoint);
    float spacing = getBrushWidth() / 4;
    float dx = to.x - from.x, dy = to.y - from.y;
    float length = std::sqrt(dx * dx + dy * dy);
    // With a brush 20 wide the spacing is 5, and a segment of 12 gives ceil(2.4) = 3 stamps, 4
    // apart. The small subtraction keeps float noise such as 3.00001 from adding a fourth. Without
    // a brush the spacing is 0 and one stamp is made, on the current point.
    int n = spacing > 0 ? static_cast<int>(std::ceil(length / spacing - 1e-4f)) : 1;
    // A segment of zero length comes out as 0 and still gets its one stamp.
    if (n < 1)
        n = 1;
    for (int k = 1; k <= n; ++k) {
        float t = static_cast<float>(k) / n;
        stamp(Vec2(from.x + dx * t, from.y + dy * t));
    }
}

void ScribbleNode::drawTarget(const AffineTransform& toScratch)
{
    if (_targetNode) {
        // Drawn whether shown or not: hiding the picture and painting it
        // into view is the point.
        bool visible = _targetNode->isVisible();
        if (!visible)
            _targetNode->setVisible(true);
        // Full opacity and white, so the canvas's own fade and tint stay out of the painted
        // pixels; draw applies those.
        _targetNode->visit(_renderer.get(), toScratch, 255, kiln::Color3B::WHITE);
        if (!visible)
            _targetNode->setVisible(false);
    } else if (_targetPicture && !_targetPicture->isEmpty()) {
        kiln::Size size = _targetPicture->getContentSize();
        // On a canvas 100 wide a picture 60 wide moves right by 20; one 140 wide moves left by 20
        // and overhangs both sides.
        AffineTransform centred = toScratch.translated((getContentSize().width - size.width) / 2,
                                                       (getContentSize().height - size.height) / 2);
        _renderer->drawTexture(_targetPicture.get(), kiln::Rect(0, 0, size.width, size.height), centred, size,
                               kiln::Color4B::WHITE);
    }
}

void ScribbleNode::stamp(const Vec2& point)
{
    // Recorded before the checks below, so getLastStamps also lists stamps that painted nothing,
    // while _stampCount counts only those that pass.
    _lastStamps.push_back(point);
    if (!_brush || _scratch.isEmpty() || _canvas.isEmpty())
        return;
    if (!_targetNode && !_targetPicture)
        return;
    ++_stampCount;
    // The brush's lower-left corner on a whole canvas pixel.
    float ox = std::floor(point.x - _scratch.getWidth() / 2.0f + 0.5f);
    // For a scratch 13 high and y = 50.3, 50.3 - 6.5 + 0.5 = 44.3 gives 44. floor also rounds
    // consistently below zero, where a stamp overlaps the canvas edge.
    float oy = std::floor(point.y - _scratch.getHeight() / 2.0f + 0.5f);
    kiln::Renderer& r = *_renderer;

    // The target as it lies under the brush, then only where the brush is.
    _scratch.beginWithClear(r, kiln::Color4F(0, 0, 0, 0));
    // Brings canvas pixel (ox, oy) to the scratch's corner. The later draw onto the canvas shifts
    // by (ox, oy), and the two must stay opposite or the revealed picture is displaced: with ox =
    // 44, canvas x 50 goes to 6 and back to 50.
    drawTarget(AffineTransform::IDENTITY.translated(-ox, -oy));
    kiln::Size brushSize = _brush->getContentSize();
    // The mask acts on what the scratch already holds, so the target has to be drawn first.
    r.drawTexture(_brush.get(), kiln::Rect(0, 0, brushSize.width, brushSize.height),
                  AffineTransform::IDENTITY.scaled(_brushScale, _brushScale), brushSize, kiln::Color4B::WHITE,
                  kiln::BlendFunc::MASK);
    _scratch.end(r);

    // Laid over the canvas; the scratch texture's row 0 is its bottom row.
    _canvas.begin(r);
    kiln::Size scratchSize(static_cast<float>(_scratch.getWidth()), static_cast<float>(_scratch.getHeight()));
    r.drawTexture(_scratch.getTexture(), kiln::Rect(0, 0, scratchSize.width, scratchSize.height),
                  AffineTransform::IDENTITY.translated(ox, oy), scratchSize, kiln::Color4B::WHITE,
                  kiln::BlendFunc::NORMAL, false, true);
    _canvas.end(r);
}

void ScribbleNode::clear()
{
    // Only the pixels go. Brush, target, _stampCount and _lastStamps stay, so painting can
    // continue at once.
    _canvas.clear(kiln::Color4B(0, 0, 0, 0));
    _canvas.getCanvas().markChanged();
}

void ScribbleNode::draw(kiln::Renderer* renderer, const AffineTransform& transform, uint8_t opacity,
                        const kiln::Color3B& color)
{
    if (_canvas.isEmpty())
        return;
    kiln::Size size = getContentSize();
    // Opacity and colour affect only how the canvas is shown; its stored pixels keep the target's
    // colours.
    renderer->drawTexture(_canvas.getTexture(), kiln::Rect(0, 0, size.width, size.height), transform, size,
                          kiln::Color4B(color, opacity), kiln::BlendFunc::NORMAL, false, true);
}
