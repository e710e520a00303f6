#pragma once
#include <functional>
#include <string>

#include "kiln/node/Node.h"
#include "kiln/ui/Widget.h"

namespace kiln {
class Sprite;
namespace ui {
class Button;
}
}  // namespace kiln

class VKXMoreGameButton;

// The button bar of a screen. It knows every button of the game (picture,
// tag, place and animation) and creates each one the first time a screen
// asks for it, then reuses it: one widget per kind at most. A release on a
// button reaches buttonCallback with the widget; the screen tells the
// buttons apart by tag. The bar plays no sound of its own.
//
// Places are distances from the screen's edges to the button's near side
// (BWVisibleRect::setPosition, with the unscaled size and the anchor), or
// points of the 640 x 960 layout.
class GameUILayoutLayer : public kiln::Node {
public:
    // The tags the screens switch on.
    enum Tag {
        kTagStart = 0,
        kTagRate = 5,
        kTagBack = 6,
        kTagNext = 7,
        kTagReset = 8,
        kTagPhoto = 10,
        kTagHome = 14,
        kTagEatAgain = 15,
        kTagSaleAgain = 15,
        kTagEat = 16,
        kTagServe = 17,
        kTagPrivacy = 19,
        kTagMenu = 20,
        kTagCoin = 23,
    };

    static GameUILayoutLayer* create();
    bool init() override;

    // The home screen's start, rate and privacy buttons with their entrance.
    void showHomeUILayout(bool animate);
    // Home button, cross-promotion button and menu button.
    void showNormalLayout(bool animate);
    void showMenuUILayout(bool animate);
    // The cross-promotion button, made once.
    void showVKXMore();
    void showNextLayout(bool animate, bool top);
    void showNextLayout2(bool animate, bool top);
    void showBackLayout(bool animate, bool top);
    void showBackLayout2(bool animate, bool top);
    void showResetLayout(bool animate, bool top);
    void showEatLayout(bool animate);
    void showSaleLayout(bool animate);
    // The first flag changes nothing.
    void showEatAgainLayout(bool flag, bool animate);
    void showSaleAgainLayout(bool flag, bool animate);
    // Photo and home buttons; only the photo button is placed here.
    void showShareUILayout(bool animate);
    void showServeUILayout(bool animate);
    // Next and back buttons.
    void showMakeUILayout(bool animate);
    void showDecorateUILayout(bool animate);
    // The coin icon, and its little jump when a guest pays.
    void showCointLayout(bool animate);
    void updateCoint();

    // Hide and disable the button if it exists; its actions keep running.
    void hideNext();
    void hideReset();

    kiln::Node* getButton(int tag) const;
    bool eatAgainIsShow() const;

    std::function<void(kiln::ui::Button*)> buttonCallback;

    kiln::ui::Button* startButton = nullptr;
    kiln::ui::Button* rateButton = nullptr;
    kiln::ui::Button* privacyButton = nullptr;
    kiln::ui::Button* nextButton = nullptr;
    kiln::ui::Button* backButton = nullptr;
    kiln::ui::Button* resetButton = nullptr;
    kiln::ui::Button* eatButton = nullptr;
    kiln::ui::Button* serveButton = nullptr;
    kiln::ui::Button* menuButton = nullptr;
    VKXMoreGameButton* moreGameButton = nullptr;
    kiln::ui::Button* photoButton = nullptr;
    kiln::ui::Button* homeButton = nullptr;
    kiln::ui::Button* eatAgainButton = nullptr;
    kiln::ui::Button* saleAgainButton = nullptr;
    kiln::Sprite* coinIcon = nullptr;

protected:
    GameUILayoutLayer() = default;

    // A button showing `picture` in every state, reporting to this bar; it
    // has no parent yet.
    kiln::ui::Button* _createButton(const std::string& picture);
    // Only a touch released on the button counts.
    void _onButtonCallback(kiln::Ref* sender, kiln::ui::Widget::TouchEventType touchPhase);
    // Wait `delay`, fade in over `duration`, then enable.
    void _showHomeButtonAnimation(kiln::ui::Button* button, float duration, float delay);

private:
    // Creates the button in `field` when missing, adds it and tags it.
    kiln::ui::Button* ensureButton(kiln::ui::Button*& field, const std::string& picture, int tag);
    // The common start of the animated buttons: shown, enabled, tagged,
    // still and upright.
    kiln::ui::Button* prepareButton(kiln::ui::Button*& field, const std::string& picture, int tag);
    // The eat-again and serve-again buttons (both tag 15): dropping in when
    // animated, else standing at the layout point `still`.
    void showAgainButton(kiln::ui::Button*& field, const std::string& picture, float restY, bool animate,
                         const kiln::Vec2& still);
};
