/*
 * Creates the box over its normal background and, on entering the stage, queues an action of the
 * box itself that opens the keyboard after a short wait.
 */
#include "Spare/PriceEditBox.h"

#include <new>

#include "kiln/action/CallFunc.h"
#include "kiln/action/DelayTime.h"
#include "kiln/action/Sequence.h"

using namespace kiln;

PriceEditBox* PriceEditBox::create(const Size& size, Scale9Sprite* normal, Scale9Sprite*, Scale9Sprite*)
{
    auto* box = new (std::nothrow) PriceEditBox();
    if (box && box->initWithSizeAndBackgroundSprite(size, normal)) {
        box->autorelease();
        return box;
    }
    // Also reached with a null box, where delete does nothing.
    delete box;
    return nullptr;
}

bool PriceEditBox::init() { return EditBox::init(); }

void PriceEditBox::onEnter()
{
    EditBox::onEnter();
    if (!hasKeyboard())
        return;
    runAction(Sequence::create(DelayTime::create(0.3f), CallFunc::create([this]() { openKeyboard(); })));
}
