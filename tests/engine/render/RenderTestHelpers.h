#pragma once
// Small helpers shared by the renderer tests.
#include <cstdint>
#include <string>
#include <vector>

#include "kiln/base/Log.h"
#include "kiln/base/RefPtr.h"
#include "kiln/image/Texture2D.h"
#include "kiln/math/AffineTransform.h"
#include "kiln/render/Canvas.h"
#include "kiln/render/Renderer.h"

namespace kiln {
namespace testing {

// A texture from premultiplied R, G, B, A quadruples, row 0 first.
inline RefPtr<Texture2D> makeTexture(int w, int h, const std::vector<Color4B>& pixels)
{
    std::vector<uint8_t> bytes;
    for (const Color4B& c : pixels)
        bytes.insert(bytes.end(), {c.r, c.g, c.b, c.a});
    RefPtr<Texture2D> texture(new Texture2D());
    texture->release();
    texture->initWithData(bytes.data(), w, h, true);
    return texture;
}

inline AffineTransform translation(float x, float y) { return AffineTransform(1, 0, 0, 1, x, y); }

// Draws `commands` recorded by `record` into `canvas` at once.
template <class F>
void drawInto(Canvas& canvas, F&& record)
{
    Renderer renderer;
    renderer.pushTarget(&canvas);
    record(renderer);
    renderer.popTarget();
}

// Share of pixels whose alpha byte is 0, in percent.
inline double percentTransparent(const std::vector<uint8_t>& rgba)
{
    if (rgba.empty())
        return 0;
    size_t zero = 0;
    for (size_t i = 3; i < rgba.size(); i += 4)
        zero += rgba[i] == 0;
    return 100.0 * static_cast<double>(zero) / static_cast<double>(rgba.size() / 4);
}

// Captures the log for the life of the object.
class LogCapture {
public:
    LogCapture()
    {
        setLogToStderr(false);
        setLogSink([this](const std::string& line) { lines.push_back(line); });
    }
    ~LogCapture()
    {
        setLogSink(nullptr);
        setLogToStderr(true);
    }
    std::vector<std::string> lines;
};

}  // namespace testing
}  // namespace kiln
