/*
 * Default behaviour of a back-key receiver: the key is ignored.
 */
#include "KeypadDelegate.h"

KeypadDelegate::~KeypadDelegate() = default;

void KeypadDelegate::onKeyBackClicked() {}
