#pragma once
#include <string>

namespace kiln {
class RenderTarget;
}

namespace desktop {

// The screen as the player sees it: the running scene drawn into a picture
// of the window's pixel size, the design space stretched over it. During a
// transition the incoming screen is drawn.
class ScreenCapture {
public:
    // (Re)sizes the target and draws into it; false when nothing runs.
    static bool render(kiln::RenderTarget& target);
    // Draws and writes an opaque PNG, making its folder if needed. False
    // (and logged) when it could not be written.
    static bool save(const std::string& path);
};

}  // namespace desktop
