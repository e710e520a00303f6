#pragma once
#include "ScriptPlan.h"

// Plans the play-through that `scripts/play.sh` plays headless: launch, a
// few taps and a trip to the background on the loading screen, the home
// screen, the intro story and the caramel pack, then the whole caramel
// line: the butter, brown sugar and syrup melted with 500 stirring moves,
// the flour and the caramel poured and stirred slowly with the electric
// mixer, six balls rolled, placed, sugared and pressed, the oven, and eat
// on the display, into the share screen.
//
// Like the classic plans, times come from the screens' own timings on the
// placeholder pack and the default 640 x 960 screen, each with a margin.
// Each step returns the frame its screen hands over to the next.
class CaramelScript : private ScriptPlan {
public:
    explicit CaramelScript(ScriptWriter& writer) : ScriptPlan(writer) {}

    void write();

private:
    int head();
    int meltSugar(int entry);
    int addFlourAndCaramel(int entry);
    int stir(int toolsCalled);
    int makeBalls(int entry);
    void display(int entry);
};
