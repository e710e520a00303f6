#pragma once
#include <functional>
#include <string>

#include "kiln/math/Size.h"
#include "kiln/node/LayerColor.h"

namespace kiln {
class Label;
class Menu;
class MenuItemSprite;
class Ref;
class Scale9Sprite;
}  // namespace kiln

// The game's one modal pop-up: a message on a panel over a dimmed screen,
// with one ok button (type 1) or yes and no (any other type). A tap disables
// the buttons and shrinks the panel away in 0.3 s; then no plays
// "popup_dismiss.mp3" and calls negativeCallback, yes or ok call
// positiveCallback, and the dialog removes itself. Every touch below it is
// swallowed meanwhile.
//
// Callers add it to the running engine scene at z-order and tag 9999, at the
// visible origin, so the back key can find and close it (no callback then).
class Dialog : public kiln::LayerColor {
public:
    using Callback = std::function<void(void* userData)>;

    // Returned even when building failed; every operation copes with the
    // parts that are missing then.
    static Dialog* create(kiln::Size size, void* userData, int type);
    // A yes/no question as every screen asks it: added to the running engine
    // scene at z-order and tag 9999, at the visible origin. None when no
    // scene runs.
    static Dialog* showQuestion(kiln::Size size, const std::string& text);
    // The same with one ok button: a message the player only acknowledges.
    static Dialog* showMessage(kiln::Size size, const std::string& text);
    static constexpr int kPopupTag = 9999;

    bool init() override;

    virtual void setContentText(const std::string& text);
    virtual void setPositiveBtnText(const std::string& text);
    virtual void setNegativeBtnText(const std::string& text);
    // New yes and no buttons from "dialog/" + each name, both shown.
    virtual void setSelectBtn(const std::string& positiveName, const std::string& negativeName);
    virtual void setTitleText(const std::string& text);

    void refreshPosition();
    void onClick(kiln::Ref* sender);
    // The yes and ok path, then the no path.
    void onBack();
    void dismiss();

    Callback negativeCallback;
    Callback positiveCallback;

    kiln::Scale9Sprite* getDialogPanel() const { return dialogPanel; }
    kiln::Label* getTitleLabel() const { return titleLabel; }
    kiln::Label* getContentLabel() const { return contentLabel; }
    kiln::Label* getPositiveLabel() const { return positiveLabel; }
    kiln::Label* getNegativeLabel() const { return negativeLabel; }
    kiln::LayerColor* getMaskLayer() const { return maskLayer; }
    kiln::Menu* getButtonMenu() const { return buttonMenu; }
    int getDialogType() const { return dialogType; }

    // Markers of the buttons (their tags).
    static constexpr int kPositiveMarker = 99;
    static constexpr int kNegativeMarker = 1;

protected:
    Dialog() = default;
    ~Dialog() override;
    kiln::MenuItemSprite* makeButton(const std::string& picture, int marker, kiln::Label*& caption);
    void keepNegativeButton(kiln::MenuItemSprite* button);
    void closeThen(void (Dialog::*next)());

    kiln::Scale9Sprite* dialogPanel = nullptr;
    kiln::Label* titleLabel = nullptr;
    kiln::LayerColor* maskLayer = nullptr;
    kiln::Label* contentLabel = nullptr;
    kiln::Label* positiveLabel = nullptr;
    kiln::Label* negativeLabel = nullptr;
    kiln::Size panelSize;
    int dialogType = 0;
    void* userData = nullptr;
    kiln::Menu* buttonMenu = nullptr;
    // The no button of an ok-only dialog is never shown; it is held here so
    // its caption stays valid for setNegativeBtnText.
    kiln::MenuItemSprite* hiddenNegativeButton = nullptr;
};
