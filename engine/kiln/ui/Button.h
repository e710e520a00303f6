#pragma once
#include <string>

#include "kiln/ui/Widget.h"

namespace kiln {
class Label;
class Sprite;
}

namespace kiln::ui {

// A picture button: a normal, a pressed and a disabled picture, each a local
// file or a sprite-frame name, all swappable at any time. The content size is
// the normal picture's; the other two are centred on it.
//
// Looks: enabled and not pressed shows the normal picture; pressed shows the
// pressed one (the normal one when there is none); disabled shows the
// disabled one, or the normal one greyed when there is none. With the pressed
// zoom on, the shown picture grows by the zoom scale while pressed (the
// button's own scale, which actions may animate, is left alone).
//
// A picture that cannot be loaded is logged and leaves that picture empty; a
// missing normal picture leaves an empty widget (content size zero, takes no
// touch). A button is touch-enabled from the start, swallows the touches it
// takes, and passes its opacity and colour on to its pictures.
class Button : public Widget {
public:
    static Button* create();
    static Button* create(const std::string& normal, const std::string& pressed = "",
                          const std::string& disabled = "", TextureResType type = TextureResType::LOCAL);
    bool init() override;
    bool init(const std::string& normal, const std::string& pressed, const std::string& disabled,
              TextureResType type);

    // An empty name clears that picture.
    void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                      TextureResType type = TextureResType::LOCAL);
    void loadTextureNormal(const std::string& normal, TextureResType type = TextureResType::LOCAL);
    void loadTexturePressed(const std::string& pressed, TextureResType type = TextureResType::LOCAL);
    void loadTextureDisabled(const std::string& disabled, TextureResType type = TextureResType::LOCAL);
    // The names last given (also when they could not be loaded).
    const std::string& getNormalFile() const { return _normalFile; }
    // Tools that describe a scene name a button by its normal picture.
    std::string getDescriptionPicture() const override { return _normalFile; }
    const std::string& getPressedFile() const { return _pressedFile; }
    const std::string& getDisabledFile() const { return _disabledFile; }

    // The pressed zoom: off by default; the scale is the share added (0.1
    // shows the picture at 1.1 times its size while pressed).
    void setPressedActionEnabled(bool enabled);
    bool isPressedActionEnabled() const { return _pressedActionEnabled; }
    void setZoomScale(float scale);
    float getZoomScale() const { return _zoomScale; }

    // The picture nodes, children of the button (always present, maybe empty).
    Sprite* getRendererNormal() const { return _normalRenderer; }
    Sprite* getRendererPressed() const { return _pressedRenderer; }
    Sprite* getRendererDisabled() const { return _disabledRenderer; }
    // The picture node now shown.
    Sprite* getShownRenderer() const;

    // --- title (optional) ---
    // A label centred on the button, made on first use, above the pictures.
    // An empty font name uses the text layer's own face.
    void setTitleText(const std::string& text);
    std::string getTitleText() const;
    void setTitleFontName(const std::string& fontFile);
    const std::string& getTitleFontName() const { return _titleFont; }
    void setTitleFontSize(float size);
    float getTitleFontSize() const { return _titleFontSize; }
    void setTitleColor(const Color3B& color);
    // None until a title is set.
    Label* getTitleRenderer() const { return _titleRenderer; }

    // The colour a normal picture takes for a disabled button without its own.
    static const Color3B DISABLED_TINT;

protected:
    Button() = default;

    void onPressStateChanged() override { updateLook(); }
    void onEnabledChanged() override { updateLook(); }
    void loadInto(Sprite* renderer, const std::string& file, TextureResType type);
    void layoutRenderers();
    Label* titleRenderer();
    void updateLook();

    Sprite* _normalRenderer = nullptr;
    Sprite* _pressedRenderer = nullptr;
    Sprite* _disabledRenderer = nullptr;
    std::string _normalFile;
    std::string _pressedFile;
    std::string _disabledFile;
    Label* _titleRenderer = nullptr;
    std::string _titleFont;
    float _titleFontSize = 24;
    bool _pressedActionEnabled = false;
    float _zoomScale = 0.1f;
};

}  // namespace kiln::ui
