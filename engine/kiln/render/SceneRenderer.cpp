/*
 * Draws the director's running scene, or its running transition, into a canvas of the window's
 * frame size, and can save such a frame as a PNG. Both paths go through renderFrame(), which uses
 * the director's shared renderer and scales design units to pixels.
 */
#include "kiln/render/SceneRenderer.h"

#include <cmath>
#include <filesystem>

#include "kiln/base/Log.h"
#include "kiln/director/Director.h"
#include "kiln/director/TransitionScene.h"
#include "kiln/node/Scene.h"
#include "kiln/render/Canvas.h"
#include "kiln/render/RenderTarget.h"
#include "kiln/render/Renderer.h"
#include "kiln/render/TransitionPainter.h"

namespace kiln {

AffineTransform SceneRenderer::designToPixels()
{
    const Director* director = Director::getInstance();
    const Size frame = director->getFrameSize();
    const Size design = director->getDesignResolutionSize();
    if (design.width <= 0 || design.height <= 0)
        return AffineTransform::IDENTITY;
    // Each axis scales by itself: a 480x320 design in a 960x640 frame maps (100, 50) to (200,
    // 100), and differing proportions stretch the picture.
    return AffineTransform(frame.width / design.width, 0, 0, frame.height / design.height, 0, 0);
}

bool SceneRenderer::renderFrame(Canvas& canvas)
{
    Director* director = Director::getInstance();
    const Size frame = director->getFrameSize();
    // Done before the scene check, so a false return still leaves an opaque black frame of the
    // right size.
    canvas.reset(static_cast<int>(std::lround(frame.width)), static_cast<int>(std::lround(frame.height)),
                 Color4B(0, 0, 0, 255));

    Scene* scene = director->getRunningScene();
    TransitionScene* transition = director->getRunningTransition();
    if (!scene && !transition)
        return false;
    Renderer* renderer = director->getRenderer();
    renderer->pushTarget(&canvas);
    const AffineTransform base = designToPixels();
    if (transition)
        TransitionPainter::paint(*transition, renderer, base, director->getWinSize());
    else
        scene->visit(renderer, base, 255, Color3B::WHITE);
    // This flush is what draws the commands still pending; the canvas must not be read before it.
    renderer->popTarget();
    return true;
}

bool SceneRenderer::captureScreen(const std::string& path)
{
    RenderTarget frame;
    // The result is not needed: with no scene running, a black picture is saved.
    renderFrame(frame.getCanvas());
    if (frame.isEmpty()) {
        log("SceneRenderer: the window has no pixels; %s not written", path.c_str());
        return false;
    }
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (!folder.empty()) {
        std::error_code ec;
        // Using the error code keeps a failure from throwing; a folder that could not be made
        // shows up as a failed save below.
        std::filesystem::create_directories(folder, ec);
    }
    // The window is opaque: no alpha channel.
    if (!frame.saveToPNG(path, false)) {
        log("SceneRenderer: cannot write the screenshot %s", path.c_str());
        return false;
    }
    return true;
}

}  // namespace kiln
