#pragma once
#include <string>

#include "kiln/math/AffineTransform.h"

namespace kiln {

class Canvas;

// Draws what the window shows, on demand only: the running scene, or the
// running transition between two screens, over an opaque black ground, into
// a canvas of the window's size in pixels (the design space stretched over
// the whole window). Headless runs that never ask draw nothing at all.
//
// Used by screenshots (tests, the desktop program) and the desktop window.
class SceneRenderer {
public:
    // Resizes `canvas` to the window and draws into it. False when there is
    // no scene to draw (the canvas is then plain black).
    static bool renderFrame(Canvas& canvas);
    // A frame written as an opaque PNG to `path` (used as given; missing
    // folders are made). False, with a log line, when it cannot be written.
    static bool captureScreen(const std::string& path);
    // Design points -> window pixels.
    static AffineTransform designToPixels();
};

}  // namespace kiln
