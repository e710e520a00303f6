/*
 * Keeps the text in _text, mirrors it to a label, and shows one of up to three backgrounds behind
 * it. A release on the box opens the installed keyboard, which then edits through insertText and
 * deleteBackward, both ending in setText. _keyboardOpen and _keyboard are set and cleared
 * together: closeKeyboard ends the session from this side, keyboardDone from the keyboard's.
 */
#include "kiln/ui/EditBox.h"

#include <algorithm>
#include <new>

#include "kiln/event/Touch.h"
#include "kiln/label/Label.h"
#include "kiln/sprite/Scale9Sprite.h"
#include "kiln/ui/TextInputKeyboard.h"

namespace kiln::ui {

namespace {

constexpr float kDefaultFontSize = 20;
// Room between the box's left edge and the text.
constexpr float kTextMargin = 8;

}  // namespace

EditBox* EditBox::create(const Size& size, Scale9Sprite* normal, Scale9Sprite* pressed, Scale9Sprite* disabled)
{
    auto* box = new (std::nothrow) EditBox();
    if (box && box->initWithSizeAndBackgroundSprite(size, normal)) {
        // The init has chosen a look with the normal background alone, so updateBackground must
        // run again after these two are added, to hide those that do not fit the state.
        box->setBackground(box->_pressed, pressed, -1);
        box->setBackground(box->_disabled, disabled, -1);
        box->updateBackground();
        box->autorelease();
        return box;
    }
    delete box;
    return nullptr;
}

bool EditBox::init()
{
    if (!Widget::init())
        return false;
    _touchEnabled = true;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    // A repeated init keeps the label it has instead of adding a second one.
    if (!_label) {
        _label = Label::createWithTTF("", "", kDefaultFontSize, Size::ZERO, TextHAlignment::Left,
                                      TextVAlignment::Center);
        Node::addChild(_label, 1);
    }
    return true;
}

bool EditBox::initWithSizeAndBackgroundSprite(const Size& size, Scale9Sprite* normal)
{
    // Tested before init, so a missing normal background fails before anything is built.
    if (!normal || !init())
        return false;
    setBackground(_normal, normal, -1);
    setContentSize(size);
    updateBackground();
    return true;
}

EditBox::~EditBox() { closeKeyboard(); }

void EditBox::setBackground(Scale9Sprite*& slot, Scale9Sprite* sprite, int z)
{
    if (slot == sprite)
        return;
    if (slot)
        Node::removeChild(slot, true);
    // Set before layoutChildren, which finds the backgrounds through the members; `slot` is a
    // reference to one of them.
    slot = sprite;
    if (sprite) {
        Node::addChild(sprite, z);
        layoutChildren();
    }
}

void EditBox::setContentSize(const Size& size)
{
    // The base call comes first because layoutChildren reads _contentSize.
    Widget::setContentSize(size);
    layoutChildren();
}

void EditBox::layoutChildren()
{
    const Vec2 middle(_contentSize.width / 2, _contentSize.height / 2);
    for (Scale9Sprite* background : {_normal, _pressed, _disabled}) {
        if (!background)
            continue;
        background->setPreferredSize(_contentSize);
        background->setPosition(middle);
    }
    if (_label) {
        // A box 200 wide gives a label 184 wide, 8 less on each side; below 16 the width stops at
        // zero instead of going negative.
        _label->setDimensions(std::max(0.0f, _contentSize.width - 2 * kTextMargin), _contentSize.height);
        _label->setPosition(middle);
    }
}

void EditBox::updateBackground()
{
    Scale9Sprite* shown = _normal;
    // Pressed needs an enabled box, so a disabled box without its own background shows the normal
    // one even while highlighted.
    if (!_enabled && _disabled)
        shown = _disabled;
    else if (_enabled && _highlighted && _pressed)
        shown = _pressed;
    for (Scale9Sprite* background : {_normal, _pressed, _disabled})
        if (background)
            background->setVisible(background == shown);
}

void EditBox::setText(const std::string& text)
{
    _text = text;
    if (_label)
        _label->setString(text);
}

void EditBox::setFont(const std::string& fontFile, float fontSize)
{
    if (_label)
        _label->setTTF(fontFile, fontSize);
}

void EditBox::setFontColor(const Color4B& color)
{
    if (_label)
        _label->setTextColor(color);
}

// --- the keyboard ---

bool EditBox::hasKeyboard() const { return TextInputKeyboard::getInstalled() != nullptr; }

void EditBox::openKeyboard()
{
    TextInputKeyboard* keyboard = TextInputKeyboard::getInstalled();
    if (!keyboard || (_keyboardOpen && _keyboard == keyboard))
        return;
    // Reached with a session still open only when another keyboard has been installed since; the
    // old one is let go first.
    closeKeyboard();
    _keyboardOpen = true;
    _keyboard = keyboard;
    keyboard->openKeyboard(this);
}

void EditBox::closeKeyboard()
{
    if (!_keyboardOpen)
        return;
    TextInputKeyboard* keyboard = _keyboard;
    // Cleared before the call, so a keyboard that answers with keyboardDone or closeKeyboard finds
    // the session already over.
    _keyboardOpen = false;
    _keyboard = nullptr;
    if (keyboard)
        keyboard->closeKeyboard(this);
}

void EditBox::keyboardDone()
{
    _keyboardOpen = false;
    _keyboard = nullptr;
}

void EditBox::insertText(const std::string& text)
{
    if (text.empty())
        return;
    setText(_text + text);
}

void EditBox::deleteBackward()
{
    if (_text.empty())
        return;
    // Starts at the last byte and stops at a lead byte or at 0. For "a" plus a two-byte character,
    // end goes from 2 to 1, and substr keeps "a".
    size_t end = _text.size() - 1;
    // Back over the continuation bytes of a UTF-8 sequence.
    while (end > 0 && (static_cast<unsigned char>(_text[end]) & 0xC0) == 0x80)
        --end;
    setText(_text.substr(0, end));
}

// --- stage and touches ---

void EditBox::onEnter() { Widget::onEnter(); }

void EditBox::onExit()
{
    closeKeyboard();
    Widget::onExit();
}

void EditBox::onTouchEnded(Touch* touch, Event* event)
{
    // Decided before the base handler runs, so the answer rests on the press as it stood at the
    // release.
    const bool onBox = !_pressTakenOver && canTakeTouchAt(touch->getLocation());
    Widget::onTouchEnded(touch, event);
    if (onBox)
        openKeyboard();
}

}  // namespace kiln::ui
