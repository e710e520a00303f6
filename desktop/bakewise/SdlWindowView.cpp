/*
 * Opens an SDL window, feeds its mouse and key events to the director's input queue, and shows
 * finished frames through a streaming texture. create() yields a view only once the window,
 * renderer and texture exist. pollEvents() offers each event to the text keyboard first and
 * handles the rest itself. setFrame() stores a picture in _pixels, and swapBuffers() uploads and
 * presents it, so a new frame appears only after both have run.
 */
#include "SdlWindowView.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

#include "kiln/app/InputQueue.h"
#include "kiln/base/Log.h"
#include "kiln/director/Director.h"

namespace desktop {

SdlWindowView* SdlWindowView::create(const std::string& name, int width, int height)
{
    auto* view = new (std::nothrow) SdlWindowView();
    if (!view)
        return nullptr;
    // A failed set-up may leave some members null; the destructor tests each one, so deleting the
    // half-built view works.
    if (!view->initWindow(name, width, height)) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

SdlWindowView::~SdlWindowView()
{
    // A keyboard installed by someone else in the meantime is left in place.
    if (kiln::ui::TextInputKeyboard::getInstalled() == &_keyboard)
        kiln::ui::TextInputKeyboard::install(nullptr);
    // Released in the reverse order of creation, as the texture belongs to the renderer and the
    // renderer to the window.
    if (_texture)
        SDL_DestroyTexture(_texture);
    if (_renderer)
        SDL_DestroyRenderer(_renderer);
    if (_window)
        SDL_DestroyWindow(_window);
}

void SdlWindowView::fitToDesktop(int& width, int& height)
{
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0)
        return;
    // Leave room for the window's frame and title bar.
    double room = std::min(usable.w * 0.95 / width, (usable.h - 48) * 0.95 / height);
    // On a usable area of 1920 x 1048 a request of 1000 x 2000 gives min(1.824, 0.475), so both
    // sides shrink by 0.475. A factor of 1 or more already fits, and an area no taller than the 48
    // reserved pixels gives none to use.
    if (room >= 1.0 || room <= 0)
        return;
    width = std::max(1, static_cast<int>(std::floor(width * room)));
    height = std::max(1, static_cast<int>(std::floor(height * room)));
}

bool SdlWindowView::initWindow(const std::string& name, int width, int height)
{
    _window = SDL_CreateWindow(name.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_SHOWN);
    if (!_window) {
        kiln::log("desktop: cannot open a window: %s", SDL_GetError());
        return false;
    }
    _renderer = SDL_CreateRenderer(_window, -1, 0);
    // Falls back to software drawing when SDL finds no other renderer.
    if (!_renderer)
        _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
    if (!_renderer) {
        kiln::log("desktop: cannot draw into the window: %s", SDL_GetError());
        return false;
    }
    _texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STREAMING, width, height);
    if (!_texture) {
        kiln::log("desktop: cannot make the window's picture: %s", SDL_GetError());
        return false;
    }
    setViewName(name);
    setFrameSize(static_cast<float>(width), static_cast<float>(height));
    // The cast comes first so that the product is computed as size_t, not int.
    _pixels.assign(static_cast<size_t>(width) * height * 4, 0);
    // No typing until a box opens the keyboard.
    SDL_StopTextInput();
    // Installed last, so a window that failed to open does not replace the current keyboard.
    kiln::ui::TextInputKeyboard::install(&_keyboard);
    return true;
}

void SdlWindowView::toWorld(int px, int py, float& x, float& y) const
{
    kiln::Size frame = getFrameSize();
    kiln::Size design = kiln::Director::getInstance()->getDesignResolutionSize();
    x = frame.width > 0 ? px * design.width / frame.width : px;
    // Window pixels count down from the top. With a frame 960 high and a design 480 high, py 0
    // becomes 480 and py 960 becomes 0.
    y = frame.height > 0 ? (frame.height - py) * design.height / frame.height : py;
}

void SdlWindowView::pollEvents()
{
    kiln::InputQueue* input = kiln::Director::getInstance()->getInputQueue();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // Must run before the switch: otherwise Backspace typed into an open box would also be
        // pushed as the back key.
        if (_keyboard.handleEvent(e))
            continue;
        switch (e.type) {
        case SDL_QUIT:
            // Only the flag changes; the remaining events are still drained, and the owner learns
            // of it through isOpen().
            _open = false;
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
                _open = false;
            } else if (e.window.event == SDL_WINDOWEVENT_MINIMIZED && !_minimised) {
                // The flag pairs the two callbacks. RESTORED and SHOWN may both follow one
                // minimise, and SHOWN can come without any, yet the foreground callback runs once
                // per minimise.
                _minimised = true;
                if (_toBackground)
                    _toBackground();
            } else if ((e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN) &&
                       _minimised) {
                _minimised = false;
                if (_toForeground)
                    _toForeground();
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT && !_mouseDown) {
                float x, y;
                toWorld(e.button.x, e.button.y, x, y);
                _mouseDown = true;
                input->pushTouch(kiln::InputQueue::TouchPhase::DOWN, kFinger, x, y);
            }
            break;
        case SDL_MOUSEMOTION:
            // Motion without the button held is no touch, so a MOVE is pushed only between a DOWN
            // and its UP.
            if (_mouseDown) {
                float x, y;
                toWorld(e.motion.x, e.motion.y, x, y);
                input->pushTouch(kiln::InputQueue::TouchPhase::MOVE, kFinger, x, y);
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT && _mouseDown) {
                float x, y;
                toWorld(e.button.x, e.button.y, x, y);
                _mouseDown = false;
                input->pushTouch(kiln::InputQueue::TouchPhase::UP, kFinger, x, y);
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Repeats are dropped, so holding the key pushes a single press.
            if (e.key.repeat == 0 &&
                (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_BACKSPACE || e.key.keysym.sym == SDLK_AC_BACK))
                input->pushKey(kiln::KeyCode::BACK, e.type == SDL_KEYDOWN);
            break;
        default:
            break;
        }
    }
}

void SdlWindowView::setFrame(const uint8_t* rgba, int width, int height)
{
    kiln::Size frame = getFrameSize();
    // _pixels was sized once in initWindow(), so a frame of another size is ignored rather than
    // copied past its end.
    if (!rgba || width != static_cast<int>(frame.width) || height != static_cast<int>(frame.height))
        return;
    // Rows swap ends: with a height of 3, source rows 0, 1 and 2 land in rows 2, 1 and 0.
    const size_t row = static_cast<size_t>(width) * 4;
    // Premultiplied over an opaque ground is what the colour channels already
    // hold, so only the rows turn.
    for (int y = 0; y < height; ++y)
        std::memcpy(&_pixels[(height - 1 - y) * row], rgba + y * row, row);
    // Alpha is every fourth byte, starting at index 3.
    for (size_t i = 3; i < _pixels.size(); i += 4)
        _pixels[i] = 255;
    _hasFrame = true;
}

void SdlWindowView::swapBuffers()
{
    if (!_renderer)
        return;
    if (_hasFrame) {
        // The last argument is the length of a row in bytes: 1280 pixels make 5120.
        SDL_UpdateTexture(_texture, nullptr, _pixels.data(), static_cast<int>(getFrameSize().width) * 4);
        SDL_RenderCopy(_renderer, _texture, nullptr, nullptr);
    } else {
        SDL_SetRenderDrawColor(_renderer, 40, 40, 48, 255);
        SDL_RenderClear(_renderer);
    }
    SDL_RenderPresent(_renderer);
}

}  // namespace desktop
