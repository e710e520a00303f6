#pragma once
#include "EndPlan.h"

// Plans the play-through that `scripts/play.sh` plays headless: launch, a
// few taps and a trip to the background on the loading screen, the home
// screen, the intro story and the caramel pack, then the whole caramel
// line: the butter, brown sugar and syrup melted with 500 stirring moves,
// the flour and the caramel poured and stirred slowly with the electric
// mixer, six balls rolled, placed, sugared and pressed, the oven, eat on
// the display and the cookie eaten up, and next on to a new food: the
// classic line's first screen.
//
// Like the classic plans, times come from the screens' own timings on the
// placeholder pack and the default 640 x 960 screen, each with a margin.
// Each step returns the frame its screen hands over to the next.
class CaramelScript : private EndPlan {
public:
    explicit CaramelScript(ScriptWriter& writer) : EndPlan(writer) {}

    void write();

private:
    int head();
    int meltSugar(int entry);
    int addFlourAndCaramel(int entry);
    int stir(int toolsCalled);
    int makeBalls(int entry);
    // Returns the frame eat is pressed.
    int display(int entry);
};
