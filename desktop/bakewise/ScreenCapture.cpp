/*
 * Draws the running scene into an off-screen target and can write the result as a PNG. save()
 * prepares the folder, lets render() size and fill a fresh target, then writes it. Nothing is kept
 * between calls.
 */
#include "ScreenCapture.h"

#include <cmath>
#include <filesystem>

#include "kiln/base/Log.h"
#include "kiln/director/Director.h"
#include "kiln/node/Scene.h"
#include "kiln/render/RenderTarget.h"
#include "kiln/render/Renderer.h"

namespace desktop {

bool ScreenCapture::render(kiln::RenderTarget& target)
{
    kiln::Director* director = kiln::Director::getInstance();
    kiln::Size frame = director->getFrameSize();
    kiln::Size design = director->getDesignResolutionSize();
    int width = static_cast<int>(std::lround(frame.width));
    int height = static_cast<int>(std::lround(frame.height));
    // A target that already has the right size is reused, so a caller can pass the same one
    // repeatedly.
    if (target.getWidth() != width || target.getHeight() != height)
        target.init(width, height);
    kiln::Renderer renderer;
    target.beginWithClear(renderer, kiln::Color4F(0, 0, 0, 1));
    kiln::Scene* scene = director->getRunningScene();
    if (scene && design.width > 0 && design.height > 0) {
        // A 1280 pixel wide frame over a 640 wide design scales x by 2. Each axis has its own
        // factor.
        kiln::AffineTransform toPixels =
            kiln::AffineTransform::IDENTITY.scaled(frame.width / design.width, frame.height / design.height);
        scene->visit(&renderer, toPixels, 255, kiln::Color3B::WHITE);
    }
    target.end(renderer);
    return scene != nullptr;
}

bool ScreenCapture::save(const std::string& path)
{
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(parent, ec);
    }
    kiln::RenderTarget target;
    // The result is ignored: with no running scene the picture is the black clear colour, and it
    // is still written.
    render(target);
    if (!target.saveToPNG(path, /*withAlpha=*/false)) {
        kiln::log("desktop: screenshot %s not written", path.c_str());
        return false;
    }
    return true;
}

}  // namespace desktop
