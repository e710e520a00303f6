#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "SdlTextKeyboard.h"
#include "kiln/app/GLView.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace desktop {

// The game's view as an SDL2 window, titled with the view's name. Its size
// in pixels is the screen the game adapts to. The mouse is one finger (id 0),
// Escape and Backspace are the back key, minimising and restoring the window
// send the game to the background and back, closing it ends the program.
//
// The window is the edit boxes' keyboard while it is open (SdlTextKeyboard):
// while a box has the keyboard, typing goes to the box, Backspace deletes and
// Return closes it, and only Escape is the back key.
class SdlWindowView : public kiln::GLView {
public:
    static constexpr int kFinger = 0;

    // Autoreleased; none (and logged) when SDL cannot open the window.
    static SdlWindowView* create(const std::string& name, int width, int height);
    ~SdlWindowView() override;

    // A requested size shrunk (keeping its shape) to fit the desktop's usable
    // area; the size itself when it fits or the desktop is unknown.
    static void fitToDesktop(int& width, int& height);

    bool isOpen() const override { return _open; }
    void pollEvents() override;
    // Shows the last frame handed to setFrame, or a plain ground before the
    // first one.
    void swapBuffers() override;
    void end() override { _open = false; }

    // A frame of frame-size pixels, RGBA premultiplied, row 0 at the bottom.
    void setFrame(const uint8_t* rgba, int width, int height);

    void setBackgroundCallbacks(std::function<void()> toBackground, std::function<void()> toForeground)
    {
        _toBackground = std::move(toBackground);
        _toForeground = std::move(toForeground);
    }

private:
    SdlWindowView() = default;
    bool initWindow(const std::string& name, int width, int height);
    // A window pixel in the game's world points (y up).
    void toWorld(int px, int py, float& x, float& y) const;

    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
    SDL_Texture* _texture = nullptr;
    std::vector<uint8_t> _pixels;  // top row first, for SDL
    bool _hasFrame = false;
    bool _open = true;
    bool _mouseDown = false;
    bool _minimised = false;
    std::function<void()> _toBackground, _toForeground;
    SdlTextKeyboard _keyboard;
};

}  // namespace desktop
