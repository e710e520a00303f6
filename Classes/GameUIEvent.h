#pragma once
#include "SingleTon.h"

// The default action of each button tag, for the taps a screen does not
// handle itself (ExtensionScene::onButtonCallback hands them here).
class GameUIEvent : public SingleTon<GameUIEvent> {
public:
    virtual void onButtonCallback(int tag);

    // The screen whose button was tapped; steers only the next button (7):
    // 9 decorating, 10 eat-and-share (pushed), 4 chocolate-chip balls.
    int sceneId = 0;

private:
    void askStartOver();
    void goNext();
};
