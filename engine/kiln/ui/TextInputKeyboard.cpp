/*
 * Tracks the one installed keyboard and the box it is open on. The box pointer is changed before a
 * hook or a box is called, so a call that comes back in sees the new state. closeKeyboard runs
 * only the hook, while finishInput tells the box as well.
 */
#include "kiln/ui/TextInputKeyboard.h"

#include "kiln/ui/EditBox.h"

namespace kiln::ui {

namespace {

TextInputKeyboard*& installed()
{
    static TextInputKeyboard* keyboard = nullptr;
    return keyboard;
}

}  // namespace

TextInputKeyboard::~TextInputKeyboard()
{
    if (installed() == this)
        installed() = nullptr;
    // The box must not keep pointing at a keyboard that is gone.
    if (EditBox* box = _box) {
        // onClose is not called: the derived part is already destroyed, so its override could no
        // longer run.
        _box = nullptr;
        box->keyboardDone();
    }
}

void TextInputKeyboard::install(TextInputKeyboard* keyboard)
{
    TextInputKeyboard* previous = installed();
    if (previous == keyboard)
        return;
    if (previous && previous->_box)
        previous->finishInput();
    installed() = keyboard;
}

TextInputKeyboard* TextInputKeyboard::getInstalled() { return installed(); }

void TextInputKeyboard::openKeyboard(EditBox* box)
{
    if (!box || box == _box)
        return;
    if (EditBox* previous = _box) {
        // Moving between boxes runs onOpen again without an onClose.
        _box = nullptr;
        previous->keyboardDone();
    }
    _box = box;
    onOpen();
}

void TextInputKeyboard::closeKeyboard(EditBox* box)
{
    if (!box || box != _box)
        return;
    _box = nullptr;
    onClose();
}

void TextInputKeyboard::finishInput()
{
    EditBox* box = _box;
    if (!box)
        return;
    _box = nullptr;
    onClose();
    box->keyboardDone();
}

}  // namespace kiln::ui
