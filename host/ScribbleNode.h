#pragma once
#include <memory>
#include <string>
#include <vector>

#include "kiln/base/RefPtr.h"
#include "kiln/image/Texture2D.h"
#include "kiln/node/Node.h"
#include "kiln/render/RenderTarget.h"
#include "kiln/render/Renderer.h"

// A painting canvas: a transparent off-screen picture of a given size, shown
// like a sprite (content size = canvas size, anchor at the centre), on which
// the child paints a hidden picture (the target) into view with a brush.
//
// Each stamp copies the target into the canvas under the brush shape: the
// target is drawn into a scratch picture of the brush's size, masked by the
// brush's alpha, and the result laid over the canvas. The canvas is drawn at
// once after each stamp, so its pixels are current when paint returns.
//
// Points are in world space. Stamps snap to whole canvas pixels (the brush's
// lower-left corner is rounded), so a stamp copies the target pixel for
// pixel without resampling.
class ScribbleNode : public kiln::Node {
public:
    static constexpr int kBrushNormal = 0;

    static ScribbleNode* create(const kiln::Size& size);
    bool initWithSize(const kiln::Size& size);

    // The brush picture, its type (only 0, a plain alpha mask, exists; others
    // are logged and painted as 0) and its scale. A missing picture is
    // logged and paints nothing.
    void useBrush(const std::string& picture, int type = kBrushNormal, float scale = 1.0f);
    // The picture to reveal, centred on the canvas.
    void useTarget(const std::string& picture);
    // A node to reveal, drawn as if it were a child of the canvas (its
    // position is in canvas space), shown even while it is hidden. Retained.
    void useTarget(kiln::Node* target);

    // One stamp centred on the point.
    void paint(const kiln::Vec2& worldPoint);
    // A stroke: with L the segment's length and s a quarter of the brush's
    // width, n = ceil(L / s) stamps (at least one) at previous + (current -
    // previous) * k / n for k = 1..n: evenly spaced, no further apart than
    // s, ending on the current point; the previous point was stamped by the
    // call that brought the stroke there.
    void paint(const kiln::Vec2& currentWorldPoint, const kiln::Vec2& previousWorldPoint);

    // Transparent again.
    void clear();

    float getBrushWidth() const;
    kiln::RenderTarget& getCanvas() { return _canvas; }
    // Stamp centres of the last paint call, in canvas space (tests).
    const std::vector<kiln::Vec2>& getLastStamps() const { return _lastStamps; }
    size_t getStampCount() const { return _stampCount; }

    void draw(kiln::Renderer* renderer, const kiln::AffineTransform& transform, uint8_t opacity,
              const kiln::Color3B& color) override;

protected:
    ScribbleNode() = default;
    ~ScribbleNode() override;

private:
    void stamp(const kiln::Vec2& canvasPoint);
    void drawTarget(const kiln::AffineTransform& toScratch);

    kiln::RenderTarget _canvas;
    kiln::RenderTarget _scratch;
    // Stamps are drawn off the frame's drawing, with a renderer of our own.
    std::unique_ptr<kiln::Renderer> _renderer;
    kiln::RefPtr<kiln::Texture2D> _brush;
    float _brushScale = 1.0f;
    kiln::RefPtr<kiln::Texture2D> _targetPicture;
    kiln::Node* _targetNode = nullptr;  // retained
    std::vector<kiln::Vec2> _lastStamps;
    size_t _stampCount = 0;
};
