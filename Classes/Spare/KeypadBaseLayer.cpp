/*
 * Ties back-key registration to the enter and exit hooks, so a subclass overriding either must
 * call this version.
 */
#include "Spare/KeypadBaseLayer.h"

#include "KeypadDispatchCenter.h"

void KeypadBaseLayer::onEnter()
{
    Layer::onEnter();
    KeypadDispatchCenter::getInstance()->addDelegate(this);
}

void KeypadBaseLayer::onExit()
{
    Layer::onExit();
    KeypadDispatchCenter::getInstance()->removeDelegate(this);
}
