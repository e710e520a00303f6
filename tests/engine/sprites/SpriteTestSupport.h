#pragma once
// Small helpers for the sprite, frame and texture tests: pictures written by
// the test itself, a node drawn into a fresh picture, the log captured.
#include <string>
#include <vector>

#include "kiln/base/Log.h"
#include "kiln/image/Image.h"
#include "kiln/math/Color.h"
#include "kiln/node/Node.h"
#include "kiln/render/Canvas.h"
#include "kiln/render/Renderer.h"

namespace spritetest {

// A PNG of straight RGBA pixels, row 0 at the top.
inline bool writePng(const std::string& path, int w, int h, const std::vector<kiln::Color4B>& pixels)
{
    std::vector<uint8_t> bytes;
    for (const kiln::Color4B& c : pixels)
        bytes.insert(bytes.end(), {c.r, c.g, c.b, c.a});
    kiln::Image image;
    return image.initWithRawData(bytes.data(), w, h) && image.saveToPNG(path);
}

// A w x h picture of one colour.
inline bool writeSolidPng(const std::string& path, int w, int h, const kiln::Color4B& c)
{
    return writePng(path, w, h, std::vector<kiln::Color4B>(static_cast<size_t>(w) * h, c));
}

// `node` drawn with its own transform into a transparent w x h canvas.
inline kiln::Canvas draw(kiln::Node* node, int w, int h)
{
    kiln::Canvas canvas(w, h);
    kiln::Renderer renderer;
    renderer.pushTarget(&canvas);
    node->visit(&renderer, kiln::AffineTransform::IDENTITY, 255, kiln::Color3B::WHITE);
    renderer.popTarget();
    return canvas;
}

// Captures the log for the life of the object.
class LogCapture {
public:
    LogCapture()
    {
        kiln::setLogToStderr(false);
        kiln::setLogSink([this](const std::string& line) { lines.push_back(line); });
    }
    ~LogCapture()
    {
        kiln::setLogSink(nullptr);
        kiln::setLogToStderr(true);
    }
    bool contains(const std::string& text) const
    {
        for (const std::string& line : lines)
            if (line.find(text) != std::string::npos)
                return true;
        return false;
    }
    std::vector<std::string> lines;
};

}  // namespace spritetest
