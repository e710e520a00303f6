/*
 * Routes SDL text and key events into the edit box that has the keyboard, and reports which events
 * it used up. onOpen() and onClose() run the two stored functions, which by default switch SDL's
 * text input on and off.
 */
#include "SdlTextKeyboard.h"

#include <SDL.h>

#include "kiln/ui/EditBox.h"

namespace desktop {

SdlTextKeyboard::SdlTextKeyboard() : SdlTextKeyboard([] { SDL_StartTextInput(); }, [] { SDL_StopTextInput(); }) {}

SdlTextKeyboard::SdlTextKeyboard(std::function<void()> startInput, std::function<void()> stopInput)
    : _startInput(std::move(startInput)), _stopInput(std::move(stopInput))
{
}

void SdlTextKeyboard::onOpen()
{
    // Calling an empty std::function throws, so either step may be left out.
    if (_startInput)
        _startInput();
}

void SdlTextKeyboard::onClose()
{
    if (_stopInput)
        _stopInput();
}

bool SdlTextKeyboard::handleEvent(const SDL_Event& event)
{
    kiln::ui::EditBox* box = getBox();
    if (!box)
        return false;
    switch (event.type) {
    case SDL_TEXTINPUT:
        box->insertText(event.text.text);
        return true;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const SDL_Keycode key = event.key.keysym.sym;
        if (key == SDLK_BACKSPACE) {
            if (event.type == SDL_KEYDOWN)
                box->deleteBackward();
            // The release is taken as well as the press, so the caller sees neither half of the
            // key stroke.
            return true;
        }
        if (key == SDLK_RETURN || key == SDLK_KP_ENTER) {
            if (event.type == SDL_KEYDOWN)
                finishInput();
            return true;
        }
        return false;
    }
    default:
        return false;
    }
}

}  // namespace desktop
