#pragma once
#include "kiln/node/Layer.h"

// A full-screen award overlay for when the child has finished something: a
// dark veil, a bar that pops up, a trophy that springs up with a cheer, a
// glow pulsing behind it, a title that drops in from above, then a ribbon
// that flips and ribbon confetti. Its stages run as actions from the moment
// it enters the stage; 5.6 s later it removes itself.
//
// It cannot be stopped or skipped, and until it goes it claims and swallows
// every touch, also outside its pictures. Every piece stands on the line
// x = 480 of the 640-point layout, right of its centre line: that is where
// the award was drawn to sit.
class CongratulationLayer : public kiln::Layer {
public:
    KILN_CREATE_FUNC(CongratulationLayer)
    bool init() override;
    void onEnter() override;
    bool onTouchBegan(kiln::Touch* touch, kiln::Event* event) override;

protected:
    CongratulationLayer() = default;
};
