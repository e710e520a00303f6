#include "Depends/Utils/SpacedWarning.h"

#include <cstdint>
#include <utility>

#include "Depends/Utils/AudioHelp.h"
#include "kiln/base/Log.h"
#include "kiln/node/Node.h"

SpacedWarning::SpacedWarning(std::string voiceName, float spacingSeconds)
    : voice(std::move(voiceName)),
      spacing(spacingSeconds),
      timerKey("SpacedWarning.clear." + std::to_string(reinterpret_cast<std::uintptr_t>(this)))
{
}

bool SpacedWarning::warn(kiln::Node* screen)
{
    if (warned)
        return false;
    if (!screen) {
        // Without a screen to time the spacing the flag could never clear.
        kiln::log("SpacedWarning: no screen to time \"%s\" on; not played", voice.c_str());
        return false;
    }
    warned = true;
    pendingOn = screen;
    AudioHelp::getInstance()->playEffect(voice);
    screen->scheduleOnce(
        [this](float) {
            warned = false;
            pendingOn = nullptr;
        },
        spacing, timerKey);
    return true;
}

void SpacedWarning::screenLeft(kiln::Node* screen)
{
    // Known by the screen, not by its timer: a screen taken off with
    // clean-up has lost the timer already.
    if (!screen || screen != pendingOn)
        return;
    screen->unschedule(timerKey);
    pendingOn = nullptr;
    warned = false;
}
