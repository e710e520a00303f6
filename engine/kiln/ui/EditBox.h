#pragma once
#include <string>

#include "kiln/ui/Widget.h"

namespace kiln {
class Label;
class Scale9Sprite;
}  // namespace kiln

namespace kiln::ui {

class TextInputKeyboard;

// A box of one line of text that the player types into with the platform's
// keyboard (TextInputKeyboard). Its content size is the size given; the
// background nine-slice sprites are stretched to it, and the text is shown
// left-aligned and centred vertically in a label inside it.
//
// A tap on the box (a release on it) opens the keyboard on it when the
// platform has one. While the keyboard is open on the box, typed text is
// added at the end and a delete takes the last character away. The box
// closes the keyboard and lets go of it when it leaves the stage and when it
// is destroyed, so the keyboard never points at a box that is gone.
class EditBox : public Widget {
public:
    // The backgrounds: normal, shown while pressed, shown while disabled
    // (none: the normal one stays). None when the normal one is missing.
    static EditBox* create(const Size& size, Scale9Sprite* normal, Scale9Sprite* pressed = nullptr,
                           Scale9Sprite* disabled = nullptr);
    bool init() override;
    // The size and the normal background alone.
    bool initWithSizeAndBackgroundSprite(const Size& size, Scale9Sprite* normal);
    ~EditBox() override;

    void setText(const std::string& text);
    const std::string& getText() const { return _text; }
    // The label that shows the text (made by the init).
    Label* getTextLabel() const { return _label; }
    // Empty: the text layer's own face.
    void setFont(const std::string& fontFile, float fontSize);
    void setFontColor(const Color4B& color);

    Scale9Sprite* getBackgroundNormal() const { return _normal; }
    Scale9Sprite* getBackgroundPressed() const { return _pressed; }
    Scale9Sprite* getBackgroundDisabled() const { return _disabled; }

    // --- the keyboard ---
    // Whether the platform has a keyboard to open.
    bool hasKeyboard() const;
    // Opens it on this box; nothing without one or when already open here.
    void openKeyboard();
    void closeKeyboard();
    bool isKeyboardOpen() const { return _keyboardOpen; }

    // --- called by the keyboard ---
    void insertText(const std::string& text);
    // Removes the last character (a whole UTF-8 sequence).
    void deleteBackward();
    // The keyboard closed on its side.
    void keyboardDone();

    void onEnter() override;
    void onExit() override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void setContentSize(const Size& size) override;

protected:
    EditBox() = default;

    void onPressStateChanged() override { updateBackground(); }
    void onEnabledChanged() override { updateBackground(); }
    void updateBackground();
    void setBackground(Scale9Sprite*& slot, Scale9Sprite* sprite, int z);
    void layoutChildren();

    std::string _text;
    Label* _label = nullptr;
    Scale9Sprite* _normal = nullptr;
    Scale9Sprite* _pressed = nullptr;
    Scale9Sprite* _disabled = nullptr;
    bool _keyboardOpen = false;
    // The keyboard it is open on, while open.
    TextInputKeyboard* _keyboard = nullptr;
};

}  // namespace kiln::ui
