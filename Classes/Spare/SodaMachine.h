#pragma once
#include <functional>
#include <string>

#include "kiln/base/Macros.h"
#include "kiln/math/Vec2.h"
#include "kiln/node/Layer.h"
#include "kiln/ui/Widget.h"

namespace kiln {
class ClippingNode;
class Event;
class Ref;
class Sprite;
class Touch;
namespace ui {
class Button;
}
}  // namespace kiln

// A soda fountain: the machine, a flavour disk behind a window with bubbles
// rising over it, and a flavour button that spins the disk while held. It
// names the world point of its valve, and it may carry a tappable picture
// of the owner's whose taps it reports.
//
// Made with create, then dressed with initWithFlavor and, if wanted,
// initWithName. Flavour numbers are used as they are (0 is "flavor0.png").
//
// Kept as designed: rotateFlaver twice spins the disk twice as fast; a
// second initWithFlavor adds a second disk; the name picture's area goes
// through the node-to-parent transform with only its corner converted to
// world space.
class SodaMachine : public kiln::Layer {
public:
    using Callback = std::function<void(SodaMachine*)>;

    KILN_CREATE_FUNC(SodaMachine)
    bool init() override;

    void initWithFlavor(int flavor);
    // The owner's picture, at the machine's origin; its size becomes the
    // machine's content size and its box the touch area. Empty: nothing.
    void initWithName(const std::string& picture);
    // The front picture's point (110, 25), where the soda comes out.
    kiln::Vec2 getMaterialValveWorldPoint() const;
    // A full turn every 5 s, for ever, while the disk exists.
    void rotateFlaver();
    // The disk stops where it is.
    void stopRotateFlavor();

    virtual bool TouchBegan(kiln::Touch* touch, kiln::Event* event);
    virtual void TouchMoved(kiln::Touch* touch, kiln::Event* event);
    virtual void TouchEnded(kiln::Touch* touch, kiln::Event* event);
    virtual void TouchCancelled(kiln::Touch* touch, kiln::Event* event);

    Callback pressCallback;
    Callback releaseCallback;
    Callback tapCallback;

    kiln::Sprite* getNameSprite() const { return nameSprite; }
    kiln::ui::Button* getFlavorButton() const { return flavorButton; }
    kiln::Sprite* getFlavorSprite() const { return flavorSprite; }
    kiln::ClippingNode* getFlavorClip() const { return flavorClip; }
    kiln::Sprite* getMachineBackSprite() const { return machineBackSprite; }
    kiln::Sprite* getMachineFrontSprite() const { return machineFrontSprite; }

protected:
    SodaMachine() = default;

    void onFlavorButton(kiln::ui::Widget::TouchEventType type);
    // The name picture's own box, as the touches are tested against it.
    bool nameHolds(const kiln::Vec2& location) const;

    kiln::Sprite* nameSprite = nullptr;
    kiln::ui::Button* flavorButton = nullptr;
    kiln::Sprite* flavorSprite = nullptr;
    kiln::ClippingNode* flavorClip = nullptr;
    kiln::Sprite* machineBackSprite = nullptr;
    kiln::Sprite* machineFrontSprite = nullptr;
};
