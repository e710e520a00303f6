#pragma once

namespace kiln::ui {

class EditBox;

// The platform's text keyboard, as edit boxes use it. One implementation is
// installed for the process (none by default, as in headless runs); the
// installer owns it and uninstalls it before destroying it.
//
// The keyboard is open on at most one box at a time. A box opens it on
// itself and closes it when it is done with it (when it leaves the stage or
// is destroyed); the implementation hands what is typed back to that box
// (EditBox::insertText, deleteBackward) and, when the player ends the input
// on the keyboard's side, calls finishInput(), which tells the box.
//
// Implementations override onOpen and onClose to show and hide their input;
// the base keeps track of the box.
class TextInputKeyboard {
public:
    virtual ~TextInputKeyboard();

    // The keyboard edit boxes use, or none. Installing none removes the one
    // installed, which first lets go of its box.
    static void install(TextInputKeyboard* keyboard);
    static TextInputKeyboard* getInstalled();

    // Opens the keyboard on the box; a box it was open on before is told
    // its input is done.
    void openKeyboard(EditBox* box);
    // Closes the keyboard when it is open on that box; otherwise nothing.
    void closeKeyboard(EditBox* box);
    bool isOpen() const { return _box != nullptr; }
    // The box typed text goes to, or none.
    EditBox* getBox() const { return _box; }

protected:
    TextInputKeyboard() = default;

    // The player ended the input (Return, for instance): the keyboard closes
    // and the box hears that it is done.
    void finishInput();
    virtual void onOpen() {}
    virtual void onClose() {}

private:
    EditBox* _box = nullptr;
};

}  // namespace kiln::ui
