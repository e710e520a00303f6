#pragma once
#include <functional>
#include <string>

#include "kiln/base/Ref.h"
#include "kiln/math/Size.h"

namespace kiln {

// What the application asks of the drawing surface.
struct GLContextAttrs {
    int redBits = 8, greenBits = 8, blueBits = 8, alphaBits = 8;
    int depthBits = 24, stencilBits = 8;
};

// The surface the game is shown on: a window on the desktop, nothing at all
// when headless. It has a name (the window title) and a frame size in pixels.
class GLView : public Ref {
public:
    using Factory = std::function<GLView*(const std::string& name)>;

    // A new view (autoreleased) from the factory the program installed: the
    // desktop installs its window; without one the view is headless.
    static GLView* create(const std::string& name);
    // Returns the factory it replaced.
    static Factory setFactory(Factory factory);

    static void setGLContextAttrs(const GLContextAttrs& attrs);
    static GLContextAttrs getGLContextAttrs();

    const std::string& getViewName() const { return _name; }
    void setViewName(const std::string& name) { _name = name; }
    virtual Size getFrameSize() const { return _frameSize; }
    virtual void setFrameSize(float width, float height) { _frameSize = Size(width, height); }

    // Whether the program should keep going (a window may be closed).
    virtual bool isOpen() const { return true; }
    // Shows the last drawn frame (nothing when headless).
    virtual void swapBuffers() {}
    // Hands pending window events to the input queue (nothing when headless).
    virtual void pollEvents() {}
    virtual void end() {}

protected:
    GLView() = default;

    std::string _name;
    Size _frameSize;
};

}  // namespace kiln
