/*
 * Builds a button from a nine-slice background and a title node, both held as children and both
 * optional. Each setter swaps its child or size and then runs layoutParts, which sets the content
 * size and centres the parts. The tint is separate: updateLook picks it from the enabled and
 * highlighted state, and runs on changes of either and on a new background.
 */
#include "kiln/ui/ControlButton.h"

#include <new>

#include "kiln/label/Label.h"
#include "kiln/sprite/Scale9Sprite.h"

namespace kiln::ui {

const Color3B ControlButton::PRESSED_TINT(200, 200, 200);
const Color3B ControlButton::DISABLED_TINT(128, 128, 128);

namespace {

ControlButton* finish(ControlButton* button, bool ok)
{
    if (button && ok) {
        button->autorelease();
        return button;
    }
    delete button;
    return nullptr;
}

}  // namespace

ControlButton* ControlButton::create()
{
    auto* button = new (std::nothrow) ControlButton();
    return finish(button, button && button->init());
}

ControlButton* ControlButton::create(const std::string& background, const Rect& capInsets)
{
    auto* button = new (std::nothrow) ControlButton();
    // A null background does not fail the init; the button is then made without one.
    return finish(button, button && button->initWithBackground(Scale9Sprite::create(background, capInsets)));
}

ControlButton* ControlButton::create(Scale9Sprite* background)
{
    auto* button = new (std::nothrow) ControlButton();
    return finish(button, button && button->initWithBackground(background));
}

bool ControlButton::init() { return initWithBackground(nullptr); }

bool ControlButton::initWithBackground(Scale9Sprite* background)
{
    // The Widget:: prefix matters: a plain init() would come back here through ControlButton::init
    // without end.
    if (!Widget::init())
        return false;
    _touchEnabled = true;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setCascadeOpacityEnabled(true);
    setBackgroundSprite(background);
    return true;
}

void ControlButton::setBackgroundSprite(Scale9Sprite* background)
{
    if (_background == background)
        return;
    if (_background)
        Node::removeChild(_background, true);
    _background = background;
    // Order -2 keeps the background under the title, which is added at -1.
    if (_background)
        Node::addChild(_background, -2);
    layoutParts();
    // A background swapped in while the button is disabled or pressed needs its tint at once.
    updateLook();
}

void ControlButton::setPreferredSize(const Size& size)
{
    _preferredSize = size;
    layoutParts();
}

void ControlButton::setTitleLabel(Node* title)
{
    if (_title == title)
        return;
    if (_title)
        Node::removeChild(_title, true);
    _title = title;
    if (_title)
        Node::addChild(_title, -1);
    layoutParts();
}

void ControlButton::setTitle(const std::string& title)
{
    // Kept even when the title node is not a label; that node then stays as it is.
    _titleText = title;
    if (!_title) {
        if (Label* label = Label::createWithTTF(title, "", 24))
            setTitleLabel(label);
    } else if (auto* label = dynamic_cast<Label*>(_title)) {
        label->setString(title);
    }
}

void ControlButton::layoutParts()
{
    Size size = _preferredSize;
    // Both sides must be positive: a preferred size of 200 by 0 falls back to the background's
    // picture size. That is the original size, since the current one may already be stretched by
    // an earlier pass.
    if (size.width <= 0 || size.height <= 0)
        size = _background ? _background->getOriginalSize() : Size::ZERO;
    setContentSize(size);
    Vec2 centre(size.width * 0.5f, size.height * 0.5f);
    if (_background) {
        _background->setAnchorPoint(Vec2(0.5f, 0.5f));
        _background->setPreferredSize(size);
        _background->setPosition(centre);
    }
    if (_title)
        _title->setPosition(centre);
}

void ControlButton::updateLook()
{
    if (!_background)
        return;
    // Disabled wins over highlighted. Without a background there is nothing to tint; the title is
    // not coloured here.
    if (!_enabled)
        _background->setColor(DISABLED_TINT);
    else if (_highlighted)
        _background->setColor(PRESSED_TINT);
    else
        _background->setColor(Color3B::WHITE);
}

}  // namespace kiln::ui
