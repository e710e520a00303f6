#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "kiln/math/Color.h"

namespace kiln {

// A picture the renderer draws into: RGBA, one byte per channel,
// premultiplied alpha, width * height pixels without padding. Like a GPU
// framebuffer, row 0 is the BOTTOM row and y grows upwards. A canvas of zero
// width or height is valid and holds nothing.
//
// Besides the colour it carries what a back end needs to keep between two
// flushes: the stencil of the clips that are open on it.
class Canvas {
public:
    static constexpr int MAX_CLIP_DEPTH = 8;

    Canvas() = default;
    Canvas(int width, int height);

    // Transparent black, no open clip.
    void reset(int width, int height);
    // The same with every pixel set to `bytes` as clear() sets them, in one
    // pass over the pixels.
    void reset(int width, int height, const Color4B& bytes);
    // Every pixel set to these bytes as they are (no premultiplying, like a
    // GPU clear: (255, 255, 255, 0) is stored as "transparent white").
    void clear(const Color4B& bytes);
    // The same from 0..1 channels, each rounded to the nearest byte.
    void clear(const Color4F& color);

    int getWidth() const { return _width; }
    int getHeight() const { return _height; }
    bool isEmpty() const { return _width == 0 || _height == 0; }
    uint8_t* getData() { return _pixels.data(); }
    const uint8_t* getData() const { return _pixels.data(); }
    size_t getDataLen() const { return _pixels.size(); }
    // Row y, counted from the bottom.
    uint8_t* row(int y) { return _pixels.data() + static_cast<size_t>(y) * _width * 4; }
    const uint8_t* row(int y) const { return _pixels.data() + static_cast<size_t>(y) * _width * 4; }
    // (x, y) from the lower-left corner; transparent outside.
    Color4B getPixel(int x, int y) const;

    // Counts every change, so textures made from this canvas know when to
    // copy it again.
    uint32_t getVersion() const { return _version; }
    void markChanged() { ++_version; }

    // --- clip state, kept by the back end ---
    // One bit per open clip level: set where that level's stencil counts.
    std::vector<uint8_t>& stencil();
    // A level's bit is only ever set on rows marked here (a back end marks
    // the rows it draws a stencil on), so clearing the level, when a clip
    // starts, or the stencil, when the canvas is reset, clears those alone.
    void markStencilRows(int level, int first, int last);
    void clearStencilLevel(int level);
    struct ClipState {
        int depth = 0;             // open (applied) clips
        uint8_t testMask = 0;      // content shows where
        uint8_t testValue = 0;     //   (stencil & testMask) == testValue
        bool writing[MAX_CLIP_DEPTH] = {};   // between beginStencil and endStencil
        bool inverted[MAX_CLIP_DEPTH] = {};
        bool anyCoverage[MAX_CLIP_DEPTH] = {};  // stencil counts wherever covered...
        int thresholdByte[MAX_CLIP_DEPTH] = {}; // ...or where alpha is above this
        // Clips nested too deep to apply: whether each is drawing its stencil.
        std::vector<bool> ignoredWriting;
    };
    ClipState& clipState() { return _clip; }
    const ClipState& clipState() const { return _clip; }

private:
    std::vector<uint8_t> _pixels;
    std::vector<uint8_t> _stencil;
    // Per level, the rows [first, end) its bit may be set on.
    int _stencilFirst[MAX_CLIP_DEPTH] = {};
    int _stencilEnd[MAX_CLIP_DEPTH] = {};
    int _width = 0;
    int _height = 0;
    uint32_t _version = 0;
    ClipState _clip;

    void resize(int width, int height);
    void forgetStencilRows();
};

}  // namespace kiln
