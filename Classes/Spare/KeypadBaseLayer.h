#pragma once
#include "KeypadDelegate.h"
#include "kiln/node/Layer.h"

// A base for overlays and pop-ups that want the back key while they are on
// the stage, the way every screen gets it: registered with the back-key
// dispatcher from entering the stage to leaving it, so the layer shown most
// recently takes the key from the screen under it and gives it back when it
// goes. A subclass overrides onKeyBackClicked; by default the key does
// nothing.
class KeypadBaseLayer : public kiln::Layer, public KeypadDelegate {
public:
    KILN_CREATE_FUNC(KeypadBaseLayer)
    void onEnter() override;
    void onExit() override;

protected:
    KeypadBaseLayer() = default;
};
