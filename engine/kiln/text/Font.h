#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct FT_FaceRec_;
struct FT_LibraryRec_;

namespace kiln {

// A TrueType face at one pixel size, with the glyphs it has rendered so far.
// Faces are shared through the FontCache; a Font keeps its FreeType library
// alive for as long as it lives.
class Font {
public:
    // Coverage of one glyph, rows top first, placed relative to the pen on
    // the baseline. Hinted, so positions and advances are whole pixels.
    struct Glyph {
        int advance = 0;  // 26.6 fixed point
        int left = 0;     // pen to the first column
        int top = 0;      // baseline up to the first row
        int width = 0;
        int rows = 0;
        std::vector<uint8_t> coverage;

        bool hasInk() const { return width > 0 && rows > 0; }
    };

    // Nothing when the file is missing or is not a face FreeType can read.
    static std::shared_ptr<Font> load(const std::shared_ptr<FT_LibraryRec_>& library,
                                      const std::string& path, float pixelSize);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& getPath() const { return _path; }
    float getPixelSize() const { return _pixelSize; }
    int getAscender() const { return _ascender; }    // pixels above the baseline
    int getDescender() const { return _descender; }  // pixels below it, positive
    int getLineHeight() const { return _lineHeight; }

    // 0 (the face's "missing glyph" box) when the face lacks the character.
    unsigned getGlyphIndex(char32_t codepoint) const;
    // Kerning between two glyphs, 26.6 fixed point, whole pixels.
    int getKerning(unsigned left, unsigned right) const;
    const Glyph& getGlyph(unsigned index);

private:
    Font() = default;

    std::shared_ptr<FT_LibraryRec_> _library;
    FT_FaceRec_* _face = nullptr;
    std::string _path;
    float _pixelSize = 0;
    int _ascender = 0;
    int _descender = 0;
    int _lineHeight = 0;
    bool _hasKerning = false;
    std::unordered_map<unsigned, Glyph> _glyphs;
};

}  // namespace kiln
