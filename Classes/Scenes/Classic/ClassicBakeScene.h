#pragma once
#include <vector>

#include "ExtensionScene.h"
#include "kiln/base/RefPtr.h"
#include "kiln/sprite/Sprite.h"

class DragNode;
class OvenNode;
class ProgressBar;
namespace kiln {
class Scene;
}

// The oven screen that ends both lines. A tray slides in and the child drags
// it into the oven; the switch starts a 10 s bar while the cookies bake; when
// the bar is full they turn into baked cookies, and the switch again opens
// the door and brings the tray out. Then the finish, and the caramel display
// (food kind 5) or decorating (every other kind).
//
// The food kind and the cutter shape are read once, when the screen is
// built. The caramel tray carries its cookies in its own picture; the
// classic tray carries four cookie sprites.
class ClassicBakeScene : public ExtensionScene {
public:
    static constexpr int kCaramelKind = 5;
    static constexpr int kChocolateChipKind = 4;
    static constexpr int kCookieCount = 4;

    static kiln::Scene* scene();
    static ClassicBakeScene* create();

    bool init() override;
    virtual void _initData();

    void dragNodeTouchEnded(DragNode* node, kiln::Vec2 point) override;

    DragNode* getTray() const { return tray; }
    OvenNode* getOven() const { return oven; }
    ProgressBar* getProgressBar() const { return progressBar; }
    const std::vector<kiln::RefPtr<kiln::Sprite>>& getCookies() const { return cookies; }

    // The food kind and cutter shape being baked.
    int foodType = 0;
    int shapeIndex = 0;

protected:
    bool isCaramel() const { return foodType == kCaramelKind; }
    void _showCookie();
    void _showProgressBar();
    void _showBar(bool show);
    void _finish();
    void _onTrayArrived();
    void _onTrayInOven();
    void _onOvenState(int state);
    void _showBaked();
    void _takeTrayOut();
    // The tap hint over the oven's switch.
    void _showSwitchHint();

    kiln::Sprite* background = nullptr;
    DragNode* tray = nullptr;
    // The raw cookies on the classic tray, in creation order.
    std::vector<kiln::RefPtr<kiln::Sprite>> cookies;
    OvenNode* oven = nullptr;
    // Made at the first switch-on.
    ProgressBar* progressBar = nullptr;
};
