#pragma once
#include <string>

#include "ScriptWriter.h"

// What the plans of the committed scripts share: the margin every step
// waits beyond the moment its screen takes touches, the fade of a screen
// switch, and the oven, where both cookie lines end.
//
// Frames are the script's own, 60 a second from the start of the run. Every
// step is timed from a line of the plan (the tap or the drop that set its
// screen going), so a trip to the background before that line, which stops
// the game's frames but not the script's, moves no step; only the trace's
// frames fall behind by its length.
class ScriptPlan {
protected:
    explicit ScriptPlan(ScriptWriter& writer) : w(writer) {}

    // The engine drops input during the 1.0 s fade of a screen switch; every
    // step also waits this much beyond the moment its screen is ready.
    static constexpr double kMargin = 0.3;
    static constexpr double kFade = 1.0;
    // A tap's (and a tapnode's) up comes this many frames after its down;
    // buttons act on the up.
    static constexpr int kTapFrames = 6;

    // The line chooser reports a pack this long after the tap's up, and the
    // pack's first screen enters then.
    static constexpr double kPackReported = 1.58;
    // The selector of a pack on the line chooser (0 classic, 1 caramel).
    static std::string packSelector(int pack);

    static int sec(double seconds) { return ScriptWriter::frames(seconds); }
    static std::string at(int frame);

    // The oven screen entered at `entry`: the tray dragged in, the switch on,
    // the bake, the switch off. Returns the frame the next screen enters.
    int bakeInOven(int entry);

    ScriptWriter& w;
};
