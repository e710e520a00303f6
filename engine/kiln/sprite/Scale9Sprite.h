#pragma once
#include <string>

#include "kiln/base/RefPtr.h"
#include "kiln/node/Node.h"
#include "kiln/render/BlendFunc.h"
#include "kiln/sprite/SpriteFrame.h"

namespace kiln {

// A nine-slice picture: the insets cut the picture into a 3 x 3 grid; drawn
// at any size (the preferred size, which is the content size), the corners
// keep their size, the edges stretch along their length and the centre both
// ways. When the size is smaller than two insets together, the corners
// shrink in proportion. Insets are in picture pixels; all four zero means
// thirds of the picture. Anchor in the middle, like a sprite.
//
// A missing picture or frame is logged ("missing picture NAME") and gives
// an empty one (size zero, draws nothing).
class Scale9Sprite : public Node {
public:
    static Scale9Sprite* create();
    static Scale9Sprite* create(const std::string& filename);
    // `capInsets` is the centre rectangle of the picture (pixels from its
    // top-left), as sheet tools give it.
    static Scale9Sprite* create(const std::string& filename, const Rect& capInsets);
    static Scale9Sprite* createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets = Rect::ZERO);
    static Scale9Sprite* createWithSpriteFrameName(const std::string& name, const Rect& capInsets = Rect::ZERO);

    bool init() override;
    // Keeps the insets and the preferred size unless nothing was shown yet.
    void setSpriteFrame(SpriteFrame* frame);
    SpriteFrame* getSpriteFrame() const { return _frame.get(); }
    Size getOriginalSize() const { return _frame ? _frame->getRect().size : Size::ZERO; }
    bool isEmpty() const { return !_frame || !_frame->getTexture() || _frame->getRect().isEmpty(); }

    void setCapInsets(const Rect& centre);
    Rect getCapInsets() const;
    void setInsetLeft(float v) { _insetLeft = v; }
    void setInsetRight(float v) { _insetRight = v; }
    void setInsetTop(float v) { _insetTop = v; }
    void setInsetBottom(float v) { _insetBottom = v; }
    float getInsetLeft() const { return _insetLeft; }
    float getInsetRight() const { return _insetRight; }
    float getInsetTop() const { return _insetTop; }
    float getInsetBottom() const { return _insetBottom; }

    void setPreferredSize(const Size& size) { setContentSize(size); }
    Size getPreferredSize() const { return getContentSize(); }

    std::string getDescriptionPicture() const override { return _pictureName; }

    void setBlendFunc(const BlendFunc& blend) { _blend = blend; }
    const BlendFunc& getBlendFunc() const { return _blend; }

    void draw(Renderer* renderer, const AffineTransform& transform, uint8_t opacity,
              const Color3B& color) override;

protected:
    Scale9Sprite() = default;
    bool initWithFrame(SpriteFrame* frame, const Rect& capInsets);

    RefPtr<SpriteFrame> _frame;
    float _insetLeft = 0, _insetRight = 0, _insetTop = 0, _insetBottom = 0;
    BlendFunc _blend = BlendFunc::NORMAL;
    std::string _pictureName;
};

}  // namespace kiln
