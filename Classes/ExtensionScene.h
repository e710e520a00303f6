#pragma once
#include <string>

#include "KeypadDelegate.h"
#include "kiln/math/Vec2.h"
#include "kiln/node/Layer.h"

class DragNode;
class GameUILayoutLayer;
class GuideLayer;
namespace kiln {
class Ref;
namespace ui {
class Button;
}
}  // namespace kiln

// The skeleton of every screen but the loading screen: a background (z 0),
// content (z 100) and UI (z 200) layer; the button bar (UI z 10) and the
// hint layer (UI z 20); a resource folder prefix; draggable nodes whose
// events arrive at virtual hooks; and the default button and back-key
// handling. Building one empties the engine's caches of what nothing uses.
//
// Screens call init() first in their own init, then their _initData(), and
// add their nodes only through the three addChildTo... calls.
class ExtensionScene : public kiln::Layer, public KeypadDelegate {
public:
    static constexpr int kPopupTag = 9999;

    ExtensionScene();
    ~ExtensionScene() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;

    void onKeyBackClicked() override;
    virtual void onNotificationCallback(kiln::Ref* object) {}
    virtual void onButtonCallback(kiln::ui::Button* button);
    virtual void dragNodeTouchBegin(DragNode* node, kiln::Vec2 point) {}
    virtual void dragNodeTouchMoved(DragNode* node, kiln::Vec2 point) {}
    virtual void dragNodeTouchEnded(DragNode* node, kiln::Vec2 point) {}
    virtual void dragNodeClicked(DragNode* node, kiln::Vec2 point) {}

    void addChildToBGLayer(kiln::Node* node);
    void addChildToContentLayer(kiln::Node* node);
    void addChildToUILayer(kiln::Node* node);

    // A draggable node of the picture, limited to x 0 .. visible width and
    // y 90 .. 90 + visible height, reporting to the hooks above. Unparented.
    DragNode* _createDrageNode(const std::string& path, bool touchEnabled = true);

    void setExPath(const std::string& path) { exPath = path; }
    const std::string& getExPath() const { return exPath; }
    // exPath + name.
    std::string localPath(const std::string& name) const;
    // The parent folder of exPath + name; the name alone when exPath holds
    // no "/".
    std::string localRootPath(const std::string& name) const;

    kiln::Layer* getBackgroundLayer() const { return backgroundLayer; }
    kiln::Layer* getContentLayer() const { return contentLayer; }
    kiln::Layer* getUILayer() const { return uiLayer; }
    GameUILayoutLayer* getUILayoutLayer() const { return uiLayoutLayer; }
    GuideLayer* getGuideLayer() const { return guideLayer; }
    int getSceneId() const { return sceneId; }

protected:
    // The tag's default action, and the menu card for the menu button.
    void handleButtonTag(int tag);

    kiln::Layer* backgroundLayer = nullptr;
    kiln::Layer* uiLayer = nullptr;
    kiln::Layer* contentLayer = nullptr;
    GameUILayoutLayer* uiLayoutLayer = nullptr;
    GuideLayer* guideLayer = nullptr;
    std::string exPath;
    // For the default next action of GameUIEvent.
    int sceneId = 0;
};
