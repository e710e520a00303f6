#pragma once
#include <string>

#include "kiln/math/Rect.h"
#include "kiln/node/Node.h"

namespace kiln {
class Event;
class EventListenerTouchOneByOne;
class Scale9Sprite;
class Sprite;
class Touch;
namespace ui {
class Button;
}
}  // namespace kiln

// A placed decoration the child can move with a finger. Around the picture
// (a child the owner adds at the node's origin) it can show a stretchable
// frame with a zoom handle at its lower-right corner, which scales and turns
// the decoration, and a close button at its upper-left corner, which removes
// it. The frame shows when the decoration is touched and hides 1.5 s after
// the touch ends; with the frame switched off (setIgnoreTip) the decoration
// can only be moved.
class DecorationUtil : public kiln::Node {
public:
    static constexpr float kMinFrameSide = 130;

    // With the game's own frame, zoom and close pictures.
    static DecorationUtil* createDefault(const kiln::Size& size);
    static DecorationUtil* create(const kiln::Size& size, const std::string& framePicture,
                                  const std::string& zoomPicture, const std::string& closePicture);

    virtual bool init(const kiln::Size& size, const std::string& framePicture, const std::string& zoomPicture,
                      const std::string& closePicture);
    virtual bool onTouchBegan(kiln::Touch* touch, kiln::Event* event);
    virtual void onTouchMoved(kiln::Touch* touch, kiln::Event* event);
    virtual void onTouchEnded(kiln::Touch* touch, kiln::Event* event);
    virtual void onTouchCancelled(kiln::Touch* touch, kiln::Event* event);
    // Hides the frame, the zoom handle and the close button.
    virtual void updateFrameStatus(float dt);
    virtual void updateFrameStatusToVisible();
    // Read when the node enters the stage.
    virtual bool getSwallow() const { return swallow; }
    virtual void setSwallow(bool value) { swallow = value; }
    virtual bool getTouchEnable() const { return touchEnable; }
    virtual void setTouchEnable(bool value) { touchEnable = value; }

    // The frame off for good: hidden now, and every touch only moves.
    void setIgnoreTip(bool ignore);
    // In the parent's space; the zero rectangle means no limit.
    void setMoveLimitRect(const kiln::Rect& limit) { moveLimit = limit; }
    const kiln::Rect& getMoveLimitRect() const { return moveLimit; }

    bool isFrameShown() const { return frameShown; }
    kiln::Scale9Sprite* getFrameSprite() const { return frameSprite; }
    kiln::Sprite* getZoomHandle() const { return zoomHandle; }
    kiln::ui::Button* getCloseButton() const { return closeButton; }

    void onEnter() override;
    void onExitTransitionDidStart() override;
    void onExit() override;
    void visit(kiln::Renderer* renderer, const kiln::AffineTransform& parentTransform, uint8_t parentOpacity,
               const kiln::Color3B& parentColor) override;

protected:
    DecorationUtil() = default;
    ~DecorationUtil() override;

    // A rectangle of this node's space, in world coordinates as the touch
    // tests take it: through the node's transform, origin to world.
    kiln::Rect toWorld(const kiln::Rect& local) const;
    void showParts(bool shown);

    bool swallow = true;
    bool touchEnable = true;
    kiln::Scale9Sprite* frameSprite = nullptr;
    kiln::ui::Button* closeButton = nullptr;
    kiln::Sprite* zoomHandle = nullptr;
    // 0 idle, 1 moving, 2 zooming and turning.
    int touchMode = 0;
    kiln::Rect moveLimit;
    bool frameShown = true;
    bool exiting = true;
    bool ignoreTip = false;
    float startRotation = 0;
    // Registered once, on the first entry; retained.
    kiln::EventListenerTouchOneByOne* touchListener = nullptr;
};
