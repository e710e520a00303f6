#pragma once
#include <string>

#include "kiln/math/Rect.h"
#include "kiln/sprite/Sprite.h"

namespace kiln {
class Event;
class EventListenerTouchOneByOne;
class Touch;
namespace ui {
class ControlButton;
}
}  // namespace kiln

// A placed item the child can move, scale, turn and remove: a square frame
// picture with the item at its centre, a close button at its upper-left
// corner and a zoom handle at its lower-right one. When the frame hides
// (1.5 s after a touch) the frame picture gives way to a transparent one of
// the same size, so only the item stays.
//
// The screen-shot notification "ShotScreenEvent" switches the frame off
// while a picture is taken: "No" hides it at every draw, "Yes" lets it show.
class FillMaterialModel : public kiln::Sprite {
public:
    static constexpr int kModelSize = 310;
    static constexpr int kSmallModelSize = 115;

    static FillMaterialModel* create(const std::string& picture, bool small);

    virtual bool init(const std::string& picture, bool small);
    virtual const std::string& getResourceName() const { return resourceName; }
    virtual bool getEnable() const { return enable; }
    virtual void setEnable(bool value) { enable = value; }
    virtual bool getShotScreen() const { return shotScreen; }
    virtual void setShotScreen(bool value) { shotScreen = value; }
    virtual bool getIsHidden() const { return isHidden; }
    virtual void setIsHidden(bool value) { isHidden = value; }
    // Hides the handles and shows the picture without the frame.
    virtual void updateTipsFrameStatus(float dt);
    virtual void updateTipsFrameStatusToVisibal();
    virtual bool onTouchBegan(kiln::Touch* touch, kiln::Event* event);
    virtual void onTouchMoved(kiln::Touch* touch, kiln::Event* event);
    virtual void onTouchEnded(kiln::Touch* touch, kiln::Event* event);
    virtual void onTouchCancelled(kiln::Touch* touch, kiln::Event* event);

    // In the parent's space; the zero rectangle means no limit. A move that
    // would leave it is dropped.
    void setMoveLimitRect(const kiln::Rect& limit) { moveLimit = limit; }
    const kiln::Rect& getMoveLimitRect() const { return moveLimit; }

    // Takes every listener of the model off, and puts a copy of its touch
    // listener back.
    void removeTouch();
    void enableTouch();
    // The close button fully transparent and disabled.
    void removeCloseBtn();
    void changeItemTexture(const std::string& picture);

    bool isFrameShown() const { return frameShown; }
    int getModelSize() const { return modelSize; }
    kiln::ui::ControlButton* getCloseButton() const { return closeButton; }
    kiln::Sprite* getZoomHandle() const { return zoomHandle; }
    kiln::Sprite* getItemSprite() const { return itemSprite; }

    void onEnter() override;
    void onExitTransitionDidStart() override;
    void onExit() override;
    void visit(kiln::Renderer* renderer, const kiln::AffineTransform& parentTransform, uint8_t parentOpacity,
               const kiln::Color3B& parentColor) override;

protected:
    FillMaterialModel();
    ~FillMaterialModel() override;

    kiln::EventListenerTouchOneByOne* makeTouchListener();
    void showHandles(bool shown);

    std::string resourceName;
    bool enable = true;
    bool shotScreen = true;
    bool isHidden = false;
    kiln::ui::ControlButton* closeButton = nullptr;
    kiln::Sprite* zoomHandle = nullptr;
    kiln::Sprite* itemSprite = nullptr;
    kiln::Rect moveLimit;
    // Retained.
    kiln::EventListenerTouchOneByOne* touchListener = nullptr;
    // 0 idle, 1 moving, 2 zooming and turning.
    int touchMode = 0;
    float startRotation = 0;
    bool frameShown = true;
    int modelSize = kModelSize;
    std::string framePictureName;
    std::string hiddenFramePictureName;
};
