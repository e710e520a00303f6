#pragma once
#include <string>

#include "kiln/math/Vec2.h"
#include "kiln/node/Layer.h"

namespace kiln {
class Sprite;
}

// The pointing hand and arrows that tell the child what to do next. Every
// show operation takes a point in this layer's space and a delay in seconds
// (the wait that opens every cycle). Most hints loop forever: one cycle of
// animation, 3 s hidden, again.
//
// A hint never removes an earlier one (but showGuideShake, which replaces
// the finger): the fields point to the newest sprite of each kind and the
// older ones keep looping until removeGuide.
class GuideLayer : public kiln::Layer {
public:
    static GuideLayer* create();
    bool init() override;

    // The finger slides on a curve from `from` to `to`.
    void showGuideMove(const kiln::Vec2& from, const kiln::Vec2& to, float delay);
    // The finger rests at the point over a pulsing ring; each cycle ends
    // with the WHOLE layer hidden for 3 s.
    void showGuideTap(const kiln::Vec2& point, float delay);
    // The tap hint, the finger mirrored when `right` is false.
    void showGuideTapDirection(const kiln::Vec2& point, bool right, float delay);
    void showGuideTapVertical(const kiln::Vec2& point, float delay);
    void showGuideTapHorizonal(const kiln::Vec2& point, float delay);
    // Removes the current finger first; the shake picture becomes it.
    void showGuideShake(const kiln::Vec2& point, float delay);
    // Once: turns from 30° to -30° and rests there (the stirring hint).
    void showGuideRotateLeft(const kiln::Vec2& point, float delay);
    void showGuideRotateRight(const kiln::Vec2& point, float delay);
    void showGuideMix(const kiln::Vec2& point, float delay);
    void showGuideScrollHorizonal(const kiln::Vec2& point, float delay);
    // -1/1 point sideways, -2/2 down/up; any other value the double arrow,
    // lying for values below 0, upright turned by -90° otherwise.
    void showGuideArrow(const kiln::Vec2& point, int direction, float delay);
    // Any picture as the finger, breathing in opacity.
    void showGuide(const std::string& picture, const kiln::Vec2& point, float delay);
    // Ends every hint and shows the layer again.
    void removeGuide();

    kiln::Sprite* fingerSprite = nullptr;
    kiln::Sprite* arrowSprite = nullptr;
    kiln::Sprite* ringSprite = nullptr;

    // How long one move of showGuideMove lasts.
    static float moveDuration(const kiln::Vec2& from, const kiln::Vec2& to);

protected:
    GuideLayer() = default;

private:
    // A new hint sprite on the layer at `point`, shown.
    kiln::Sprite* addHint(const std::string& picture, const kiln::Vec2& point, int z = 0);
    // The finger swings by `step` and back, twice.
    void showFingerSwing(const kiln::Vec2& point, float delay, const kiln::Vec2& step);
};
