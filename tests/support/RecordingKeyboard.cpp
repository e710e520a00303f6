/*
 * Stands in for the platform's keyboard from construction to destruction, handing text to the box
 * it is open on and counting recorded events by name.
 */
#include "RecordingKeyboard.h"

#include <algorithm>

#include "kiln/ui/EditBox.h"

RecordingKeyboard::RecordingKeyboard() { install(this); }

RecordingKeyboard::~RecordingKeyboard()
{
    // A keyboard installed later than this one stays in place.
    if (getInstalled() == this)
        install(nullptr);
}

void RecordingKeyboard::type(const std::string& text)
{
    if (kiln::ui::EditBox* box = getBox())
        box->insertText(text);
}

void RecordingKeyboard::backspace()
{
    if (kiln::ui::EditBox* box = getBox())
        box->deleteBackward();
}

void RecordingKeyboard::pressReturn() { finishInput(); }

int RecordingKeyboard::opens() const { return static_cast<int>(std::count(_events.begin(), _events.end(), "open")); }

int RecordingKeyboard::closes() const
{
    return static_cast<int>(std::count(_events.begin(), _events.end(), "close"));
}
